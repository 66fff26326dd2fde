#include "cadastros/ExclusaoComDependentes.h"

#include "DataSet.h"
#include "Messages.h"
#include "Sql.h"

ExclusaoComDependentes::ExclusaoComDependentes(DataSet *consulta, QObject *dono) : QObject(dono)
{
    auto antes = consulta->beforeDelete;
    consulta->beforeDelete = [this, antes](DataSet &ds) {
        if (antes)
            antes(ds);
        if (recusa)
            recusa(ds);
        iniciaTransacao(ds);
    };
    auto depois = consulta->afterDelete;
    consulta->afterDelete = [this, depois](DataSet &ds) {
        if (confirmaTransacao(ds) && depois)
            depois(ds);
    };
    auto tratador = consulta->onDeleteError;
    consulta->onDeleteError = [this, tratador](DataSet &ds, const DatabaseError &erro, ErrorAction &acao) {
        // The dependants come back before the user reads why the row stays.
        m_transacao.reset();
        if (tratador)
            tratador(ds, erro, acao);
    };
}

ExclusaoComDependentes::~ExclusaoComDependentes() = default;

void ExclusaoComDependentes::adiciona(Dependentes dependentes) { m_dependentes.push_back(std::move(dependentes)); }

void ExclusaoComDependentes::iniciaTransacao(DataSet &ds)
{
    m_transacao = std::make_unique<Transaction>(ds.database());
    if (!m_transacao->isActive()) {
        const DatabaseError erro = m_transacao->error();
        m_transacao.reset();
        reporta(ds, erro);
        throw Abort();
    }
    for (const Dependentes &d : m_dependentes) {
        if (d.quando && !d.quando())
            continue;
        SqlQuery exclusao(ds.database(), d.sqlExclusao);
        exclusao.bind(d.parametro, ds.field(d.campoChave).asString());
        if (!exclusao.exec()) {
            const DatabaseError erro = exclusao.error();
            m_transacao.reset();
            reporta(ds, erro);
            throw Abort();
        }
    }
}

bool ExclusaoComDependentes::confirmaTransacao(DataSet &ds)
{
    if (!m_transacao)
        return true;
    const bool confirmou = m_transacao->commit();
    const DatabaseError erro = m_transacao->error();
    m_transacao.reset();
    if (confirmou)
        return true;
    // Nothing was deleted after all: the row comes back to the list.
    reporta(ds, erro);
    ds.refresh();
    return false;
}

void ExclusaoComDependentes::reporta(DataSet &ds, const DatabaseError &erro)
{
    ErrorAction acao = ErrorAction::Fail;
    if (ds.onDeleteError) {
        try {
            ds.onDeleteError(ds, erro, acao);
        } catch (const Abort &) {
            acao = ErrorAction::Abort;
        }
    }
    if (acao == ErrorAction::Fail)
        Messages::error(DataSet::errorText(erro));
}
