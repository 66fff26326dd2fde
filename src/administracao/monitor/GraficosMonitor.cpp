/*
 * Each public function starts with limpa, which removes every series, deletes the axes the chart
 * held and sets Brazilian Portuguese number formatting. It then builds one new series from the
 * given rows and attaches fresh axes, so a recomputed tab never stacks onto its previous drawing.
 * The bar charts share eixos, which puts the categories below and a value axis from zero at the
 * left. Barras chooses between a single set and one stacked set per category, and LarguraMinima
 * pairs with it for charts with many bars. FluxoCaixa uses a date axis, Pizza a pie with labelled
 * slices, and Titulo builds the caption every tab sets afterwards.
 */
#include "monitor/GraficosMonitor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace GraficosMonitor {
namespace {

// Beyond this many bars a colour each is no help (and a set per bar costs their square).
constexpr int maximoDeCores = 31;

// Empties the chart and sets what every chart of the monitor shares: numbers with the comma.
void limpa(QChart &grafico)
{
    // removeAllSeries also deletes the series. removeAxis only hands the axis back to the caller,
    // so the explicit delete keeps axes from piling up on each redraw.
    grafico.removeAllSeries();
    for (QAbstractAxis *eixo : grafico.axes()) {
        grafico.removeAxis(eixo);
        delete eixo;
    }
    grafico.setLocalizeNumbers(true);
    grafico.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Category axis below, value axis from zero at the left, both tied to the series.
void eixos(QChart &grafico, QAbstractSeries *serie, const QStringList &categorias, double maximo)
{
    auto *x = new QBarCategoryAxis;
    x->append(categorias);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Leaves a tenth of headroom above the tallest bar for its inside label: a tallest value of 40
    // gives 0..44 before nice numbers widen it. The floor of 1 gives empty or all-zero rows a
    // usable range.
    y->setRange(0, std::max(1.0, maximo * 1.1));
    y->applyNiceNumbers();
    grafico.addAxis(x, Qt::AlignBottom);
    grafico.addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
}

// Starts at 0, so empty rows give 0 and negative values never lower the maximum.
double maior(const QVector<Ponto> &pontos)
{
    double m = 0;
    for (const Ponto &p : pontos)
        m = std::max(m, p.valor);
    return m;
}

} // namespace

void Barras(QChart &grafico, const QVector<Ponto> &pontos, const QColor &cor)
{
    limpa(grafico);
    QStringList categorias;
    for (const Ponto &p : pontos)
        categorias << p.rotulo;
    QAbstractBarSeries *serie;
    // A given colour, or more than 31 bars, means one set holding every value. Otherwise each bar
    // gets its own set, which costs n sets of n values: 7 weekdays give 7 sets of 7.
    if (cor.isValid() || pontos.size() > maximoDeCores) {
        serie = new QBarSeries;
        auto *conjunto = new QBarSet(QString());
        if (cor.isValid())
            conjunto->setColor(cor);
        for (const Ponto &p : pontos)
            conjunto->append(p.valor);
        serie->append(conjunto);
    } else {
        // One set per bar, its value at its own category and nothing elsewhere: a colour each.
        serie = new QStackedBarSeries;
        for (int i = 0; i < pontos.size(); ++i) {
            auto *conjunto = new QBarSet(pontos.at(i).rotulo);
            for (int j = 0; j < pontos.size(); ++j)
                conjunto->append(j == i ? pontos.at(i).valor : 0.0);
            serie->append(conjunto);
        }
    }
    serie->setLabelsVisible(true);
    serie->setLabelsFormat(QStringLiteral("@value"));
    serie->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    grafico.addSeries(serie);
    eixos(grafico, serie, categorias, maior(pontos));
    grafico.legend()->setVisible(false);
}

// Room names such as "1030" fit under a bar 44 pixels apart.
int LarguraMinima(int barras) { return barras > maximoDeCores ? 120 + barras * 44 : 0; }

void EntradasSaidas(QChart &grafico, const QVector<EntradaSaida> &horas)
{
    limpa(grafico);
    auto *entradas = new QBarSet(QStringLiteral("Check-IN"));
    auto *saidas = new QBarSet(QStringLiteral("Check-OUT"));
    entradas->setColor(QColor(0, 193, 0));
    saidas->setColor(QColor(Qt::red));
    QStringList categorias;
    double maximo = 0;
    for (const EntradaSaida &h : horas) {
        categorias << QString::number(h.hora);
        entradas->append(h.entradas);
        saidas->append(h.saidas);
        // The two sets share one value axis, so its top must cover the larger of the two counts in
        // any hour.
        maximo = std::max({maximo, double(h.entradas), double(h.saidas)});
    }
    auto *serie = new QBarSeries;
    serie->append(entradas);
    serie->append(saidas);
    serie->setLabelsVisible(false);
    grafico.addSeries(serie);
    eixos(grafico, serie, categorias, maximo);
    grafico.legend()->setVisible(true);
    grafico.legend()->setAlignment(Qt::AlignBottom);
}

void FluxoCaixa(QChart &grafico, const QVector<SaldoDia> &dias)
{
    limpa(grafico);
    auto *serie = new QLineSeries;
    serie->setName(QStringLiteral("Saldo"));
    serie->setColor(QColor(0, 179, 0));
    serie->setPointsVisible(true);
    double minimo = 0, maximo = 0;
    for (const SaldoDia &d : dias) {
        const double valor = d.atual.toDouble();  // a position on the chart only
        // QDateTimeAxis reads x as milliseconds since the epoch, so each point sits at its day's
        // midnight.
        serie->append(double(d.data.startOfDay().toMSecsSinceEpoch()), valor);
        // Both bounds start at 0, so the axis always includes zero, even when every balance is
        // positive or every one is negative.
        minimo = std::min(minimo, valor);
        maximo = std::max(maximo, valor);
    }
    grafico.addSeries(serie);
    auto *x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yy"));
    if (!dias.isEmpty()) {
        // A tick a day while they fit, a day either side so the first and last points show.
        const QDate primeiro = dias.first().data.addDays(-1), ultimo = dias.last().data.addDays(1);
        x->setRange(primeiro.startOfDay(), ultimo.startOfDay());
        // Days 10 to 12 become a range from 9 to 13: daysTo is 4, so 5 ticks, one per midnight.
        // Longer periods are capped at 12 ticks.
        x->setTickCount(int(std::min<qint64>(primeiro.daysTo(ultimo) + 1, 12)));
    }
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("R$ %.2f"));
    // The +1 keeps the range non-empty when every balance is zero.
    y->setRange(minimo, std::max(maximo, minimo + 1));
    y->applyNiceNumbers();
    grafico.addAxis(x, Qt::AlignBottom);
    grafico.addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
    grafico.legend()->setVisible(false);
}

void Pizza(QChart &grafico, const QVector<Ponto> &pontos)
{
    limpa(grafico);
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    auto *serie = new QPieSeries;
    for (const Ponto &p : pontos) {
        // The 'g' format with 12 digits drops trailing zeros, so 12 shows as "12" and 2.5 as "2,5"
        // under this locale.
        QPieSlice *fatia = serie->append(QStringLiteral("%1: %2").arg(p.rotulo, local.toString(p.valor, 'g', 12)), p.valor);
        fatia->setLabelVisible(true);
    }
    serie->setPieSize(0.6);
    grafico.addSeries(serie);
    grafico.legend()->setVisible(true);
    grafico.legend()->setAlignment(Qt::AlignRight);
}

QString Titulo(const QString &texto, const Periodo &periodo)
{
    // No separator is added, so the caller's text ends with its own "De ".
    return texto + periodo.ini.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" ate ") +
           periodo.fim.toString(QStringLiteral("dd/MM/yy"));
}

} // namespace GraficosMonitor
