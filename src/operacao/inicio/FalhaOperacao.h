#pragma once

#include "Sql.h"

// How the stay actions end a transaction: a refusal of their own (a text, no server code) or
// the server's error. Either rolls the operation back.
DatabaseError Recusa(const QString &texto);
// The refusal as written, or the server's reason in the error box.
void MostraFalha(const DatabaseError &erro);
