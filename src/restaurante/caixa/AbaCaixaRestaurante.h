#pragma once

#include "caixa/ComandosCaixa.h"

#include <QVariant>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableView;

// The "Caixa" tab: the current login's cash rows (the one book every program writes) and its
// balance, and the menu of the cash commands the front desk's tab runs too, each available
// only in the box's state that allows it ("Abrir" while closed; "Reforço", "Sangria",
// "Fechar" while open). The restaurant's rows carry "Restaurante - " before their memo.
class AbaCaixaRestaurante : public QWidget {
    Q_OBJECT
public:
    explicit AbaCaixaRestaurante(QWidget *parent = nullptr);

    // Entering the tab (and after each command): the login's rows, the balance and which
    // commands apply.
    void mostra();
    // The 20-second poll: the rows read again, on the row the cashier was on.
    void TimerCaixaTimer();
    // SaldoCaixa refreshed and written, navy from 0 up, red below.
    void MostraSaldoCaixa();

    QTableView *DBGrid1;
    QLabel *lbSaldoCaixa;
    QMenu *pmCaixa;
    QAction *acAbrir, *acReforco, *acSangria, *acFechar;
    ComandosCaixa comandos;

    // The withdrawal as the restaurant asks it: the amount dialog with the reason from the list
    // and the operator's words, then the sangrias row and the exit row "Sangria" together.
    static bool Sangria(QWidget *pai, Money proposta);

private:
    // The login's rows on the row of that key (the last row when none or gone).
    void leLinhas(const QVariant &linhaMostrada = {});
};
