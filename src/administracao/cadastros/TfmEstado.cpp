/*
 * Edits states on the data module's shared qyEstado, whose rows also feed TfmCidade's UF list,
 * with the country picked from a combo box over qyPais. Name and code are kept in upper case, and
 * the search reloads a state by idestado.
 */
#include "cadastros/TfmEstado.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"
#include "TextWidth.h"

#include <QComboBox>
#include <QLineEdit>

TfmEstado::TfmEstado(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Estado"), parent)
{
    setObjectName(QStringLiteral("fmEstado"));
    defineConsulta(dmzDados->qyEstado, QStringLiteral("select * from estado"),
                   Opcoes{.instalaTratadores = false, .eventosDeExclusao = false});
    abre();

    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), dmzDados->qyEstado, QStringLiteral("nome"), FieldBinding::Case::Upper);
    // idestado is typed by the user, not generated. It is the key that the search reload and
    // TfmCidade's UF list go by.
    DBEdit2 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit2"), dmzDados->qyEstado, QStringLiteral("idestado"), FieldBinding::Case::Upper);
    // Four wide letters set the code box's width; TfmPais uses five for its code.
    fitWidthTo(DBEdit2, QStringLiteral("WWWW"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumContentsLength(20);
    ligaLista(DBLookupComboBox1, dmzDados->qyPais, QStringLiteral("nome"), QStringLiteral("idpais"), QStringLiteral("idpais"));
    adicionaCampo(QStringLiteral("Estado"), DBEdit1);
    adicionaCampo(QStringLiteral("Sigla"), DBEdit2);
    adicionaCampo(QStringLiteral("País"), DBLookupComboBox1);

    defineLocalizar({QStringLiteral("nome:Estado:S,idestado:Sigla:S,idpais:País:S"), QStringLiteral("estado"),
                     QStringLiteral("nome,idestado,idpais"), QStringLiteral("idestado"),
                     QStringLiteral("select * from estado where idestado = :pidestado"), QStringLiteral("pidestado")});
}

void TfmEstado::aposIncluir(DataSet &) { DBEdit1->setFocus(); }
