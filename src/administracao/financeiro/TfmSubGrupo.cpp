/*
 * Registration form for subgroups, each tied to a group. The form edits the subgroup table through
 * qySubGrupo, while a read-only qyGrupo fills the group combo box. Saving is refused without a
 * group. Leaving while an edited row still has no group brings up a warning.
 */
#include "financeiro/TfmSubGrupo.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/ModuloDados.h"

#include <QComboBox>
#include <QLineEdit>

TfmSubGrupo::TfmSubGrupo(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Subgrupos"), parent)
{
    setObjectName(QStringLiteral("fmSubGrupo"));
    QSqlDatabase db = ModuloDados::atual()->database();
    // Both data sets are children of the form, so they are destroyed with it.
    qySubGrupo = new DataSet(db, QStringLiteral("select * from subgrupo"), this);
    qySubGrupo->setObjectName(QStringLiteral("qySubGrupo"));
    qyGrupo = new DataSet(db, QStringLiteral("select * from grupo"), this);
    qyGrupo->setObjectName(QStringLiteral("qyGrupo"));
    qyGrupo->setReadOnly(true);
    // The description is bound to the "descricao" field and forced to upper case as it is typed.
    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qySubGrupo, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);
    edGrupo = new QComboBox(this);
    edGrupo->setObjectName(QStringLiteral("edGrupo"));
    adicionaCampo(QStringLiteral("Grupo"), edGrupo);

    defineConsulta(qySubGrupo, QStringLiteral("select * from subgrupo order by descricao"));
    adicionaConsulta(qyGrupo);
    // The combo box lists the groups by description and is bound through the "idgrupo" fields.
    ligaLista(edGrupo, qyGrupo, QStringLiteral("descricao"), QStringLiteral("idgrupo"), QStringLiteral("idgrupo"));
    defineLocalizar({QStringLiteral("idsubgrupo:idsubgrupo:N,descricao:Descrição:S"), QStringLiteral("subgrupo"), QStringLiteral("descricao"),
                     QStringLiteral("idsubgrupo"), QStringLiteral("select * from subgrupo where idsubgrupo = :pidsubgrupo"),
                     QStringLiteral("pidsubgrupo")});
    exigeAoGravar(edGrupo, QStringLiteral("idgrupo"), QStringLiteral("Informar o grupo!"));
    // The check applies only while the subgroup is being edited and its idgrupo is still null. A
    // browsed row never triggers it.
    verificaAoSair(edGrupo, QStringLiteral("Favor informar o grupo!"),
                   [this] { return qySubGrupo->isEditing() && qySubGrupo->field(QStringLiteral("idgrupo")).isNull(); });
    abre();
}

// After a new subgroup is inserted, the cursor goes to the description so typing can start at
// once.
void TfmSubGrupo::aposIncluir(DataSet &) { edDescricao->setFocus(); }
