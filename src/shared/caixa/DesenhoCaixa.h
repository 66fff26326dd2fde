#pragma once

#include "Money.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <optional>

// How the cash books are drawn wherever they are shown (the operator's tab, the back office's
// daily and general viewers): each cell on white, its text 3 pixels from the left, coloured
// and weighted by the row's value, sign and memo.
namespace DesenhoCaixa {

struct Estilo {
    QColor cor;
    bool negrito = false;
    bool operator==(const Estilo &) const = default;
};

// coluna is the field the cell shows ("valor", "saldofinal" or any other). A balance of exactly
// zero is navy, or red where the viewer counts only a positive balance as good.
Estilo estiloCelula(const QString &coluna, Money valor, const QString &sinal, Money saldoFinal, const QString &memorando,
                    bool saldoZeroVermelho = false);

// The delegate of a grid over a DataSetModel whose data set has the columns valor, sinal,
// saldofinal and memorando. A memo is judged without prefixoIgnorado in front of it, so the
// restaurant's rows ("Restaurante - Sangria") are drawn as the other programs' rows.
class Delegado : public QStyledItemDelegate {
public:
    explicit Delegado(QObject *parent, bool saldoZeroVermelho = false, const QString &prefixoIgnorado = {})
        : QStyledItemDelegate(parent), m_saldoZeroVermelho(saldoZeroVermelho), m_prefixoIgnorado(prefixoIgnorado) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::optional<Estilo> estiloDe(const QModelIndex &index) const;
    bool m_saldoZeroVermelho;
    QString m_prefixoIgnorado;
};

} // namespace DesenhoCaixa
