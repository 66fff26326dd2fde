/*
 * Edits suppliers on their own qyFornecedor, with upper-case text boxes, a lower-case e-mail box
 * and a read-only registration date set to today on each insert. The razão social is checked on
 * leaving its box while editing, and again before saving, where an empty name is refused only if
 * other suppliers exist. Choosing a city posts the row at once, and closing the form deletes every
 * supplier whose razao is null.
 */
#include "cadastros/TfmFornecedores.h"

#include "Clock.h"
#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"
#include "TextWidth.h"

#include <QLineEdit>

TfmFornecedores::TfmFornecedores(QWidget *parent) : TfmCadastroComCidade(QStringLiteral("Fornecedores"), parent)
{
    setObjectName(QStringLiteral("fmFornecedores"));
    const QString lista = QStringLiteral("select * from fornecedor");
    qyFornecedor = new DataSet(ModuloDados::atual()->database(), lista, this);
    defineConsulta(qyFornecedor, lista);
    abre();

    // The boxes default to upper case; only the e-mail box passes Lower.
    auto caixa = [this](const char *nome, const QString &campo, FieldBinding::Case caixaAlta = FieldBinding::Case::Upper) {
        return FieldBinding::newLineEdit(this, QString::fromLatin1(nome), qyFornecedor, campo, caixaAlta);
    };
    edRazao = caixa("edRazao", QStringLiteral("razao"));
    edDocumento = caixa("edDocumento", QStringLiteral("documento"));
    edEndereco = caixa("edEndereco", QStringLiteral("endereco"));
    edBairro = caixa("edBairro", QStringLiteral("bairro"));
    edCEP = caixa("edCEP", QStringLiteral("cep"));
    edFone = caixa("edFone", QStringLiteral("fone"));
    edFax = caixa("edFax", QStringLiteral("fax"));
    edEmail = caixa("edEmail", QStringLiteral("email"), FieldBinding::Case::Lower);
    edDataCadastro = FieldBinding::newLineEdit(this, QStringLiteral("edDataCadastro"), qyFornecedor, QStringLiteral("datacadastro"));
    edDataCadastro->setEnabled(false);
    // The short boxes share one width, that of a phone pattern, whatever each one holds.
    for (QLineEdit *curta : {edCEP, edFone, edFax, edDataCadastro})
        fitWidthTo(curta, QStringLiteral("(00) 00000-00000"));

    adicionaCampo(QStringLiteral("Razão"), edRazao);
    adicionaCampo(QStringLiteral("CNPJ/CPF"), edDocumento);
    adicionaCampo(QStringLiteral("Endereço"), edEndereco);
    adicionaCampo(QStringLiteral("Bairro"), edBairro);
    adicionaCidade(edCEP);
    adicionaCampo(QStringLiteral("CEP"), edCEP);
    adicionaCampo(QStringLiteral("Fone"), edFone);
    adicionaCampo(QStringLiteral("Fax"), edFax);
    adicionaCampo(QStringLiteral("E-mail"), edEmail);
    adicionaCampo(QStringLiteral("Cadastro"), edDataCadastro);

    defineLocalizar({QStringLiteral("idfornecedor:idfornecedor:N,razao:Razão Social:S"), QStringLiteral("fornecedor"),
                     QStringLiteral("razao"), QStringLiteral("idfornecedor"),
                     QStringLiteral("select * from fornecedor where idfornecedor = :pidfornecedor"),
                     QStringLiteral("pidfornecedor")});
    // The leave check applies only while qyFornecedor->isEditing() holds, so moving past an empty
    // name while browsing raises nothing.
    exigeAoSair(edRazao, QStringLiteral("Favor informar a razão social!"), [this] { return qyFornecedor->isEditing(); });
}

void TfmFornecedores::antesDeGravar(DataSet &ds)
{
    if (!edRazao->text().trimmed().isEmpty())
        return;
    Messages::warning(QStringLiteral("Favor informar a razão social!"));
    // The first supplier of an empty list is saved even so (and purged on closing).
    const int outrasLinhas = ds.recordCount() - (ds.state() == DataSetState::Insert ? 1 : 0);
    if (outrasLinhas > 0)
        recusaGravacao(edRazao);
}

void TfmFornecedores::aposIncluir(DataSet &ds)
{
    ds.field(QStringLiteral("datacadastro")).setValue(Clock::today());
    edRazao->setFocus();
}

// Picking a city posts the supplier straight away, with whatever the other boxes hold at that
// moment.
void TfmFornecedores::cidadeEscolhida(DataSet &ds) { ds.post(); }

void TfmFornecedores::aoFechar()
{
    SqlQuery(ModuloDados::atual()->database(), QStringLiteral("delete from fornecedor where razao is null")).execOrReport();
}
