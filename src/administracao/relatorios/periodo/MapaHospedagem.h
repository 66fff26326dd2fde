#pragma once

#include "relatorios/periodo/TfmRelMapaHospedagemq.h"

#include <QDateTime>

class QWidget;

// What the occupancy map knows of a room: its state and the period of that state.
struct EstadoQuarto {
    QString situacao;   // "A", "O", "R", "D", ...
    QDateTime dataIni;  // quarto.dataini
    QDateTime dataFim;  // quarto.datafim
};

// A confirmed reservation of the room: arrival and departure days.
struct ReservaMapa {
    QDate chegada;
    QDate saida;
};

// The shapes of one day cell, in drawing order: the reservations in green (arrival: upper-right
// half; departure: lower-left half; days between, including those of a reservation begun
// before the map, full), then the room's state by the rules of its period ("A" red, "O" blue,
// "R" green; "D" and any other state draws nothing).
QVector<FormaMapa> FormasDoDia(const QDate &primeiroDia, const QDate &dia, const EstadoQuarto &quarto,
                               const QVector<ReservaMapa> &reservas);

// Reads every room of the class (all of them with "TODOS"), their confirmed reservations that
// reach the 30 days from the first one and the holidays, draws the map and previews it.
void MontaMapa(const QDate &primeiroDia, const QString &textoPrimeiroDia, const QString &classe, QWidget *pai);
