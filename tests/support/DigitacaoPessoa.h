#pragma once

#include <QString>

class QWidget;

// Typing as a person does, on the real widgets of a shown window: the window is shown and made
// active, a click puts the focus in the edit, Ctrl+A selects what it holds, the keys are typed
// one by one and Tab leaves the edit (the key's release reaches the widget that took the focus).
// A message box takes the keys typed after it: typing stops at the first box a key brings up.
namespace DigitacaoPessoa {

// The keys one by one into the widget, up to the first one that brings up a message box.
void teclas(QWidget *widget, const QString &teclas);

// Shows the edit's window and makes it the active one; false when it never became active.
bool ativaJanela(QWidget *edit);
// Brings forward the tab pages the widget is on, as clicking their tabs does.
void mostraPagina(QWidget *widget);
// Click (on the widget's page), Ctrl+A, the keys, Tab.
void digita(QWidget *edit, const QString &teclas);
// Click (on the widget's page), Home, the keys typed over what the edit shows (a masked edit
// overwrites), and the focus stays in it: what a button that takes no focus then finds.
void sobrescreve(QWidget *edit, const QString &teclas);
// Click, End, the keys (a backspace "\b" takes the character before the caret), Tab: a correction
// at the end of what the edit shows.
void noFim(QWidget *edit, const QString &teclas);
// The keys into whatever holds the focus, then Tab: for an edit the form put the focus in.
void digitaNoFoco(const QString &teclas);
// Tab pressed in the widget holding the focus, released in the one that takes it.
void tab();

} // namespace DigitacaoPessoa
