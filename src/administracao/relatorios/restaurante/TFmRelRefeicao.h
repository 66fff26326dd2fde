#pragma once

#include "relatorios/parametros/DialogoParametros.h"

class QComboBox;

// The restaurant's accounts of a period in one of three modes, set by the opener before the
// dialog is shown: "REFEICAO" (meals at the tables) and "SELFSERVICE", limited to one waiter,
// or "PEDIDO" (delivery and counter orders), to one client and one provider; each as a simple
// listing or detailed with the items.
class TFmRelRefeicao : public DialogoParametros {
public:
    explicit TFmRelRefeicao(QWidget *parent = nullptr);

    QString ModoRelatorio = QStringLiteral("REFEICAO");

    QDateEdit *DataIni;
    QDateEdit *DataFim;
    QComboBox *ComboBox1;  // "SIMPLES", "DETALHADA"
    QGroupBox *gbCliente;
    QLineEdit *Ed_Cliente;
    QGroupBox *gbPrestador;
    QLineEdit *edPrestador;
    QGroupBox *gbGarcon;
    QLineEdit *EdGarcon;

    // The chosen rows' keys; 0: no limit.
    int IdCliente = 0;
    int IdPrestador = 0;
    int IdGarcon = 0;

protected:
    void executa() override;
    void showEvent(QShowEvent *evento) override;

private:
    Periodo periodo;
};
