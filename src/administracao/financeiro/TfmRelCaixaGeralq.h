#pragma once

#include "Money.h"
#include "Report.h"

class DataSet;
class ReportDataField;
class ReportLabel;

// The general cash report over the general viewer's rows: number, cash row, time, memo, value,
// balance and operator; a balance below zero prints bold red, an opening bold green; the total
// line carries the balance given.
class TfmRelCaixaGeralq {
public:
    explicit TfmRelCaixaGeralq(DataSet *qyCaixaGeral);
    TfmRelCaixaGeralq(const TfmRelCaixaGeralq &) = delete;
    TfmRelCaixaGeralq &operator=(const TfmRelCaixaGeralq &) = delete;

    // The period line and "Valor geral: " with the balance (navy at 0 or more, red below).
    void preenche(const QString &periodo, Money saldo);

    Report QuickRep1;
    ReportLabel *qrPeriodo;
    ReportLabel *qrTotal;
};
