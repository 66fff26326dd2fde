#pragma once

#include "caixa/LinhaCaixa.h"
#include "Report.h"
#include "ReportDataSource.h"

#include <QObject>

class ReportLabel;

// The operator's cash report printed at the closing of a cash book (the front desk's and the
// restaurant's, which has no card fees): one line per row of the book that was
// closed (time, memo, sign, value, balance), openings and closings in bold black, entries
// in blue and exits in red; the closed balance, the card-fee total when there were fees,
// and the two signature lines.
class TfmRelCaixq : public QObject {
    Q_OBJECT
public:
    explicit TfmRelCaixq(const QList<LinhaCaixa> &linhas, QObject *parent = nullptr);

    // Fills the labels the opener sets: the operator, the balance text and the card fees.
    void preenche(const QString &login, const QString &saldoTexto, Money tarifaCartao);

    Report QuickRep1;
    ReportLabel *qrOperador;
    ReportLabel *QRLabel9;
    ReportLabel *QRLabel5;
    ReportLabel *lbTarifaCartao;

private:
    ReportTable linhas;
};
