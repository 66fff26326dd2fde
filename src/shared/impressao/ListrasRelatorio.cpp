/*
 * Report row colours and two stripe schemes. Each scheme hands over the zebrado function itself
 * rather than its result, so the setting is checked each time a row prints.
 */
#include "impressao/ListrasRelatorio.h"

#include "inicio/ModuloDados.h"

namespace ListrasRelatorio {

QColor branco() { return QColor(255, 255, 255); }
QColor faceDeBotao() { return QColor(240, 240, 240); }
QColor creme() { return QColor(255, 251, 240); }

bool zebrado()
{
    const ModuloDados *dados = ModuloDados::atual();
    // Without a data module, or with the settings query missing or closed, rows print without
    // stripes.
    if (!dados || !dados->qyConfig || !dados->qyConfig->isOpen())
        return false;
    return dados->qyConfig->value(QStringLiteral("RelatorioZebrado")).toString() == QLatin1String("S");
}

ReportStripes brancoEFaceDeBotao() { return {zebrado, branco(), faceDeBotao()}; }
ReportStripes cremeEBranco() { return {zebrado, creme(), branco()}; }

} // namespace ListrasRelatorio
