#include "relatorios/parametros/TfmRelConsumo.h"

#include "DataSet.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TfmRelConsAnalq.h"


TfmRelConsumo::TfmRelConsumo(QWidget *parent)
    : DialogoHospedeQuarto(parent, QStringLiteral("fmRelConsumo"), QStringLiteral("Relatório"),
                           {QStringLiteral("Período"), 1, QString(), QStringLiteral("a"), QStringLiteral("edIni"),
                            QStringLiteral("edFim"), QStringLiteral("edQuarto")})
{
}

void TfmRelConsumo::executa()
{
    // The guest and the room by key: namesakes stay apart and a name's apostrophe is just a letter.
    const PeriodoRelatorio dias = periodoDe(periodo);
    QStringList sql{
        QStringLiteral("Select Cons.Quantidade, Cons.Unitario, Cons.Total, Cons.Data, Cons.Descricao, Quar.Nome as Quarto,"),
        QStringLiteral(" Hosp.Nome as Hospede, Cons.login"),
        // By the date's index: over a year the server would rather read every posting ever made.
        QStringLiteral("From consumo Cons force index (ix_consumo_data)"),
        QStringLiteral("left join quarto Quar on Cons.IdQuarto = Quar.IdQuarto"),
        QStringLiteral("left join hospede Hosp on Cons.IdHospede = Hosp.IdHospede"),
        QStringLiteral("Where Cons.Data >= :pini and Cons.Data < :pfim")};
    QVariantMap parametros = dias.parametros();
    limita(sql, parametros, QStringLiteral("Cons.IdHospede"), QStringLiteral("Cons.IdQuarto"));
    sql << QStringLiteral("order by Quar.Nome, Cons.Data, Cons.idconsumo");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros)
        || AvisaSeVazio(*dmzDados->qySQL, QStringLiteral("Não há hospedagens neste período")))
        return;
    TfmRelConsAnalq layout;
    layout.qrPeriodo->setText(dias.legenda());
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
