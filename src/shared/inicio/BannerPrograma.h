#pragma once

#include <QString>

class QFrame;

// The band across the top of a program's main window: the suite's logo, the module's name
// (label lbDescricao, which lookups opened from the window take as their title) and the
// product's name, on the suite's colours.
namespace BannerPrograma {

QFrame *cria(const QString &descricaoModulo);

} // namespace BannerPrograma
