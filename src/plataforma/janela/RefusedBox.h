#pragma once

#include <QString>

class QWidget;

// A box whose text cannot be saved: how the refusal names it and where it sends the user.
namespace RefusedBox {

// The caption a person reads beside the box: its accessible name, or the label it is the buddy of
// (a form row's label is), without the shortcut's '&' and a closing ':'; empty when it has none.
QString caption(const QWidget *box);
// "Caption: why", or why alone for a box without a caption.
QString naming(const QWidget *box, const QString &why);
// The conversion error of a text that is no date: "'31/04/2026' não é uma data válida".
QString notADate(const QString &text);
// Brings forward the tab pages the box is on, then puts the focus in it.
void focus(QWidget *box);

} // namespace RefusedBox
