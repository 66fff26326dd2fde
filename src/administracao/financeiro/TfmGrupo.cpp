/*
 * Sets up the register of the groups on the grupo table, with one upper-cased description field, a
 * lookup by key or description, and a save that refuses an empty description; the constructor
 * configures all of this before abre() opens the query.
 */
#include "financeiro/TfmGrupo.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/ModuloDados.h"

#include <QLineEdit>

TfmGrupo::TfmGrupo(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Grupos"), parent)
{
    setObjectName(QStringLiteral("fmGrupo"));
    // The first listing is sorted by description, while the query given to defineConsulta below
    // has no order.
    qyGrupo = new DataSet(ModuloDados::atual()->database(), QStringLiteral("select * from grupo\norder by descricao"), this);
    qyGrupo->setObjectName(QStringLiteral("qyGrupo"));
    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qyGrupo, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);

    // After a deletion the list comes back in the order of the keys.
    defineConsulta(qyGrupo, QStringLiteral("select * from grupo"));
    defineLocalizar({QStringLiteral("idgrupo:idgrupo:N,descricao:Descrição:S"), QStringLiteral("grupo"), QStringLiteral("descricao"),
                     QStringLiteral("idgrupo"), QStringLiteral("select * from grupo where idgrupo = :pidgrupo"), QStringLiteral("pidgrupo")});
    exigeAoGravar(edDescricao, QStringLiteral("descricao"), QStringLiteral("É preciso informar a descrição!"));
    abre();
}

// Each new group starts with the cursor on its only field.
void TfmGrupo::aposIncluir(DataSet &) { edDescricao->setFocus(); }
