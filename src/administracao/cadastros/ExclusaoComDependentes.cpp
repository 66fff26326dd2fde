/*
 * Chains the registry's refusal check after whatever beforeDelete the query already had. The
 * deletion of dependant rows is handed to a TransacaoDoRegistro limited to deletion. Dependants
 * are deleted in the order they were added.
 */
#include "cadastros/ExclusaoComDependentes.h"

#include "DataSet.h"
#include "Sql.h"
#include "cadastros/TransacaoDoRegistro.h"

ExclusaoComDependentes::ExclusaoComDependentes(DataSet *consulta, QObject *dono) : QObject(dono)
{
    // The earlier handler is captured and run first, so the registry's confirmation and rights
    // checks come before recusa.
    auto antes = consulta->beforeDelete;
    consulta->beforeDelete = [this, antes](DataSet &ds) {
        if (antes)
            antes(ds);
        if (recusa)
            recusa(ds);
    };
    auto *transacao = new TransacaoDoRegistro(consulta, this, TransacaoDoRegistro::Operacoes::SoExclusao);
    transacao->antesDeExcluir = [this](DataSet &ds) { return excluiDependentes(ds); };
}

void ExclusaoComDependentes::adiciona(Dependentes dependentes) { m_dependentes.push_back(std::move(dependentes)); }

DatabaseError ExclusaoComDependentes::excluiDependentes(DataSet &ds)
{
    for (const Dependentes &d : m_dependentes) {
        // An entry without quando always runs; one whose quando returns false is skipped.
        if (d.quando && !d.quando())
            continue;
        SqlQuery exclusao(ds.database(), d.sqlExclusao);
        exclusao.bind(d.parametro, ds.field(d.campoChave).asString());
        // The first failure stops the loop and returns its error, and later dependants are not
        // tried; an empty error means every statement ran.
        if (!exclusao.exec())
            return exclusao.error();
    }
    return {};
}
