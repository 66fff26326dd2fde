#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Fills an empty hotel database (made from db/) with a plausible history: rooms in four price
// classes, guests, years of stays back to back per room at about 70 % occupancy with their
// consumption, calls, advances, payments, card fees, closed cash books moved to the general
// cash, expenses, reservations (cancelled, due and future) and audit rows, ending in today's
// state: occupied rooms with open stays, due reservations and the open cash books of the day.
// Everything is written by bulk statements from the server's sequence tables; the same sizes
// and moment give the same rows.
namespace GeradorHistorico {

struct Tamanho {
    int anos = 10;
    int quartos = 300;
    int hospedes = 0;     // 0: 20 per room and year (60,000 for ten years of 300 rooms)
    int frequentes = 0;   // regulars; 0: one guest in 600 (at least 3), so each has about as many stays at any size
    QDateTime agora;      // the history's "now"; invalid: the server's clock
};

// The logins of the front desk's three shifts (06-14, 14-22, 22-06).
QStringList loginsDosTurnos();

// Runs every step on db; progresso (may be empty) gets a line per step. Refuses a database
// that already has stays, guests or rooms. Returns an empty text on success, else the error.
QString gera(QSqlDatabase db, const Tamanho &tamanho, const std::function<void(const QString &)> &progresso = {});

} // namespace GeradorHistorico
