#pragma once

#include "Sql.h"

#include <QString>

// An operation that stops on purpose (a rule of the hotel, the cash's limit, a state another
// workstation left) returns a refusal: a DatabaseError without a server code whose message is the
// user's words, marked by the platform so that no screen shows it as a database error.
namespace Refusal {

DatabaseError of(const QString &why);
bool is(const DatabaseError &error);

} // namespace Refusal

namespace Sql {
// The words of a statement the server interrupted before its end (1317: a query killed, a time
// limit reached); the server's own words stay in the status.
QString interruptedText();
// A failure whose message is the user's words alone (a refusal, a dropped connection, an
// interrupted statement): shown without a code.
bool isToldInUsersWords(const DatabaseError &error);
// The connection dropped inside a transaction, so the server undid all of it (the message is
// connectionLostText()): an operation may say in its own words what stayed as it was.
bool isLostWithNothingWritten(const DatabaseError &error);
} // namespace Sql
