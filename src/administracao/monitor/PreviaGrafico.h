#pragma once

class QChartView;
class QWidget;

// A chart on an A4 landscape page in the suite's print preview (print, zoom, save as PDF),
// under its title: what a double click on a chart of the monitor opens.
void PreviaGrafico(QChartView &grafico, QWidget *pai);
