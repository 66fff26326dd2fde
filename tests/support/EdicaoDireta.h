#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

// Edits made straight on a widget, without showing its window: what a form's bindings receive
// when a person types and leaves the field (DigitacaoPessoa types the real keys instead).

// The text replaced as typed: textEdited tells the bindings, as a person's typing does.
inline void digita(QLineEdit *caixa, const QString &texto)
{
    caixa->setText(texto);
    emit caixa->textEdited(caixa->text());
}

// The text typed over the whole edit (selected, then inserted), through the edit's own editing.
inline void digitaPorCima(QLineEdit *caixa, const QString &texto)
{
    caixa->selectAll();
    caixa->insert(texto);
}

// The focus leaves the widget, as Tab takes it away: an edit's exit checks run.
inline void sai(QWidget *caixa)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caixa, &saida);
}
