#pragma once

#include <QDate>
#include <QDateTime>
#include <QMainWindow>

class AbaCheckout;
class AbaConsumo;
class AbaCaixa;
class ListasQuartos;
class AbaPabx;
class MapaHospedagem;
class MapaReserva;
class QComboBox;
class VigiaDespertador;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

// The front desk's only main window: a top banner, seven tabs and the status bar. The
// program's entry creates it, runs the splash and the login, then calls iniciaSessao and
// restauraJanela. The tabs of the room lists, consumption, check-out, maps and cash box
// get their contents and actions from the code that brings each of them.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // After the login: the login in the status bar, the SQL trace of the login and day,
    // audit code 1, the settings the window keeps, the PABX state, the classification
    // filter of the occupancy map and its holidays.
    void iniciaSessao();
    // Size and state from HOTEL.INI [CONFIG] WINDOWSTATE ("M" maximised, "N" the stored
    // width and height, centred, "L" minimised), then shows the window and starts the call
    // import the session's start found due.
    void restauraJanela();

    // The refresh of the tab now shown.
    void PageControl1Change();
    // "&Check-in": the reservation under the cursor of the reserved list becomes a stay.
    void Abriconta1Click();
    // The lists' popup items that open the walk-in, check-in, reservation and stay actions.
    void ligaAcoesDasListas();
    // "&Walk-in" (also the free list's double click and its popup's "Walk-in"): a stay in the
    // free room under the cursor.
    void btAbrirContaClick();
    // "&Fechar": "Sair do sistema?" and, on Yes, the orderly end.
    void Button7Click();

    QString painelStatus(int indice) const;

    // The look-ahead of the reservations from config.bloqueio (unchanged while it is empty).
    void LeDiasBloqueio();
    // Due reservations reserve their rooms, overdue ones are removed; then the occupied,
    // unavailable and free lists are rebuilt.
    void ProcessaReservas();

    // The occupancy map's holidays run from today for config.diasmapahospedagem days (27 when 0).
    static QDate fimFeriadosMapa(const QDate &hoje, int diasMapaHospedagem);

    // State the other parts of the window read.
    int DiasBloqueio = 0;
    QDateTime DataBloqueio;
    bool VerificaPABX = false;
    QString CaminhoPABX;
    // Set by the session's start when the call file is to be imported as the window shows.
    bool importaPabxAoMostrar = false;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;  // "Walk-in/Check-in"
    QWidget *TabSheet2;  // "Consumo"
    AbaConsumo *AbaConsumo1;  // the consumption tab's contents (TabSheet2 itself)
    AbaCheckout *AbaCheckout1;  // the tab "Check-out"
    QWidget *TabSheet3;  // "Check-out"
    QWidget *TabSheet5;  // "Monitoramento do PABX"
    QWidget *TabSheet7;  // "Mapa de hospedagens"
    QWidget *TabSheet4;  // "Mapa de reserva"
    QWidget *TabSheet6;  // "Caixa"

    // The five room lists of the first tab.
    QTableView *DBGrid2;  // free
    QTableView *DBGrid6;  // unavailable
    QTableView *DBGrid8;  // reserved
    QTableView *DBGrid3;  // occupied
    QTableView *DBGrid9;  // reservations whose room is occupied
    QPushButton *btAbrirConta;
    QPushButton *Button6;
    QPushButton *btHospede;
    QPushButton *Button7;

    ListasQuartos *listas;
    AbaCaixa *abaCaixa;

    QLabel *lbstatusPABX;
    AbaPabx *abaPabx;
    QComboBox *cbClassificacao;
    MapaHospedagem *mapaHospedagem;  // the grid of "Mapa de hospedagens"
    MapaReserva *mapaReserva;        // "Mapa de reserva"

    QTimer *tmDesocupado;
    QTimer *tmArrumando;
    QTimer *tmOcupado;
    QTimer *tmReservado;
    QTimer *tmDespertador;
    QTimer *tmPABX;
    VigiaDespertador *vigiaDespertador;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *criaAbaQuartos();
    QWidget *criaAbaPabx();
    QWidget *criaAbaMapaHospedagens();
    QGroupBox *grupoLista(const QString &titulo, const QString &nomeGrade, QTableView **grade);
    QTimer *novoTimer(const QString &nome, int intervalo);
    void verificaFormatoPabx();
    void preencheClassificacoes();
    void abreFeriadosMapa();
    void mostraConformeIni();
    // Writes the window's size and state, audit code 2, and ends the program.
    void encerra();

    QLabel *paineis[3] = {};
    bool encerrado = false;
};

extern TfmMain *fmMain;
