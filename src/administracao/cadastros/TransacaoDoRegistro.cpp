#include "cadastros/TransacaoDoRegistro.h"

#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "Sql.h"

TransacaoDoRegistro::TransacaoDoRegistro(DataSet *consulta, QObject *dono, Operacoes operacoes) : QObject(dono)
{
    if (operacoes == Operacoes::GravacaoEExclusao)
        envolveGravacao(consulta);
    consulta->beforeDelete = [this, antes = consulta->beforeDelete](DataSet &ds) {
        if (antes)
            antes(ds);
        inicia(ds, antesDeExcluir);
    };
    consulta->afterDelete = [this, depois = consulta->afterDelete](DataSet &ds) {
        if (!conclui(ds, depoisDeExcluir))
            return;
        if (confirma(ds) && depois)
            depois(ds);
    };
    consulta->onDeleteError = [this, tratador = consulta->onDeleteError](DataSet &ds, const DatabaseError &erro,
                                                                          ErrorAction &acao) {
        m_transacao.reset();
        if (tratador)
            tratador(ds, erro, acao);
    };
}

TransacaoDoRegistro::~TransacaoDoRegistro()
{
    // A data module's query outlives the window that saved through it.
    if (m_gravacao) {
        m_gravacao->beforeWrite = {};
        m_gravacao->afterWrite = {};
    }
}

void TransacaoDoRegistro::envolveGravacao(DataSet *consulta)
{
    // The data set runs the row's write between these steps as one operation, again after a
    // deadlock, and keeps the row as typed when it is rolled back.
    consulta->beforeWrite = [this](DataSet &ds) { return antesDeGravar ? antesDeGravar(ds) : DatabaseError(); };
    consulta->afterWrite = [this](DataSet &ds) { return depoisDeGravar ? depoisDeGravar(ds) : DatabaseError(); };
    consulta->onPostError = [tratador = consulta->onPostError](DataSet &ds, const DatabaseError &erro, ErrorAction &acao) {
        if (tratador)
            tratador(ds, erro, acao);
        if (acao == ErrorAction::Fail)
            FailureBox::show(erro);
        acao = ErrorAction::Abort;
    };
    m_gravacao = consulta;
}

void TransacaoDoRegistro::inicia(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo)
{
    m_transacao = std::make_unique<Transaction>(ds.database());
    DatabaseError erro = m_transacao->error();
    if (m_transacao->isActive() && passo) {
        try {
            erro = passo(ds);
        } catch (const Abort &) {
            m_transacao.reset();
            throw;
        }
    }
    if (erro.isValid()) {
        m_transacao.reset();
        reporta(ds, erro);
        throw Abort();
    }
}

bool TransacaoDoRegistro::conclui(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo)
{
    if (!m_transacao || !passo)
        return true;
    DatabaseError erro;
    bool recusou = false;
    try {
        erro = passo(ds);
    } catch (const Abort &) {
        recusou = true;
    }
    if (!recusou && !erro.isValid())
        return true;
    m_transacao.reset();
    if (erro.isValid())
        reporta(ds, erro);
    ds.refresh();  // the list shows the row as the table still holds it
    return false;
}

bool TransacaoDoRegistro::confirma(DataSet &ds)
{
    if (!m_transacao)
        return true;
    const bool confirmou = m_transacao->commit();
    const DatabaseError erro = m_transacao->error();
    m_transacao.reset();
    if (confirmou)
        return true;
    // Nothing was written after all: the list shows the table as it is.
    reporta(ds, erro);
    ds.refresh();
    return false;
}

void TransacaoDoRegistro::reporta(DataSet &ds, const DatabaseError &erro)
{
    const DataSet::ErrorEvent &tratador = ds.onDeleteError;
    ErrorAction acao = ErrorAction::Fail;
    if (tratador) {
        try {
            tratador(ds, erro, acao);
        } catch (const Abort &) {
            acao = ErrorAction::Abort;
        }
    }
    if (acao == ErrorAction::Fail)
        FailureBox::show(erro);
}
