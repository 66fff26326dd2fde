/*
 * Works out each cell's colour and weight from its row and paints it. estiloCelula is the pure
 * rule. Delegado::estiloDe reads the row's fields from the DataSetModel's data set, strips the
 * configured memo prefix and calls that rule. paint and sizeHint both go through estiloDe, so the
 * bold width that is measured matches the text that is drawn.
 */
#include "caixa/DesenhoCaixa.h"

#include "DataSet.h"
#include "DataSetModel.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace DesenhoCaixa {

namespace {
const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);
const QColor verde(0, 128, 0);
} // namespace

Estilo estiloCelula(const QString &coluna, Money valor, const QString &sinal, Money saldoFinal, const QString &memorando,
                    bool saldoZeroVermelho)
{
    // Openings and closings are matched by exact memo, after estiloDe has removed the prefix.
    const bool marco = memorando == QLatin1String("Abertura do caixa") || memorando == QLatin1String("Fechamento do caixa");
    if (coluna == QLatin1String("saldofinal")) {
        // In the balance column an opening or closing row is bold green whatever its balance.
        // Otherwise a negative balance is red, zero is red only with saldoZeroVermelho, and
        // anything else is navy.
        const bool vermelho = saldoFinal < Money() || (saldoZeroVermelho && saldoFinal == Money());
        return marco ? Estilo{verde, true} : Estilo{vermelho ? QColor(Qt::red) : navy, false};
    }
    Estilo estilo;
    // In the other columns a negative value is red. In valor an exit sign is red. Elsewhere a "+"
    // row with a zero value is maroon.
    if (valor < Money())
        estilo.cor = Qt::red;
    else if (coluna == QLatin1String("valor"))
        estilo.cor = sinal == QLatin1String("-") ? QColor(Qt::red) : navy;
    else
        estilo.cor = (sinal == QLatin1String("+") && valor == Money()) ? maroon : navy;
    // The memo overrides the colour chosen above. For example, a "Tarifa do cartão" exit in valor
    // starts red from its sign and ends maroon.
    if (marco)
        estilo = {verde, true};
    else if (memorando.startsWith(QLatin1String("Tarifa")))
        estilo.cor = maroon;
    else if (memorando.startsWith(QLatin1String("Sangria")))
        estilo.cor = Qt::red;
    return estilo;
}

std::optional<Estilo> Delegado::estiloDe(const QModelIndex &index) const
{
    // The static_cast relies on the view's model being a DataSetModel.
    const auto *modelo = static_cast<const DataSetModel *>(index.model());
    DataSet *ds = modelo->dataSet();
    // With no data set, or an empty one, there is no style and paint draws nothing at all.
    if (!ds || ds->isEmpty())
        return std::nullopt;
    const auto campo = [&](const char *nome) { return ds->valueAt(index.row(), ds->fieldIndex(QString::fromLatin1(nome))); };
    const QString coluna = modelo->columns().at(index.column()).field;
    QString memorando = campo("memorando").toString();
    if (!m_prefixoIgnorado.isEmpty() && memorando.startsWith(m_prefixoIgnorado))
        memorando.remove(0, m_prefixoIgnorado.size());
    return estiloCelula(coluna, Money::fromVariant(campo("valor")), campo("sinal").toString(),
                        Money::fromVariant(campo("saldofinal")), memorando, m_saldoZeroVermelho);
}

void Delegado::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto estilo = estiloDe(index);
    // The base class does not draw this cell either, so it stays as the view left it.
    if (!estilo)
        return;
    const bool selecionada = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selecionada ? option.palette.highlight() : QBrush(Qt::white));
    QFont fonte = option.font;
    fonte.setBold(estilo->negrito);
    painter->setFont(fonte);
    painter->setPen(selecionada ? option.palette.highlightedText().color() : estilo->cor);
    // The text is inset 3 px on the left and 2 px on the right and is the index's display data.
    painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
}

// A bold row (an opening or a closing) is wider than the plain text the base measures: a column
// sized to its contents would cut it.
QSize Delegado::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize tamanho = QStyledItemDelegate::sizeHint(option, index);
    const auto estilo = estiloDe(index);
    if (estilo && estilo->negrito) {
        QFont fonte = option.font;
        fonte.setBold(true);
        // The +5 covers the 3 and 2 px insets that paint applies.
        tamanho.setWidth(std::max(tamanho.width(), QFontMetrics(fonte).horizontalAdvance(index.data().toString()) + 5));
    }
    return tamanho;
}

} // namespace DesenhoCaixa
