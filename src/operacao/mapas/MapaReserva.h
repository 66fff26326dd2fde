#pragma once

#include <QDate>
#include <QWidget>

class ModeloMapa;
class QDateEdit;
class QModelIndex;
class QPushButton;
class QTableView;

// The tab "Mapa de reserva": 28 days from a start date, a row per room, the days of open stays
// and live reservations in colour. A click on a reservation's first day asks for that
// reservation's dialog, a click on a free day for a new reservation of the room from that day.
// The map is built in this workstation's memory from the window's rows only.
class MapaReserva : public QWidget {
    Q_OBJECT
public:
    // Where a click comes from: the grid itself, the free-rooms list's "Reserva" or the
    // occupancy map, which pass their own room.
    enum class Origem { Grade, ListaLivres, MapaHospedagem };
    static constexpr int dias = 28;

    explicit MapaReserva(QWidget *pai = nullptr);

    // Builds the map for the window of edDataReserva.
    void MontaMapaReserva();
    // Entering the tab: the automatic processing of reservations, start today, build.
    void EntraNaAba();
    // A click on the grid (origin Grade).
    void dbReservaCellClick(const QModelIndex &indice);
    // The free list's "Reserva" and the occupancy map's click: the map is built from inicio,
    // the room's row becomes current and its first day is clicked with that origin.
    void ReservaPelaOrigem(Origem origem, int idQuarto, const QString &nomeQuarto, const QDate &inicio);
    // "Reserva" of the free-rooms list: the free list's current room, from today.
    void Reserva1Click();

    QDateEdit *edDataReserva;
    QPushButton *btCadReserva;
    QPushButton *Button9;
    QTableView *dbReserva;
    ModeloMapa *modelo;

signals:
    // Open the reservation dialog for a new reservation (ModoReserva 2) of the room from the day.
    void reservaNova(int idQuarto, const QString &nomeQuarto, const QDate &chegada);
    // Open the reservation dialog on an existing reservation (ModoReserva 1).
    void reservaExistente(int idReserva);
    // "&Multi-Reserva": the multiple-reservation dialog; the map is built again afterwards.
    void multiReserva();
    // The automatic processing of reservations, run before a reservation starts from another list.
    void processaReservas();
    // A click ran to its end: the occupancy map is built again too.
    void mapasAlterados();

private:
    void clica(Origem origem, int linha, int coluna, int idQuarto, const QString &nomeQuarto);
};
