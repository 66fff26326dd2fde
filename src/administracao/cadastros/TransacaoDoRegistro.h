#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class DataSet;
class Transaction;
struct DatabaseError;

// Makes a registry's save and its deletion one transaction with the rows that belong to the
// row (an invoice and its payable, an expense and its payment). The save is the data set's one
// operation (DataSet::beforeWrite/afterWrite): run again whole after a deadlock or lock wait, and
// when it is refused or rolled back the row stays in its edit as typed, for the user to correct or
// save again. The deletion's hooks run inside a transaction around the data set's delete, which
// commits only when all of them succeeded. A hook that returns an error, or throws Abort after
// telling the user, rolls everything back; the data set's error handlers (or the shared error
// box) tell the user about database errors.
// Install it after the registry's own events (checks, confirmation, rights): it runs them first.
class TransacaoDoRegistro : public QObject {
public:
    // Which of the data set's operations run in the transaction.
    enum class Operacoes { GravacaoEExclusao, SoExclusao };
    TransacaoDoRegistro(DataSet *consulta, QObject *dono, Operacoes operacoes = Operacoes::GravacaoEExclusao);
    ~TransacaoDoRegistro() override;

    std::function<DatabaseError(DataSet &)> antesDeGravar;    // before the row's insert or update
    // After the row's insert or update, before the commit: what follows the row as the table holds
    // it now (columns another workstation changed included, which the post does not rewrite).
    std::function<DatabaseError(DataSet &)> depoisDeGravar;
    std::function<DatabaseError(DataSet &)> antesDeExcluir;   // before the row's delete
    std::function<DatabaseError(DataSet &)> depoisDeExcluir;  // after the row's delete

    // Tells the user through the data set's delete error handler, or the shared error box.
    static void reporta(DataSet &ds, const DatabaseError &erro);

private:
    void envolveGravacao(DataSet *consulta);
    void inicia(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo);
    // Runs the step that follows the row's delete; on its error or refusal rolls back.
    bool conclui(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo);
    bool confirma(DataSet &ds);

    std::unique_ptr<Transaction> m_transacao;  // of a deletion
    QPointer<DataSet> m_gravacao;
};
