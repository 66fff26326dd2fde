#pragma once

#include "relatorios/periodo/DialogoPeriodo.h"

class QComboBox;

// The second period dialog, with a report kind of its own (TipoRelatorio, set by the menu item
// between creating and showing it): 1 analytic stay summary by payment form, 2 stock postings,
// 3 reservations with advance, 4 reservations without advance, 5 cancelled reservations,
// 6 closings of the general cash, 7 products about to expire, 8 cash withdrawals.
class TfmRelPeriodo1 : public DialogoPeriodo {
    Q_OBJECT
public:
    explicit TfmRelPeriodo1(QWidget *parent = nullptr);

    QLabel *Label3;        // "Operador"
    QComboBox *ComboBox1;  // "TODOS" and every login
    int TipoRelatorio = 0;

    // The operator chosen; empty for "TODOS".
    QString operador() const;
    void mostraOperador(bool mostra);

protected:
    void executa(const PeriodoRelatorio &periodo) override;
};

// The menu items: creates the dialog, sets the kind, shows the operator for kinds 1 and 8,
// shows it modally and frees it.
void AbreRelPeriodo1(int tipo, QWidget *pai = nullptr);
