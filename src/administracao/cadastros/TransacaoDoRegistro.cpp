#include "cadastros/TransacaoDoRegistro.h"

#include "FailureBox.h"

namespace {
// What the registry's handler leaves to be told goes to the shared failure box, once.
DataSet::ErrorEvent contaNaCaixa(DataSet::ErrorEvent tratador)
{
    return [tratador = std::move(tratador)](DataSet &ds, const DatabaseError &erro, ErrorAction &acao) {
        if (tratador)
            tratador(ds, erro, acao);
        if (acao == ErrorAction::Fail)
            FailureBox::show(erro);
        acao = ErrorAction::Abort;
    };
}
} // namespace

TransacaoDoRegistro::TransacaoDoRegistro(DataSet *consulta, QObject *dono, Operacoes operacoes)
    : QObject(dono), m_consulta(consulta), m_gravacao(operacoes == Operacoes::GravacaoEExclusao)
{
    // The data set runs the row's write or delete between these steps as one operation, again
    // after a deadlock or lock wait.
    if (m_gravacao) {
        consulta->beforeWrite = executa(&TransacaoDoRegistro::antesDeGravar);
        consulta->afterWrite = executa(&TransacaoDoRegistro::depoisDeGravar);
        consulta->onPostError = contaNaCaixa(consulta->onPostError);
    }
    consulta->beforeRemove = executa(&TransacaoDoRegistro::antesDeExcluir);
    consulta->afterRemove = executa(&TransacaoDoRegistro::depoisDeExcluir);
    consulta->onDeleteError = contaNaCaixa(consulta->onDeleteError);
}

TransacaoDoRegistro::~TransacaoDoRegistro()
{
    // A data module's query outlives the window that saved through it.
    if (!m_consulta)
        return;
    if (m_gravacao) {
        m_consulta->beforeWrite = {};
        m_consulta->afterWrite = {};
    }
    m_consulta->beforeRemove = {};
    m_consulta->afterRemove = {};
}

DataSet::WriteStep TransacaoDoRegistro::executa(Passo TransacaoDoRegistro::*passo)
{
    return [this, passo](DataSet &ds) { return this->*passo ? (this->*passo)(ds) : DatabaseError(); };
}
