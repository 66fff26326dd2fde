#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableView;

// The "Caixa" tab: the current login's cash rows (the one book every program writes) and its
// balance, and the menu of the cash commands, each available only in the box's state that
// allows it ("Abrir" while closed; "Reforço", "Sangria", "Fechar" while open).
class AbaCaixaRestaurante : public QWidget {
    Q_OBJECT
public:
    explicit AbaCaixaRestaurante(QWidget *parent = nullptr);

    // Entering the tab: the login's rows, the balance and which commands apply.
    void mostra();
    // The 20-second poll: the rows read again (on the last one).
    void TimerCaixaTimer();
    // SaldoCaixa refreshed and written, navy from 0 up, red below.
    void MostraSaldoCaixa();

    QTableView *DBGrid1;
    QLabel *lbSaldoCaixa;
    QMenu *pmCaixa;
    QAction *acAbrir, *acReforco, *acSangria, *acFechar;
    // Whether each command applies now (the menu enables a command that applies and is wired).
    bool podeAbrir() const { return m_podeAbrir; }

private:
    void leLinhas();
    bool m_podeAbrir = false;
};
