#pragma once

#include "financeiro/VisorCaixa.h"

// The cash books' rows of a period, of every login or one, with the period's result; "&Lançar
// contas" posts a manual credit or debit.
class TfmMovimCaixaDiario : public VisorCaixa {
    Q_OBJECT
public:
    explicit TfmMovimCaixaDiario(QWidget *parent = nullptr);

    void verifica() override;  // "&Visualiza"
    void Button2Click();       // "&Lançar contas"
    // The period's result as shown; 0 when nothing is listed, nullopt when it could not be read.
    std::optional<Money> CalculaResultadoFinal() const;

    DataSet *qyCaixa;
    QPushButton *Button2;
};
