#pragma once

#include "Sql.h"

#include <QString>

// Puts a table's account on the bill of a hotel guest's open stay: each line of the table's
// occupation becomes a "RESTAURANTE" consumption of the stay, and the occupation ends ("F").
namespace TransferenciaQuarto {

// One transaction on the occupation's and the stay's locked rows, both still open ("A"): the
// lines copied to consumo in one statement, the occupation finished, audit code 22 with the
// table's name. A refusal (the table or the stay closed meanwhile, by this or another
// workstation, or the table holding payments or advances) comes back as the error's message
// and nothing is written.
DatabaseError Transfere(int idRegMesa, int cntHospedagem, const QString &mesa);

// The refusal of an occupation that holds payments or advances: the stay would be billed the
// whole table while that money stayed on an account no cash book holds. Nothing when it holds
// none. Transfere asks it again on the locked occupation (adding a payment waits for that lock).
DatabaseError RecusaPagamentos(int idRegMesa);

} // namespace TransferenciaQuarto
