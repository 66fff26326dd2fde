#pragma once

#include <QObject>
#include <functional>
#include <memory>

class DataSet;
class Transaction;
struct DatabaseError;

// Makes a registry's save and its deletion one transaction with the rows that belong to the
// row (an invoice and its payable): the hooks below run inside it, around the data set's own
// insert, update or delete, and it commits only when all of them succeeded. A hook that
// returns an error, or throws Abort after telling the user, rolls everything back; the data
// set's error handlers tell the user about database errors, and the row stays as it was.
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

    // Tells the user through the data set's post or delete error handler, or the shared error box.
    static void reporta(DataSet &ds, const DatabaseError &erro, bool gravando);

private:
    void envolveGravacao(DataSet *consulta);
    void inicia(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo, bool gravando);
    // Runs the step that follows the row's write; on its error or refusal rolls back.
    bool conclui(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo, bool gravando);
    bool confirma(DataSet &ds, bool gravando);

    std::unique_ptr<Transaction> m_transacao;
};
