#pragma once

#include <QWidget>

class DataSet;
class QAction;
class QLabel;
class QMenu;
class QTableView;
class QVBoxLayout;

// The "Self-Service" tab: the open self-service accounts (ix_selfservice_status) with their
// consumption and waiter fee, and the panel of the account chosen. The 20-second poll re-reads
// the grid keeping the user's account by its id.
class AbaSelfService : public QWidget {
    Q_OBJECT
public:
    explicit AbaSelfService(QWidget *parent = nullptr);

    void inicia();
    // The 20-second poll.
    void TimerSelfServiceTimer();
    // Re-reads the grid and puts it on that account.
    void AtualizaSelfService(int idSelfService);

    DataSet *PesquisaSelfService;
    DataSet *qyItensSelfService;   // the lines of one account (:PIdSelfService)

    QWidget *PainelSelfService;
    QWidget *PainelSemSelfService;
    QLabel *lbTitulo;
    QTableView *DBGrid5;           // the account's lines
    QTableView *DBGrid6;           // open accounts
    QVBoxLayout *corpoPainel;

    // PopOpSelfService on DBGrid6: "Impimir Itens", "Fechar", "Cancelar";
    // PopConcelaItemSelfService on DBGrid5: "Cancelar Item".
    QMenu *PopOpSelfService;
    QAction *acImprimir, *acFechar, *acCancelar, *acCancelarItem;

private:
    void contaAtualMudou();
};
