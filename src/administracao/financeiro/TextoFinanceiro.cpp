/*
 * Formats money and dates for the financial forms, colours and enlarges their total labels, and
 * reads typed dates; conversion failures are shown to the user here, so callers only check the
 * result.
 */
#include "financeiro/TextoFinanceiro.h"

#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "RefusedBox.h"

#include <QDateTime>
#include <QLabel>

namespace TextoFinanceiro {

QString reais(Money valor) { return QStringLiteral("R$ ") + valor.toUserText(); }
QString reaisDe(const QVariant &valor) { return reais(Money::fromVariant(valor)); }
// A failed read (nullopt) shows "Total não lido" instead of a figure.
QString total(const std::optional<Money> &valor) { return valor ? reais(*valor) : QStringLiteral("Total não lido"); }
QString data(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString dataHora(const QVariant &valor) { return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

QColor navy() { return QColor(0, 0, 128); }
QColor vermelho() { return QColor(Qt::red); }
QColor verde() { return QColor(0, 128, 0); }

void pinta(QLabel *rotulo, const QColor &cor)
{
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

void destaca(QLabel *rotulo, const QColor &cor)
{
    QFont fonte = rotulo->font();
    // Multiplies the current size, so a 10-point label becomes 16 points; a second call enlarges
    // it again.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.6);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    pinta(rotulo, cor);
}

void mostraFalha(const DatabaseError &erro) { FailureBox::show(erro); }

std::optional<QDate> leData(const QString &texto)
{
    // Surrounding spaces are dropped first; an impossible day, such as 30 in February, makes the
    // date invalid.
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        return d;
    Messages::error(RefusedBox::notADate(texto));
    return std::nullopt;
}

} // namespace TextoFinanceiro
