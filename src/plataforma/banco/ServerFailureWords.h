#pragma once

#include "Sql.h"

#include <QString>

// What a person reads of a failure the database server reported and no operation told in its own
// words: what happened and that nothing was written, in Portuguese alone. The server's code and
// text go to the SQL trace (they stay in the error's code and message) for whoever looks into it.
namespace ServerFailureWords {

QString of(const DatabaseError &error);

} // namespace ServerFailureWords
