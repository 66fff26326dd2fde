#pragma once

#include "mapas/ModeloMapa.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <vector>

// Reading the maps' rows: only the periods that touch the window, through the indexes on the
// days (departure day of reservations, open stays, the rooms' states), never the history.
namespace LeituraMapas {

// The reservation map from inicio for dias days: every room in key order, the open stays'
// days "O", then the live reservations' codes. No room: an empty list.
std::vector<LinhaMapa> LinhasMapaReserva(QSqlDatabase db, const QDate &inicio, int dias);

struct MapaHospedagemLido {
    std::vector<LinhaMapa> linhas;
    QSet<QDate> feriados;
};
// The occupancy map from agora's day for n days after it: the rooms of the class (all for
// "TODOS"), in name order, the reservations marked first, then the rooms' states; each day's
// hint holds the room key and the guest and dates of its periods.
MapaHospedagemLido LinhasMapaHospedagem(QSqlDatabase db, const QString &filtro, const QDateTime &agora, int n, bool aposFechamento);

} // namespace LeituraMapas
