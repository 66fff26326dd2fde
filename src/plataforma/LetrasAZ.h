#pragma once

#include <QString>

// Upper or lower case of the letters A to Z only: accented letters stay as they are ("CARTÃO"
// gives "cartÃo"). The texts the hotel's books have always held were changed so; the programs
// and the history generator write them by this one rule.
namespace LetrasAZ {

QString MaiusculasAZ(const QString &texto);
QString MinusculasAZ(const QString &texto);

} // namespace LetrasAZ
