#pragma once

class QLabel;
class QString;
class QWidget;

// The coloured header panel that names a back-office window; its label is the window's
// lbDescricao, whose text a lookup dialog opened from the window takes as its title.
namespace CabecalhoJanela {
QWidget *cria(QWidget *janela, const QString &titulo, QLabel **rotulo);
}
