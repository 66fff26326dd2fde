/*
 * Holds the fonts, colours and label builders the report layouts share. rotulo makes a label of
 * fixed size, 4.4 mm tall. linhasDeResumo stacks caption and value pairs built with rotulo.
 * coreLinha adds a colouring step onto a band's existing beforePrint instead of replacing it.
 */
#include "relatorios/periodo/EstiloRelatorio.h"

#include "Money.h"
#include "ReportFonts.h"

namespace EstiloRelatorio {

QColor azul() { return QColor(0, 0, 255); }
QColor vermelho() { return QColor(255, 0, 0); }
QColor verde() { return QColor(0, 128, 0); }
QFont normal() { return reportFont(QStringLiteral("Arial"), 9); }
QFont negrito() { return reportFont(QStringLiteral("Arial"), 9, true); }

// Formats through the same money format the list columns use, so the summary labels match the
// columns.
QString dinheiro(const Money &valor) { return ReportFormat::money()(valor.toVariant()); }

ReportLabel *rotulo(ReportBand &banda, const QString &nome, double x, double y, double largura, const QString &texto,
                    bool emNegrito, Qt::Alignment alinhamento)
{
    ReportLabel *label = banda.addLabel(nome, QRectF(x, y, largura, 4.4), texto, emNegrito ? negrito() : normal(),
                                        alinhamento);
    // Auto-size is turned off so that the label keeps its given width and any right alignment
    // still applies.
    label->setAutoSize(false);
    return label;
}

QVector<ReportLabel *> linhasDeResumo(ReportBand &banda, double x, double xValor, double larguraValor,
                                      const QStringList &legendas)
{
    constexpr double topo = 2, passo = 4.5;
    // Example: three captions give a height of 2 + 4.5 * 3 + 1 = 16.5 mm.
    banda.setHeight(topo + passo * legendas.size() + 1);
    QVector<ReportLabel *> valores;
    for (int i = 0; i < legendas.size(); ++i) {
        // Each caption spans from x up to xValor, so its value starts right after it.
        rotulo(banda, QString(), x, topo + i * passo, xValor - x, legendas[i]);
        valores << rotulo(banda, QStringLiteral("lbResumo%1").arg(i), xValor, topo + i * passo, larguraValor, QString(),
                          true, Qt::AlignRight);
    }
    return valores;
}

void coreLinha(ReportBand &banda, const QString &item, std::function<QColor(const ReportDataSource &)> cor)
{
    // The previous handler is kept and called first, so several coreLinha calls, or a summary
    // handler, on the same band all still run.
    auto anterior = banda.beforePrint;
    banda.beforePrint = [item, cor = std::move(cor), anterior](ReportBand &b, const ReportContext &contexto,
                                                               BandPrint &impressao) {
        if (anterior)
            anterior(b, contexto, impressao);
        // Items that are not text, and prints with no data, are left in their current colour.
        if (auto *texto = dynamic_cast<ReportText *>(b.item(item)); texto && contexto.data)
            texto->setColour(cor(*contexto.data));
    };
}

} // namespace EstiloRelatorio
