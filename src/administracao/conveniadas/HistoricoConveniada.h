#pragma once

#include <QStringList>

// The agreement stays of the company :PIDCONVENIADA: closed stays paid by "CONVENIO" whose guest
// is linked to it (a guest is linked to a company once: a stay is listed once), with the company
// and the stay's account from vw_conta_conveniada (VALORTOTAL, VALORPAGO, TOTALCONSUMO). The
// companies form shows them all; the invoice keeps those not yet settled. Without an order.
QStringList SqlHistoricoConveniada();
