#pragma once

#include "DataSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

// Makes a registry's save and its deletion one transaction with the rows that belong to the
// row (an invoice and its payable, an expense and its payment). Each is the data set's one
// operation (DataSet::beforeWrite/afterWrite, beforeRemove/afterRemove): run again whole after a
// deadlock or lock wait. A save refused or rolled back leaves the row in its edit as typed, for the
// user to correct or save again; a deletion refused or rolled back deletes nothing and the row
// stays shown. A step that returns an error, or throws Abort after telling the user, rolls
// everything back; the data set's error handlers, then the shared failure box, tell the user.
// Install it after the registry's own events (checks, confirmation, rights): they run first,
// outside the transaction.
class TransacaoDoRegistro : public QObject {
public:
    // Which of the data set's operations run in the transaction.
    enum class Operacoes { GravacaoEExclusao, SoExclusao };
    TransacaoDoRegistro(DataSet *consulta, QObject *dono, Operacoes operacoes = Operacoes::GravacaoEExclusao);
    ~TransacaoDoRegistro() override;

    using Passo = std::function<DatabaseError(DataSet &)>;
    Passo antesDeGravar;  // before the row's insert or update
    // After the row's insert or update, before the commit: what follows the row as the table holds
    // it now (columns another workstation changed included, which the post does not rewrite).
    Passo depoisDeGravar;
    Passo antesDeExcluir;   // before the row's delete
    Passo depoisDeExcluir;  // after the row's delete, the row still current

private:
    DataSet::WriteStep executa(Passo TransacaoDoRegistro::*passo);

    QPointer<DataSet> m_consulta;
    bool m_gravacao;
};
