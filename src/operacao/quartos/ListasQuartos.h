#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class DataSet;
class QAction;
class QMenu;
class QTableView;
class QTimer;
class TfmMain;

// The five room lists of the "Walk-in/Check-in" tab: their grids and columns, their popup
// menus, the polls that rebuild a list only when the keys of its rooms changed (keeping the
// user's room), and the room-state actions of the free and unavailable lists. The free,
// unavailable and occupied lists are polled by one read of the rooms' states: a tick of any of
// their timers serves every one of them whose timer runs. The lists are
// read-only: nothing is deleted from a grid. The items that open other forms (walk-in,
// check-in, the stay actions, the reservation actions) are exposed as actions for those forms
// to connect to.
class ListasQuartos : public QObject {
    Q_OBJECT
public:
    explicit ListasQuartos(TfmMain *janela);

    // --- the list statements (the order clause from config.ordemexibicao) ------------------
    // primeiraMontagem: the build at start-up, where only "1" orders by description.
    static QString sqlDesocupado(const QString &ordemExibicao, bool primeiraMontagem = false);
    static QString sqlOcupado(const QString &ordemExibicao);
    static QString sqlArrumando(const QString &ordemExibicao);
    // "3;7;12;": the keys of the rooms in the state, in key order (what a poll compares); none when
    // it could not be read (the server is away: the lists keep what they show).
    static std::optional<QString> assinaturaSituacao(const QString &situacao);
    // The same for each state asked, all read by one statement ("" for a state with no room).
    static std::optional<QHash<QString, QString>> assinaturasSituacoes(const QStringList &situacoes);

    // --- rebuilds ---------------------------------------------------------------------------
    // Every list is read again in place: a read that fails (the server is away) leaves the rows it
    // showed, never an empty list.
    // The list rebuilt with the cursor on the room given (first row when it is gone), and its
    // popup's opening set by whether it has rows.
    void AtualizaDesocupado(int idQuarto);
    void AtualizaArrumando(int idQuarto);
    void AtualizaOcupado(int idQuarto);
    // The reserved list with the look-ahead of HOTEL.INI [CONFIG] BloquearQuarto days.
    void AtualizaReservado();
    // Rebuilt on their first rows (actions, start-up, reservation processing); with
    // ajustaMenu the popup's opening follows the rows.
    void montaDesocupado(bool ajustaMenu, bool primeiraMontagem = false);
    void montaOcupado(bool ajustaMenu);
    void montaArrumando(bool ajustaMenu);
    // The reserved list and the reservations whose room is occupied, up to the look-ahead
    // moment, with both popups' openings (start-up and tab change).
    void abreReservas(const QDateTime &dataBloqueio);

    // --- polls --------------------------------------------------------------------------------
    // A tick of the free, unavailable or occupied list reads the states of every one of the three
    // whose timer runs, at once, and gives each its rooms (rebuilt on a new signature, on the
    // user's room); the timers of the others served start their interval anew, so a list is
    // never older than its own interval and no list reads what another's tick has just read.
    void tmDesocupadoTimer();
    void tmArrumandoTimer();
    void tmOcupadoTimer();
    void tmReservadoTimer();
    // Off and on again: the timer starts and its interval begins anew.
    static void reinicia(QTimer *timer);

    // --- room-state actions -------------------------------------------------------------------
    void Indisponvel1Click();
    void IndisponibilizarTodos1Click();
    void Liberarquartoparauso1Click();
    void LiberarTodos1Click();

    // Whether the list's popup menu opens on a right click now.
    bool abreMenu(const QMenu *menu) const;
    QString assinatura(const QTimer *timer) const;

    // Popup menus and their items.
    QMenu *pmAbrir;
    QAction *Abrirconta1;              // "Walk-in"
    QAction *Indisponvel1;             // "&Indisponível"
    QAction *IndisponibilizarTodos1;   // "Indisponibilizar Todos"
    QAction *Reserva1;                 // "Reserva"
    QMenu *pmArrumando;
    QAction *Liberarquartoparauso1;    // "Liberar quarto para uso"
    QAction *LiberarTodos1;            // "Liberar Todos"
    QMenu *pmResevado;
    QAction *Abriconta1;               // "Check-in"
    QAction *CancelarReserva1;         // "Cancelar"
    QAction *ransferirReserva1;        // "Transferir"
    QMenu *pmOcupado;
    QAction *TransferirQuarto1;        // "Transferir &Quarto"
    QAction *Alterar1;                 // "A&lterar"
    QAction *Cancelar1;                // "&Cancelar"
    QAction *Despertador1;             // "&Despertador"
    QAction *Adiantamento1;            // "&Adiantamento"
    QAction *Comprovante1;             // "Comprovante"
    QAction *Acompanhantes1;           // "A&companhantes"
    QAction *LocalizarAcompanhantes1;  // "&Localizar Acompanhantes"
    QMenu *pmResevadoOcupado;
    QAction *MenuItem2;                // "Cancelar"
    QAction *MenuItem3;                // "Transferir"

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Lista {
        QTableView *grade = nullptr;
        DataSet *dados = nullptr;
        QMenu *menu = nullptr;
        QTimer *timer = nullptr;
        QString assinatura;
        bool abreMenu = false;
        // Polled by the rooms' state: the state and the rebuild on the user's room.
        QString situacao;
        void (ListasQuartos::*atualiza)(int) = nullptr;
    };
    void ligaGrade(Lista &lista, bool reiniciaTimer);
    void preparaGrades();
    void pollSituacao(Lista &lista);
    void aplicaAssinatura(Lista &lista, const QString &nova);
    static int quartoAtual(const Lista &lista);
    static void abreNoQuarto(DataSet &dados, const QString &sql, int idQuarto);
    QString ordemExibicao() const;
    const Lista *listaDo(const QMenu *menu) const;

    TfmMain *janela;
    Lista desocupados, arrumando, reservados, ocupados, reservasOcupadas;
};
