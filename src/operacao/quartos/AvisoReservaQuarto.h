#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The question the values dialog asks before a stay is opened in a free room up to the typed
// departure: when a live reservation of the room falls in [today, saida), the operator is told
// its arrival and asked whether to go on. Giving up leaves the room free ("D") again, unless
// another workstation has changed its state meanwhile. False: give up (or the database refused,
// and the operator was told why).
bool AvisoReservaQuarto(int idQuarto, const QDate &saida);
