#pragma once

#include "monitor/ConsultasMonitor.h"

#include <QColor>
#include <QString>

class QChart;

// How the chart monitor draws its rows: each function replaces what the chart showed (series
// and axes) by the rows given, so a tab recomputed draws only its latest result.
namespace GraficosMonitor {

using ConsultasMonitor::EntradaSaida;
using ConsultasMonitor::Periodo;
using ConsultasMonitor::Ponto;
using ConsultasMonitor::SaldoDia;

// Bars over the rows' categories with their values written on them. Without a colour each bar
// gets its own (one stacked set per category, so the theme colours them apart) while there are
// few; many bars (a hotel's rooms) share one colour.
void Barras(QChart &grafico, const QVector<Ponto> &pontos, const QColor &cor = QColor());
// The width a chart of that many bars needs to show each name (0: any width will do).
int LarguraMinima(int barras);
// Check-ins and check-outs side by side per hour, green and red, no values written.
void EntradasSaidas(QChart &grafico, const QVector<EntradaSaida> &horas);
// The balance after each day on a date axis (dd/MM/yy), values in reais.
void FluxoCaixa(QChart &grafico, const QVector<SaldoDia> &dias);
// One slice per row, each labelled with its name and quantity.
void Pizza(QChart &grafico, const QVector<Ponto> &pontos);

// A chart's title for a period: the text, then "dd/mm/yy ate dd/mm/yy".
QString Titulo(const QString &texto, const Periodo &periodo);

} // namespace GraficosMonitor
