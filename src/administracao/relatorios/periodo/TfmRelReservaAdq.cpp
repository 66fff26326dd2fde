/*
 * Lays out the landscape reservation list, with columns c1 to c10 read from the data. It then
 * colours the advance-amount column blue and adds a 7 mm summary line with two labels. The title,
 * the two untitled column headers and the summary texts stay empty here, for the opener to fill.
 */
#include "relatorios/periodo/TfmRelReservaAdq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelReservaAdq::TfmRelReservaAdq()
    : LayoutLista(QString(),
                  {
                      {QStringLiteral("Nº"), QStringLiteral("c1"), 14, Qt::AlignRight},
                      {QStringLiteral("Quarto"), QStringLiteral("c2"), 20},
                      {QStringLiteral("Hóspede"), QStringLiteral("c4"), 60},
                      {QString(), QStringLiteral("c3"), 14, Qt::AlignRight},
                      {QStringLiteral("Data"), QStringLiteral("c5"), 34},
                      {QStringLiteral("Chegada"), QStringLiteral("c6"), 22},
                      {QString(), QStringLiteral("c8"), 25, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Saída"), QStringLiteral("c9"), 22},
                      {QStringLiteral("Cadastrante"), QStringLiteral("c10"), 30},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    using namespace EstiloRelatorio;
    // The cast gives null if c8 is not a ReportText, and the colour is then skipped.
    if (auto *valor = dynamic_cast<ReportText *>(QuickRep1.band(BandKind::Detail).item(QStringLiteral("c8"))))
        valor->setColour(azul());
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    resumo.setHeight(7);
    // The caption at 150 mm, 40 mm wide, ends where the right-aligned total starts at 190 mm.
    lbTotalAdiantamento = rotulo(resumo, QStringLiteral("lbTotalAdiantamento"), 150, 2, 40, QString());
    qrTotal = rotulo(resumo, QStringLiteral("qrTotal"), 190, 2, 30, QString(), true, Qt::AlignRight);
}
