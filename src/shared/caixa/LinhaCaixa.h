#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

// One row of an operator's cash book as the cash report prints it.
struct LinhaCaixa {
    int idCaixa = 0;
    QDateTime dataHora;
    QString memorando;
    QString tipoLanc;
    QString sinal;
    Money valor;
    Money saldoFinal;
};
