/*
 * Edits restaurant tables on their own qyMesa, ordered by name. There are upper-case boxes for the
 * description and the code, and a disabled radio group that shows situacao as O or D. New tables
 * start as "D". The search moves the cursor within the open list instead of reloading it. The
 * description is required on save and on leaving either box.
 */
#include "cadastros/TfmMesas.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/ModuloDados.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

TfmMesas::TfmMesas(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Mesas"), parent)
{
    setObjectName(QStringLiteral("fmMesas"));
    const QString lista = QStringLiteral("select * from mesa order by nome");
    qyMesa = new DataSet(ModuloDados::atual()->database(), lista, this);
    defineConsulta(qyMesa, lista);
    abre();

    edMesa = FieldBinding::newLineEdit(this, QStringLiteral("edMesa"), qyMesa, QStringLiteral("nome"), FieldBinding::Case::Upper);
    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), qyMesa, QStringLiteral("codbarras"), FieldBinding::Case::Upper);

    rgSituacao = new QGroupBox(QStringLiteral("Situação"), this);
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    situacoes = new QButtonGroup(rgSituacao);
    auto *linha = new QHBoxLayout(rgSituacao);
    // Ids count from 0 in button order and match the values by position: Ocupada is 0 and "O",
    // Desocupada is 1 and "D".
    int id = 0;
    for (const QString &texto : {QStringLiteral("Ocupada"), QStringLiteral("Desocupada")}) {
        auto *opcao = new QRadioButton(texto, rgSituacao);
        situacoes->addButton(opcao, id++);
        linha->addWidget(opcao);
    }
    linha->addStretch();
    FieldBinding::radioGroup(situacoes, qyMesa, QStringLiteral("situacao"), {QStringLiteral("O"), QStringLiteral("D")});
    rgSituacao->setEnabled(false);

    adicionaCampo(QStringLiteral("Descrição"), edMesa);
    adicionaCampo(QStringLiteral("Codigo"), DBEdit1);
    adicionaLinha(rgSituacao);

    // The list stays whole: the restaurant's tables are few, the cursor just moves to the one found.
    Localizar localizar{QStringLiteral("idmesa:idmesa:N,nome:Nome:S,situacao:Situação:S"), QStringLiteral("mesa"),
                        QStringLiteral("nome"), QStringLiteral("idmesa")};
    // Only four fields are given, with no reload select or parameter, because the table found is
    // reached by moving within the list.
    localizar.posicionaNaLista = true;
    defineLocalizar(localizar);
    const QString falta = QStringLiteral("Favor informar a descrição da mesa!");
    exigeAoGravar(edMesa, QStringLiteral("nome"), falta);
    exigeAoSair(edMesa, falta);
    exigeAoSair(DBEdit1, falta, {}, edMesa);
}

void TfmMesas::aposIncluir(DataSet &ds)
{
    ds.field(QStringLiteral("situacao")).setValue(QStringLiteral("D"));
    edMesa->setFocus();
}
