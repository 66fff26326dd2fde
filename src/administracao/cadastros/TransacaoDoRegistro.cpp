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
        inicia(ds, antesDeExcluir, false);
    };
    consulta->afterDelete = [this, depois = consulta->afterDelete](DataSet &ds) {
        if (!conclui(ds, depoisDeExcluir, false))
            return;
        if (confirma(ds, false) && depois)
            depois(ds);
    };
    consulta->onDeleteError = [this, tratador = consulta->onDeleteError](DataSet &ds, const DatabaseError &erro,
                                                                          ErrorAction &acao) {
        m_transacao.reset();
        if (tratador)
            tratador(ds, erro, acao);
    };
}

TransacaoDoRegistro::~TransacaoDoRegistro() = default;

void TransacaoDoRegistro::envolveGravacao(DataSet *consulta)
{
    consulta->beforePost = [this, antes = consulta->beforePost](DataSet &ds) {
        if (antes)
            antes(ds);
        inicia(ds, antesDeGravar, true);
    };
    consulta->afterPost = [this, depois = consulta->afterPost](DataSet &ds) {
        if (!conclui(ds, depoisDeGravar, true))
            return;
        if (confirma(ds, true) && depois)
            depois(ds);
    };
    consulta->onPostError = [this, tratador = consulta->onPostError](DataSet &ds, const DatabaseError &erro,
                                                                      ErrorAction &acao) {
        m_transacao.reset();  // rolled back before the user reads why
        if (tratador)
            tratador(ds, erro, acao);
    };
}

void TransacaoDoRegistro::inicia(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo, bool gravando)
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
        reporta(ds, erro, gravando);
        throw Abort();
    }
}

bool TransacaoDoRegistro::conclui(DataSet &ds, const std::function<DatabaseError(DataSet &)> &passo, bool gravando)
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
        reporta(ds, erro, gravando);
    ds.refresh();  // the list shows the row as the table still holds it
    return false;
}

bool TransacaoDoRegistro::confirma(DataSet &ds, bool gravando)
{
    if (!m_transacao)
        return true;
    const bool confirmou = m_transacao->commit();
    const DatabaseError erro = m_transacao->error();
    m_transacao.reset();
    if (confirmou)
        return true;
    // Nothing was written after all: the list shows the table as it is.
    reporta(ds, erro, gravando);
    ds.refresh();
    return false;
}

void TransacaoDoRegistro::reporta(DataSet &ds, const DatabaseError &erro, bool gravando)
{
    const DataSet::ErrorEvent &tratador = gravando ? ds.onPostError : ds.onDeleteError;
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
