/*
 * Edits countries on the data module's shared qyPais, which also feeds the country lists of
 * TfmEstado and TfmCidade. Name and code are kept in upper case, and the search reloads a country
 * by idpais.
 */
#include "cadastros/TfmPais.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"
#include "TextWidth.h"

#include <QLineEdit>

TfmPais::TfmPais(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("País"), parent)
{
    setObjectName(QStringLiteral("fmPais"));
    defineConsulta(dmzDados->qyPais, QStringLiteral("select * from pais"),
                   Opcoes{.instalaTratadores = false, .eventosDeExclusao = false});
    abre();

    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), dmzDados->qyPais, QStringLiteral("nome"), FieldBinding::Case::Upper);
    // idpais is typed, not generated, and it is the key the other forms' country lists go by.
    DBEdit2 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit2"), dmzDados->qyPais, QStringLiteral("idpais"), FieldBinding::Case::Upper);
    // Five wide letters set the width, one more than the state code box.
    fitWidthTo(DBEdit2, QStringLiteral("WWWWW"));
    adicionaCampo(QStringLiteral("País"), DBEdit1);
    adicionaCampo(QStringLiteral("Sigla"), DBEdit2);

    defineLocalizar({QStringLiteral("nome:País:S,idpais:Sigla:S"), QStringLiteral("pais"), QStringLiteral("nome,idpais"),
                     QStringLiteral("idpais"), QStringLiteral("select * from pais where idpais = :pidpais"),
                     QStringLiteral("pidpais")});
}

void TfmPais::aposIncluir(DataSet &) { DBEdit1->setFocus(); }
