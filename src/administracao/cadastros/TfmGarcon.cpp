/*
 * Edits waiters on their own qyGarcon, ordered by name. Text boxes keep what is typed, except the
 * name, which is upper case. CEP and phones use masked boxes, and the admission has a date box.
 * The name is required on save and on leaving its box. The admission is checked on leaving and by
 * the date binding's own warning. A missing city only warns before saving, and a cancel reopens
 * the query on the full list.
 */
#include "cadastros/TfmGarcon.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "MaskedFieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "TextWidth.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
const QString sqlLista = QStringLiteral("select * from garcon order by nome");
const QString admissaoInvalidaTexto = QStringLiteral("Data de admissão inválida");
}

TfmGarcon::TfmGarcon(QWidget *parent) : TfmCadastroComCidade(QStringLiteral("Garçons"), parent)
{
    setObjectName(QStringLiteral("fmGarcon"));
    qyGarcon = new DataSet(ModuloDados::atual()->database(), sqlLista, this);
    defineConsulta(qyGarcon, sqlLista);
    abre();

    // Unlike the supplier form, these boxes default to AsTyped; only the name passes Upper.
    auto caixa = [this](const char *nome, const QString &campo, FieldBinding::Case caixaAlta = FieldBinding::Case::AsTyped) {
        return FieldBinding::newLineEdit(this, QString::fromLatin1(nome), qyGarcon, campo, caixaAlta);
    };
    edNome = caixa("edNome", QStringLiteral("nome"), FieldBinding::Case::Upper);
    edDocumento = caixa("edDocumento", QStringLiteral("documento"));
    edEndereco = caixa("edEndereco", QStringLiteral("endereco"));
    edBairro = caixa("edBairro", QStringLiteral("bairro"));
    auto mascarada = [this](const char *nome, const QString &campo, const QString &mascara) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        MaskedFieldBinding::bind(edit, qyGarcon, campo, mascara);
        return edit;
    };
    // In a Qt input mask, 0 needs a digit, 9 allows one, and the character after ; is the blank.
    // So a CEP needs five digits, and its last three are optional.
    edCep = mascarada("edCep", QStringLiteral("cep"), QStringLiteral("00000-999;_"));
    // The landline mask requires eight digits after an optional two-digit area code.
    edFone = mascarada("edFone", QStringLiteral("fone"), QStringLiteral("(99) 0000-0000;_"));
    // Mobile numbers have had nine digits for years.
    edCelular = mascarada("edCelular", QStringLiteral("celular"), QStringLiteral("(99) 00000-0000;_"));
    edOBS = caixa("edOBS", QStringLiteral("observacao"));
    edAdmissao = new QLineEdit(this);
    edAdmissao->setObjectName(QStringLiteral("edAdmissao"));
    // A date half typed is not saved as if nothing had been typed.
    FieldBinding::dateEdit(edAdmissao, qyGarcon, QStringLiteral("admissao"),
                           [] { Messages::warning(admissaoInvalidaTexto); });
    for (QLineEdit *curta : {edCep, edFone, edCelular, edAdmissao})
        fitWidthTo(curta, QStringLiteral("(00) 00000-00000"));

    adicionaCampo(QStringLiteral("Nome"), edNome);
    adicionaCampo(QStringLiteral("Documento"), edDocumento);
    adicionaCampo(QStringLiteral("Endereço"), edEndereco);
    adicionaCampo(QStringLiteral("Bairro"), edBairro);
    adicionaCidade(edCep);
    adicionaCampo(QStringLiteral("CEP"), edCep);
    adicionaCampo(QStringLiteral("Fone"), edFone);
    adicionaCampo(QStringLiteral("Celular"), edCelular);
    adicionaCampo(QStringLiteral("Admissão"), edAdmissao);
    adicionaCampo(QStringLiteral("Observação"), edOBS);

    defineLocalizar({QStringLiteral("idgarcon:idgarcon:N,nome:Nome:S"), QStringLiteral("garcon"), QStringLiteral("nome"),
                     QStringLiteral("idgarcon"), QStringLiteral("select * from garcon where idgarcon = :pidgarcon"),
                     QStringLiteral("pidgarcon")});
    const QString falta = QStringLiteral("Favor informar o nome do garçon!");
    exigeAoGravar(edNome, QStringLiteral("nome"), falta);
    exigeAoSair(edNome, falta);
    // On leaving, the admission box is read again through admissaoInvalida and gets the same
    // message the date binding shows.
    verificaAoSair(edAdmissao, admissaoInvalidaTexto, [this] { return admissaoInvalida(); });
    // A cancel brings the whole list back, after "&Localizar" as well.
    qyGarcon->afterCancel = [](DataSet &ds) {
        // Assigning afterCancel replaces any handler set before, unlike the chained beforeDelete
        // in the payment form. Calling setSql between close and open puts back the unfiltered,
        // ordered select.
        ds.close();
        ds.setSql(sqlLista);
        ds.open();
    };
}

// Invalid means readDate could not turn the box's current text into a date.
bool TfmGarcon::admissaoInvalida() const { return !FieldBinding::readDate(edAdmissao->text()).has_value(); }

void TfmGarcon::antesDeGravar(DataSet &)
{
    // The waiter is saved without a city, but not without a word about it.
    if (edCidade->text().isEmpty()) {
        Messages::warning(QStringLiteral("Favor informar a cidade!"));
        // There is no recusaGravacao here: focus moves to the base form's Button3 and the save
        // goes on.
        Button3->setFocus();
    }
}

void TfmGarcon::aposIncluir(DataSet &) { edNome->setFocus(); }
