/*
 * Builds the bank registry on its own DataSet over the banco table, with the description typed in
 * upper case. The name is required when saving and, only while inserting, when leaving the box. A
 * new row puts the focus on the name.
 */
#include "cadastros/TfmBanco.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "inicio/ModuloDados.h"

#include <QLineEdit>

TfmBanco::TfmBanco(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Banco"), parent)
{
    setObjectName(QStringLiteral("fmBanco"));
    qyBanco = new DataSet(ModuloDados::atual()->database(), QStringLiteral("select * from banco"), this);
    edBanco = FieldBinding::newLineEdit(this, QStringLiteral("edBanco"), qyBanco, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    adicionaCampo(QStringLiteral("Banco"), edBanco);

    // The list given to the registry is ordered by description, unlike the SQL the DataSet was
    // created with.
    defineConsulta(qyBanco, QStringLiteral("select * from banco order by descricao"));
    defineLocalizar({QStringLiteral("idbanco:idbanco:N,descricao:Banco:S"), QStringLiteral("banco"), QStringLiteral("idbanco,descricao"),
                     QStringLiteral("idbanco"), QStringLiteral("select * from banco where idbanco = :pidbanco"), QStringLiteral("pidbanco")});
    const QString falta = QStringLiteral("Favor informar o nome do banco");
    exigeAoGravar(edBanco, QStringLiteral("descricao"), falta);
    // The exit check runs only in Insert state, so leaving the box on a saved row is not checked.
    exigeAoSair(edBanco, falta, [this] { return qyBanco->state() == DataSetState::Insert; });
    // Set directly on the query rather than through aposIncluir.
    qyBanco->afterInsert = [this](DataSet &) { edBanco->setFocus(); };
    abre();
}
