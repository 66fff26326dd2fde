/*
 * Builds the unsettled-invoices report of an agreement company and runs it. TFaturasAbertas
 * extends the list layout: landscape pages, 10 mm rows, and the period label reused for the
 * company name. It adds a second line to each row and a summary balance computed when the summary
 * prints. FaturasAbertas wraps the company history statement in a filter, opens qySQL, and only
 * then builds the layout, names the company and previews.
 */
#include "relatorios/TFaturasAbertas.h"

#include "DataSet.h"
#include "conveniadas/HistoricoConveniada.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "Sql.h"

namespace {
// Money format shared by the row fields and the summary balance.
ReportFormat::Function valor() { return ReportFormat::mask(QStringLiteral("R$ ###0.00")); }
}

TFaturasAbertas::TFaturasAbertas()
    : LayoutLista(QStringLiteral("Faturas Não Quitadas"),
                  {
                      {QStringLiteral("RECIBO"), QStringLiteral("RECIBO"), 18, Qt::AlignRight, {}, true},
                      {QStringLiteral("QUARTO"), QStringLiteral("QUARTO"), 22, Qt::AlignLeft, {}, true},
                      {QStringLiteral("HÓSPEDE"), QStringLiteral("HOSPEDE"), 70, Qt::AlignLeft, {}, true},
                      {QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), 36, Qt::AlignLeft,
                       ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss")), true},
                      {QStringLiteral("SAÍDA"), QStringLiteral("SAIDA"), 36, Qt::AlignLeft,
                       ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss")), true},
                      {QStringLiteral("TOTAL"), QStringLiteral("VALORTOTAL"), 34, Qt::AlignRight, valor(), true},
                      {QStringLiteral("PAGO"), QStringLiteral("VALORPAGO"), 34, Qt::AlignRight, valor(), true},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true, .alturaLinha = 10})
{
    using namespace EstiloRelatorio;
    lbConveniada = qrPeriodo;
    // No group is set, so the first line's fields are already in this detail band, and the second
    // line joins them in the same 10 mm row.
    ReportBand &linha = QuickRep1.band(BandKind::Detail);
    // Caption, field, x and whether the value is money. Each caption is 24 mm wide and its field
    // 30 mm right after it. CONSUMO, for example, has its caption at 60 and its field at 84 to
    // 114.
    const std::tuple<const char *, const char *, double, bool> segunda[] = {
        {"PESSOAS", "PESSOAS", 2, false}, {"CONSUMO", "TOTALCONSUMO", 60, true}, {"DESCONTOS", "DESCONTO", 130, true}};
    for (const auto &[legenda, campo, x, dinheiro] : segunda) {
        // y = 5.2 puts this line just below the first line's fields, which end at 0.6 + 4.4 = 5.0.
        rotulo(linha, QString(), x, 5.2, 24, QString::fromLatin1(legenda));
        linha.addField(QString::fromLatin1(campo), QRectF(x + 24, 5.2, 30, 4.4), QString::fromLatin1(campo), normal(),
                       Qt::AlignRight, dinheiro ? valor() : ReportFormat::Function{})
            ->setAutoSize(false);
    }
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    qrTotalGeral = linhasDeResumo(resumo, 170, 220, 40, {QStringLiteral("TOTAL GERAL")}).first();
    // Computed over the whole data set as it prints: totals of 300 with 120 received give a
    // balance of 180.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        qrTotalGeral->setText(valor()((SomaColuna(*c.data, QStringLiteral("VALORTOTAL")) -
                                       SomaColuna(*c.data, QStringLiteral("VALORPAGO"))).toVariant()));
    };
}

void FaturasAbertas(int idConveniada, std::optional<int> cntHospedagem, QWidget *pai)
{
    // The stays the company's history shows whose account is not settled.
    QStringList sql{QStringLiteral("SELECT TABELA.* FROM (")};
    // The history statement becomes the derived table TABELA so its columns can be filtered. Only
    // stays whose total exceeds what was received remain.
    sql << SqlHistoricoConveniada() << QStringLiteral(") TABELA WHERE TABELA.VALORTOTAL > TABELA.VALORPAGO");
    QVariantMap parametros{{QStringLiteral("PIDCONVENIADA"), idConveniada}};
    // A given stay narrows the list to that one CNTHOSPEDAGEM.
    if (cntHospedagem) {
        sql << QStringLiteral(" AND TABELA.CNTHOSPEDAGEM = :PCNTHOSPEDAGEM");
        parametros.insert(QStringLiteral("PCNTHOSPEDAGEM"), *cntHospedagem);
    }
    sql << QStringLiteral(" ORDER BY TABELA.CNTHOSPEDAGEM");
    // If the query does not open, nothing is built or shown.
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    TFaturasAbertas layout;
    SqlQuery nome(dmzDados->database(), QStringLiteral("select NOME from conveniada where IDCONVENIADA = :pid"));
    nome.bind(QStringLiteral("pid"), idConveniada);
    // If no company row is found, the label keeps the empty text it was created with.
    if (nome.exec() && nome.next())
        layout.lbConveniada->setText(nome.value(0).toString());
    // Resets the row counter the layout numbers from, as ExecutaRelatorioLista does.
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(pai);
}
