#pragma once

#include "caixa/TfmRelCaixq.h"

#include <QString>

// The restaurant's cash report: the suite's cash-book layout over the rows of a book (those a
// closing moved, or the login's rows now), with the operator and the balance text the cash box
// gives it (no card-fee line).
class TfmRelCaixaq : public TfmRelCaixq {
    Q_OBJECT
public:
    TfmRelCaixaq(const QList<LinhaCaixa> &linhas, const QString &login, const QString &saldoTexto, QObject *parent = nullptr);
    TfmRelCaixaq(const QString &login, const QString &saldoTexto, QObject *parent = nullptr)
        : TfmRelCaixaq(Linhas(login), login, saldoTexto, parent) {}

    // The login's cash rows in time order.
    static QList<LinhaCaixa> Linhas(const QString &login);
};
