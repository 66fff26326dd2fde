#pragma once

#include "Money.h"
#include "consumo/PainelConta.h"

#include <QWidget>
#include <functional>

class DataSet;
class EntradaConsumo;

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// The "Self-Service" tab: the open self-service accounts (ix_selfservice_status) with their
// consumption and waiter fee, and the panel of the account chosen: its lines, waiter, kitchen
// slips, closing and cancelling. The 20-second poll re-reads the grid keeping the user's
// account by its id. On the grid, N opens a new account and F closes the current one.
class AbaSelfService : public QWidget {
    Q_OBJECT
public:
    explicit AbaSelfService(QWidget *parent = nullptr);

    void inicia();
    // The 20-second poll.
    void TimerSelfServiceTimer();
    // Re-reads the grid and puts it on that account.
    void AtualizaSelfService(int idSelfService);

    // The account the panel shows (0: none).
    int idSelfServiceAtual() const;

    // "Deseja Abrir Um Novo Self-Service ??" and the new account selected.
    void NovoSelfService();
    // The panel's actions on the account it shows.
    void lancaItem(const LancamentoRestaurante::Item &item);
    void CancelarItemClick();
    void Button22Click();   // "..." of the waiter
    void ImprimirItensClick();
    void Button24Click();   // "Fechar"
    void Button25Click();   // "Cancelar"

    // The closing window of an account (set by the main window).
    std::function<void(int idSelfService, Money consumo)> abreFechamento;

    DataSet *PesquisaSelfService;
    DataSet *qyItensSelfService;   // the lines of one account (:PIdSelfService)

    PainelConta *PainelSelfService;
    QWidget *PainelSemSelfService;
    QLabel *Label21;               // the caption of the logo panel
    QLabel *lbTitulo;
    QTableView *DBGrid5;           // the account's lines
    QTableView *DBGrid6;           // open accounts
    QLabel *LbConsSelf, *LbTxGarconSelf, *LbTotalSelf;
    EntradaConsumo *Consumo;       // the group "CONSUMO"
    QLineEdit *EdGarcon2;
    QPushButton *Button22;         // "..." of the waiter
    QPushButton *Button23;         // "Imprimir Itens"
    QPushButton *Button24;         // "Fechar"
    QPushButton *Button25;         // "Cancelar"

    // PopOpSelfService on DBGrid6: "Impimir Itens", "Fechar", "Cancelar";
    // PopConcelaItemSelfService on DBGrid5: "Cancelar Item".
    QMenu *PopOpSelfService;
    QAction *acImprimir, *acFechar, *acCancelar, *acCancelarItem;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void contaAtualMudou();
    void FechaSelfServiceTela();
    // Runs an action of the panel on the account it shows, then re-reads the grid on it.
    void naContaAtual(const std::function<void()> &acao);
};
