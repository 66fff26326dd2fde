/*
 * Gives gtest readable text: Money as its currency text, QVariant as QDebug writes it.
 */
#include "ValoresNosTestes.h"

#include <QDebug>

void PrintTo(const Money &valor, std::ostream *saida) { *saida << valor.toCurrencyText().toStdString(); }

void PrintTo(const QVariant &valor, std::ostream *saida)
{
    QString texto;
    QDebug(&texto).nospace() << valor;
    *saida << texto.toStdString();
}
