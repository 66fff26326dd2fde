#pragma once

#include "Money.h"
#include "Report.h"

#include <QColor>

// Pieces the period layouts share: the fonts, the colours the reports name and the labels of
// their summary bands.
namespace EstiloRelatorio {

QColor azul();
QColor vermelho();
QColor verde();
QFont normal();
QFont negrito();
// "R$ 0,00" text of an amount, for labels the layouts fill themselves.
QString dinheiro(const Money &valor);
// A label of a summary or group band, at x millimetres on the band's line y.
ReportLabel *rotulo(ReportBand &banda, const QString &nome, double x, double y, double largura, const QString &texto,
                    bool emNegrito = true, Qt::Alignment alinhamento = Qt::AlignLeft);
// A summary of captions one under the other, each with its value label at the right: sets the
// band's height and returns the value labels in the captions' order.
QVector<ReportLabel *> linhasDeResumo(ReportBand &banda, double x, double xValor, double larguraValor,
                                      const QStringList &legendas);
// Colours the named text of the band, before each row, by the row.
void coreLinha(ReportBand &banda, const QString &item, std::function<QColor(const ReportDataSource &)> cor);

} // namespace EstiloRelatorio
