#pragma once

#include <QDate>
#include <QWidget>

class ModeloMapa;
class QComboBox;
class QModelIndex;
class QTableView;

// The grid of the tab "Mapa de hospedagens": a row per room of the chosen price class, a
// column per day from today, each day marked reserved, occupied or unavailable, the first and
// last day of a period as a half-day picture; Sundays and holidays tinted; a hint with the
// guest and dates of the periods of a day. Built in this workstation's memory from the
// window's rows only. A click on a free day (or a day a period leaves) asks for a reservation.
class MapaHospedagem : public QWidget {
    Q_OBJECT
public:
    // The classification filter belongs to the tab; a choice in it builds the map again.
    explicit MapaHospedagem(QComboBox *cbClassificacao, QWidget *pai = nullptr);

    // Reads the settings, the rooms of the filter's class and every period of the window.
    void RecriaMapaClassificacao();
    // The same: the map has no state of its own between builds.
    void PreencheMapaHospedagem() { RecriaMapaClassificacao(); }
    // Entering the tab, and after a reservation started here or on the free list: the filter
    // back to "TODOS" and the map filled again.
    void EntraNaAba();
    void dbMapaHospCellClick(const QModelIndex &indice);

    // Days after today in the window: config.diasmapahospedagem, 27 when 0 (or not usable).
    static int diasAposHoje(int diasMapaHospedagem);

    QComboBox *cbClassificacao;
    QTableView *dbMapaHosp;
    ModeloMapa *modelo;

signals:
    // A reservation of the room from the day, through the reservation map's click.
    void reservaPedida(int idQuarto, const QString &nomeQuarto, const QDate &data);
};
