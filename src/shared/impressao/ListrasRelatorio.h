#pragma once

#include "Report.h"

#include <QColor>

// Striped detail rows of the reports: only while the settings row says config.RelatorioZebrado
// = "S", read from the data module's settings each time a row prints.
namespace ListrasRelatorio {

QColor branco();
QColor faceDeBotao();  // the Windows button face the layouts were drawn with
QColor creme();        // $F0FBFF in the settings' blue-green-red order: red 255, green 251, blue 240

// config.RelatorioZebrado is exactly "S" (false without a data module).
bool zebrado();
// Odd rows white, even rows button face: the scheme of most reports.
ReportStripes brancoEFaceDeBotao();
// Odd rows cream, even rows white: audit log, receivables, payables and advances.
ReportStripes cremeEBranco();

} // namespace ListrasRelatorio
