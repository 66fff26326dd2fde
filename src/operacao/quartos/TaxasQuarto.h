#pragma once

#include "Sql.h"

#include <QDateTime>

namespace Rotinas {

// The room's fixed fees (table taxa) posted to the stay: one "TAXA" line of quantity 1 per
// fee, at the given moment. Inside the caller's transaction.
DatabaseError LancaTaxasQuarto(int idQuarto, int cntHospedagem, int idHospede, const QDateTime &data);

} // namespace Rotinas
