/*
 * Registry form for countries. It edits the data module's shared pais query: the name and a short
 * code, both in upper case, with a search over either.
 */
#include "TfmPais.h"

#include "FieldBinding.h"
#include "TdmzDados.h"

#include <QLineEdit>

TfmPais::TfmPais(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("País"), parent)
{
    setObjectName(QStringLiteral("fmPais"));
    // Standard handlers and delete events stay off here, since qyPais already received its insert
    // and delete rules from the data module.
    defineConsulta(dmzDados->qyPais, QStringLiteral("select * from pais"),
                   Opcoes{.instalaTratadores = false, .eventosDeExclusao = false});
    abre();

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    FieldBinding::lineEdit(DBEdit1, dmzDados->qyPais, QStringLiteral("nome"), FieldBinding::Case::Upper);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // The code box is sized for five wide letters plus 16 pixels.
    DBEdit2->setMaximumWidth(DBEdit2->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 16);
    FieldBinding::lineEdit(DBEdit2, dmzDados->qyPais, QStringLiteral("idpais"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("País"), DBEdit1);
    adicionaCampo(QStringLiteral("Sigla"), DBEdit2);

    defineLocalizar({QStringLiteral("nome:País:S,idpais:Sigla:S"), QStringLiteral("pais"), QStringLiteral("nome,idpais"),
                     QStringLiteral("idpais"), QStringLiteral("select * from pais where idpais = :pidpais"),
                     QStringLiteral("pidpais")});
}

// A new country starts at its name box.
void TfmPais::aposIncluir(DataSet &) { DBEdit1->setFocus(); }
