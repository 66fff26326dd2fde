/*
 * Lays out the descriptive stay summary in landscape. Each 15 mm detail row holds the stay's main
 * columns on top, then two lines of caption-and-amount pairs. The par helper places those pairs at
 * fixed offsets, and the caption text also comes from a data column. The summary has three labels.
 * Only the grand total is computed here, at print time; the count and daily-total labels are
 * exposed for the opener to fill.
 */
#include "relatorios/periodo/TfmRelResumoHospq.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

namespace {
// A caption column of the stay's row followed by the amount column it names.
void par(ReportBand &linha, double x, double y, const QString &legenda, const QString &valor, bool dinheiro)
{
    // The caption field is named after its data column and also reads from it.
    auto *titulo = linha.addField(legenda, QRectF(x, y, 30, 4.4), legenda, EstiloRelatorio::negrito());
    titulo->setAutoSize(false);
    auto *campo = linha.addField(valor, QRectF(x + 30, y, 22, 4.4), valor, EstiloRelatorio::normal(), Qt::AlignRight,
                                 dinheiro ? ReportFormat::money() : ReportFormat::Function{});
    campo->setAutoSize(false);
}
}

TfmRelResumoHospq::TfmRelResumoHospq()
    : LayoutLista(QStringLiteral("Resumo das Hospedagens - Quitadas"),
                  {
                      {QStringLiteral("RECIBO"), QStringLiteral("c1"), 16, Qt::AlignRight, {}, true},
                      {QStringLiteral("QUARTO"), QStringLiteral("c2"), 20, Qt::AlignLeft, {}, true},
                      {QStringLiteral("HÓSPEDE"), QStringLiteral("c3"), 62, Qt::AlignLeft, {}, true},
                      {QStringLiteral("ENTRADA"), QStringLiteral("c4"), 34, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss")), true},
                      {QStringLiteral("SAÍDA"), QStringLiteral("c5"), 34, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss")), true},
                      {QStringLiteral("FORMA PAGAMENTO"), QStringLiteral("c6"), 40, Qt::AlignLeft, {}, true},
                      {QStringLiteral("TOTAL"), QStringLiteral("c10"), 30, Qt::AlignRight, ReportFormat::money(), true},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true, .alturaLinha = 15})
{
    using namespace EstiloRelatorio;
    lbPeriodo = qrPeriodo;
    ReportBand &linha = QuickRep1.band(BandKind::Detail);
    // The first line of pairs sits at 5.2 mm and the second at 9.8 mm; with 4.4 mm fields the
    // second ends at 14.2 mm, inside the 15 mm row.
    par(linha, 2, 5.2, QStringLiteral("c17"), QStringLiteral("c8"), false);
    par(linha, 56, 5.2, QStringLiteral("c18"), QStringLiteral("c9"), true);
    par(linha, 110, 5.2, QStringLiteral("c20"), QStringLiteral("c11"), true);
    par(linha, 164, 5.2, QStringLiteral("c26"), QStringLiteral("c27"), true);
    par(linha, 2, 9.8, QStringLiteral("c22"), QStringLiteral("c13"), true);
    par(linha, 56, 9.8, QStringLiteral("c23"), QStringLiteral("c14"), true);
    par(linha, 110, 9.8, QStringLiteral("c24"), QStringLiteral("c15"), true);
    par(linha, 164, 9.8, QStringLiteral("c25"), QStringLiteral("c16"), true);
    par(linha, 218, 9.8, QStringLiteral("c21"), QStringLiteral("c12"), true);

    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    const QVector<ReportLabel *> valores =
        linhasDeResumo(resumo, 140, 215, 40,
                       {QStringLiteral("QUANTIDADE DE HOSPEDAGENS: "), QStringLiteral("TOTAL DIÁRIA:"),
                        QStringLiteral("TOTAL GERAL:")});
    // The indices follow the order of the three captions.
    qrQtd = valores[0];
    qrVDiaria = valores[1];
    lbTotal = valores[2];
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        // Only the grand total is filled here, as the sum of c10 over the data; qrQtd and
        // qrVDiaria keep whatever the opener wrote.
        lbTotal->setText(dinheiro(SomaColuna(*c.data, QStringLiteral("c10"))));
    };
}
