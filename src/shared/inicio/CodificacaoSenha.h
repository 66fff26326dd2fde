#pragma once

#include <QString>

// The database password as HOTEL.INI keeps it: letters and digits are swapped one for one
// with characters nobody types in a password, everything else passes unchanged. Encoding a
// stored text changes nothing and decoding a typed password changes nothing, so both may be
// applied to either form (the connection code relies on that).
QString CodificaSenha(const QString &texto);
QString DecodificaSenha(const QString &texto);
