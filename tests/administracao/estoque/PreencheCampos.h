#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

// What the stock windows' tests do to a field: type a whole text, pick an item, leave it.
namespace PreencheCampos {

inline void digita(QLineEdit *caixa, const QString &texto)
{
    caixa->setText(texto);
    emit caixa->textEdited(caixa->text());
}

inline void escolhe(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << qPrintable(texto);
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

inline void sai(QWidget *caixa)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caixa, &saida);
}

} // namespace PreencheCampos
