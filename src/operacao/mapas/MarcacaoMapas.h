#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The codes both maps write into a room's row of day cells. A row holds one cell per day of
// the window, the first cell being the window's first day; days of a period outside the
// window are left out, the days inside it are marked whatever side the period crosses.
namespace MarcacaoMapas {

// --- reservation map ------------------------------------------------------------------------

// Every day of an open stay, entry to expected departure: "O".
void MarcaEstada(QStringList &celulas, const QDate &inicio, const QDate &entrada, const QDate &saida);
// A reservation: its first day "PP"/"PR" ("FPP"/"FPR" when another live reservation of the room
// leaves that day), its other days its tipo ("P", "R", ...). Written over stays and earlier
// reservations.
void MarcaReserva(QStringList &celulas, const QDate &inicio, const QDate &chegada, const QDate &saida, const QString &tipo,
                  bool outraSaiNaChegada);
// The letter a reservation-map cell shows ("PP" and "FPP" show P, "PR" and "FPR" R), and
// whether the code is one of the seven the map draws on a ground of its own.
QString TextoReserva(const QString &codigo);
bool CodigoReservaConhecido(const QString &codigo);

// --- occupancy map --------------------------------------------------------------------------

// One period of the occupancy map: kind "R" or "P" (reserved), "O" (occupied) or "A"
// (unavailable). The first and last day get half-day codes chosen by what the cell already
// holds and by whether the check-out hour has passed (see the table in MarcacaoMapas.cpp).
void MarcaPeriodoMapa(QStringList &celulas, const QDate &inicio, const QString &tipo, const QDate &primeiro, const QDate &ultimo,
                      bool aposFechamento);

} // namespace MarcacaoMapas
