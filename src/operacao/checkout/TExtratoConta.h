#pragma once

#include "checkout/ExtratoConta.h"
#include "Report.h"
#include "ReportDataSource.h"

#include <QObject>

// The account statement as a report: the guest, the check-out window's figures in their
// sections, and one detail band per consumption line (with its point of sale when asked).
class TExtratoConta : public QObject {
    Q_OBJECT
public:
    TExtratoConta(const ExtratoConta::Hospede &hospede, const ExtratoConta::Figuras &figuras,
                  const QVector<ExtratoConta::LinhaConsumo> &consumo, bool imprimePV, QObject *parent = nullptr);

    Report QuickRep1;

private:
    ReportTable qyConsumo;
};

// The stay's telephone calls as a report, with their total.
class TExtratoDeLigacoes : public QObject {
    Q_OBJECT
public:
    // Reads the calls of the stay.
    explicit TExtratoDeLigacoes(int cntHospedagem, QObject *parent = nullptr);
    bool temLigacoes() const { return ZConsulta.rowCount() > 0; }

    Report QuickRep1;

    // "&Ligações": the call statement in preview; nothing at all without calls.
    static void BtLigacoesClick(int cntHospedagem, QWidget *pai);

private:
    ReportTable ZConsulta;
};
