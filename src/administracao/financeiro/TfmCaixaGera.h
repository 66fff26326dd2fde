#pragma once

#include "financeiro/VisorCaixa.h"

class QButtonGroup;

// The general cash's rows of a period, of every login or one, with its present balance or the
// total of the manual credits or debits, and the printed report.
class TfmCaixaGera : public VisorCaixa {
    Q_OBJECT
public:
    explicit TfmCaixaGera(QWidget *parent = nullptr);

    enum Totalizador { Credito = 0, Debito = 1, Atual = 2 };
    void verifica() override;  // "&Visualiza", and "Atual"
    void totaliza(int totalizador);
    void Button2Click();       // "&Relatório"

    DataSet *qyCaixaGeral;
    QButtonGroup *rgTotalizador;
    QLabel *Label2;
    QLabel *lbTotal;
    QPushButton *btRelatorio;
};
