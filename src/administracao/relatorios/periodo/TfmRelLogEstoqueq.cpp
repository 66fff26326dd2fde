/*
 * Builds the stock postings list of a period with date, invoice number, description, kind,
 * quantity, cost, sale price and the login of who posted it. Quantity uses the general number
 * format and the two prices use money format. The constructor body colours only the kind cell.
 */
#include "relatorios/periodo/TfmRelLogEstoqueq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelLogEstoqueq::TfmRelLogEstoqueq()
    : LayoutLista(QStringLiteral("Lançamento de estoque"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("data"), 20, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("NotaFiscal"), QStringLiteral("numeronota"), 20, Qt::AlignRight},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao"), 46},
                      {QStringLiteral("Tipo"), QStringLiteral("tipo"), 14},
                      {QStringLiteral("Qtd"), QStringLiteral("quantidade"), 12, Qt::AlignRight, ReportFormat::generalNumber},
                      {QStringLiteral("Custo"), QStringLiteral("custo"), 20, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Venda"), QStringLiteral("venda"), 20, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Cadastrante"), QStringLiteral("login"), 20},
                  },
                  OpcoesLayout{.periodo = true})
{
    using namespace EstiloRelatorio;
    // The colour comes from tipoentradasaida, not from the printed tipo field. Only exactly "S"
    // gives red, and every other value, empty included, gives blue.
    coreLinha(QuickRep1.band(BandKind::Detail), QStringLiteral("tipo"), [](const ReportDataSource &d) {
        return d.current(QStringLiteral("tipoentradasaida")).toString() == QLatin1String("S") ? vermelho() : azul();
    });
}
