#pragma once

#include "relatorios/parametros/DialogoParametros.h"

// The restaurant tables report's dialog: one table chosen through the lookup or "TODAS" (a
// double click goes back to all), and the period.
class TFmRelMesas : public DialogoParametros {
public:
    explicit TFmRelMesas(QWidget *parent = nullptr);

    QLineEdit *edMesas;
    QPushButton *btMesas;
    QDateEdit *DataIni;
    QDateEdit *DataFim;

    int IdMesa = 0;  // 0: every table

protected:
    void executa() override;

private:
    Periodo periodo;
};
