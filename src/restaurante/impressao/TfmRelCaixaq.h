#pragma once

#include "caixa/TfmRelCaixq.h"

#include <QString>

// The restaurant's cash report: the suite's cash-book layout over the login's rows in time
// order, with the operator and the balance text the cash box gives it (no card-fee line).
class TfmRelCaixaq : public TfmRelCaixq {
    Q_OBJECT
public:
    TfmRelCaixaq(const QString &login, const QString &saldoTexto, QObject *parent = nullptr);

    // The login's cash rows in time order.
    static QList<LinhaCaixa> Linhas(const QString &login);
};
