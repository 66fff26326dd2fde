/*
 * Runs the advances report over the chosen period, limited to one guest and one room when they are
 * chosen, ordered by date, and previews TRelAdiantamentos.
 */
#include "relatorios/parametros/TFmRelatAdiantamento.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TRelAdiantamentos.h"

// The period starts 7 days back, with both pickers labelled; the room box is named EdQuarto.
TFmRelatAdiantamento::TFmRelatAdiantamento(QWidget *parent)
    : DialogoHospedeQuarto(parent, QStringLiteral("FmRelatAdiantamento"), QStringLiteral("Relatório de Adiantamentos"),
                           {QStringLiteral("Periodo"), 7, QStringLiteral("Data Inicial"), QStringLiteral("Data Final"),
                            QStringLiteral("DataIni"), QStringLiteral("DataFim"), QStringLiteral("EdQuarto")})
{
}

// The caption uses two-digit years, unlike the other reports' dd/MM/yyyy.
void TFmRelatAdiantamento::executa()
{
    // The whole last day counts: an advance taken in its afternoon is in the period.
    const PeriodoRelatorio dias = periodoDe(periodo, QStringLiteral("dd/MM/yy"));
    // The left joins keep an advance whose payment form, guest or room has no match; those names
    // just print empty.
    QStringList sql{QStringLiteral("Select Adia.Login, Adia.observacoes, Adia.valoradiantamento as valor,"),
                    QStringLiteral(" Adia.dataadiantamento as data, Tpag.descricao as Pagamento, Hosp.Nome as Hospede, Quar.nome as Quarto"),
                    QStringLiteral("From adiantamento Adia"),
                    QStringLiteral("left join formapagamento Tpag on Adia.tipopagamento = Tpag.idformapag"),
                    QStringLiteral("left join hospede Hosp on Adia.idhospede = Hosp.idhospede"),
                    QStringLiteral("left join quarto Quar on Adia.idquarto = Quar.idquarto"),
                    QStringLiteral("Where Adia.dataadiantamento >= :pini and Adia.dataadiantamento < :pfim")};
    QVariantMap parametros = dias.parametros();
    // The guest and room conditions go on the advance's own columns, so they filter by key whether
    // or not the joins found a row.
    limita(sql, parametros, QStringLiteral("Adia.idhospede"), QStringLiteral("Adia.idquarto"));
    sql << QStringLiteral("order by Adia.dataadiantamento");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    // An empty result gives the notice and no report.
    if (dmzDados->qySQL->isEmpty()) {
        Messages::information(QStringLiteral("Não Ha Adiantamentos Neste Periodo"));
        return;
    }
    TRelAdiantamentos layout;
    // The caption is built here from the two texts rather than through legenda.
    layout.qrPeriodo->setText(QStringLiteral("De %1 Ate %2").arg(dias.textoIni, dias.textoFim));
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
