#pragma once

#include "Money.h"
#include "caixa/ComandosCaixa.h"
#include "caixa/DesenhoCaixa.h"

#include <QColor>
#include <QObject>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The "Caixa" tab of the main window: the current login's cash book in an owner-drawn grid,
// its balance, and the four actions on it: open, top-up authorised by a supervisor,
// withdrawal and closing (with the operator's cash report and the move of the book into the
// general cash).
class AbaCaixa : public QObject {
    Q_OBJECT
public:
    // Builds the tab's widgets on the page given.
    AbaCaixa(QWidget *pagina, QWidget *janela);

    // Entering the tab (and the start-up, and after each command): with an open box the book and
    // its balance are shown and only "Abrir caixa" is off; with a closed one only "Abrir caixa" is on.
    void mostra(bool noUltimo = false);
    // The balance of the login's latest row, red when negative, navy otherwise.
    void MostraSaldoCaixa();

    void Button1Click() { comandos.abre(); }     // "Abrir caixa"
    void Button2Click() { comandos.reforca(); }  // "Reforço"
    void Button3Click() { comandos.retira(); }   // "Sangria"
    void Button4Click() { comandos.fecha(); }    // "Fechar caixa"

    // How a cell of the book is drawn: colour and weight by value, sign and memo.
    using Estilo = DesenhoCaixa::Estilo;
    static Estilo estiloCelula(const QString &coluna, Money valor, const QString &sinal, Money saldoFinal, const QString &memorando)
    {
        return DesenhoCaixa::estiloCelula(coluna, valor, sinal, saldoFinal, memorando);
    }

    QTableView *DBGRID1;
    QLabel *lbSaldoCaixa;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;

private:
    void recarrega(bool noUltimo = false);
    void habilitaBotoes(bool aberto);
    ComandosCaixa comandos;
};
