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
