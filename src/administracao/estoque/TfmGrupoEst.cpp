/*
 * Edits the stock groups: one description per group, kept in upper case and listed by description.
 * Saving refuses an empty description, and after a new row is added the cursor goes to the
 * description.
 */
#include "estoque/TfmGrupoEst.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/ModuloDados.h"

#include <QLineEdit>

TfmGrupoEst::TfmGrupoEst(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Grupo de estoque"), parent)
{
    setObjectName(QStringLiteral("fmGrupoEst"));
    const QString lista = QStringLiteral("select * from grupoestoque order by descricao");
    qyGrupoEst = new DataSet(ModuloDados::atual()->database(), lista, this);
    // Case::Upper makes the bound edit keep the description in upper case.
    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qyGrupoEst, QStringLiteral("descricao"),
                                            FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);

    defineConsulta(qyGrupoEst, lista);
    defineLocalizar({QStringLiteral("idgrupoestoque:idgrupoestoque:N,descricao:Descrição:S"), QStringLiteral("grupoestoque"),
                     QStringLiteral("descricao"), QStringLiteral("idgrupoestoque"),
                     QStringLiteral("select * from grupoestoque where idgrupoestoque = :pidgrupoestoque"),
                     QStringLiteral("pidgrupoestoque")});
    // If the description is empty, saving stops with this message and the focus goes to
    // edDescricao.
    exigeAoGravar(edDescricao, QStringLiteral("descricao"), QStringLiteral("É preciso informar a descrição!"));
    abre();
}

void TfmGrupoEst::aposIncluir(DataSet &) { edDescricao->setFocus(); }
