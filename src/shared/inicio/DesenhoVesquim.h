#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The suite's own pictures, drawn in code so every program carries them without art files:
// the program icon, the splash picture, and the colours they share with the windows.
namespace DesenhoVesquim {

// Colours of the suite's banners and pictures.
QColor corEscura();
QColor corClara();
QColor corDestaque();

// The program icon: a house under a roof on a rounded square, lado × lado pixels.
QPixmap logo(int lado);
// The splash picture: logo, name, purpose and version on the suite's banner colours.
QPixmap imagemSplash(QSize tamanho, const QString &versao);

} // namespace DesenhoVesquim
