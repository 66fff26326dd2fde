/*
 * Builds the card registry on its own DataSet over cartao, ordered by brand, with the brand in
 * upper case and the fee percentage in a comma box bound through CampoDecimal. The name is
 * required when saving and, while inserting, when leaving its box. The fee is checked on leaving
 * its box only outside insertion. Deletions are audited with the brand's name, and a navigator
 * save that leaves the fee empty only warns.
 */
#include "cadastros/TfmCartaoCredito.h"

#include "cadastros/CampoDecimal.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "TextWidth.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
const QString mensagemTaxa = QStringLiteral("Favor informar o valor a debitar");
}

TfmCartaoCredito::TfmCartaoCredito(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Cartão de crédito"), parent)
{
    setObjectName(QStringLiteral("fmCartaoCredito"));
    const QString lista = QStringLiteral("select * from cartao order by bandeira");
    qyCartao = new DataSet(ModuloDados::atual()->database(), lista, this);
    defineConsulta(qyCartao, lista);
    // Opened before the boxes are bound, so their first display shows the current row.
    abre();

    edCartaoCredito = FieldBinding::newLineEdit(this, QStringLiteral("edCartaoCredito"), qyCartao, QStringLiteral("bandeira"), FieldBinding::Case::Upper);
    edDebito = new QLineEdit(this);
    edDebito->setObjectName(QStringLiteral("edDebito"));
    // Sized for three integer digits and four decimals.
    fitWidthTo(edDebito, QStringLiteral("000,0000"));
    edDebito->setAlignment(Qt::AlignRight);
    ligaPercentual();
    adicionaCampo(QStringLiteral("Descrição"), edCartaoCredito);
    adicionaCampo(QStringLiteral("Débito (%)"), edDebito);

    defineLocalizar({QStringLiteral("idcartao:idcartao:N,bandeira:Bandeira:S"), QStringLiteral("cartao"), QStringLiteral("bandeira"),
                     QStringLiteral("idcartao"), QStringLiteral("select * from cartao where idcartao = :pidcartao"),
                     QStringLiteral("pidcartao")});
    const QString faltaNome = QStringLiteral("Favor informar o nome do cartão");
    exigeAoGravar(edCartaoCredito, QStringLiteral("bandeira"), faltaNome);
    exigeAoSair(edCartaoCredito, faltaNome, [this] { return qyCartao->state() == DataSetState::Insert; });
    // The fee check runs only outside Insert state, the opposite of the brand check above.
    exigeAoSair(edDebito, mensagemTaxa, [this] { return qyCartao->state() != DataSetState::Insert; });
    // The audit text is built from the row being deleted, e.g. "Exclusão do cartão de crédito
    // VISA".
    auditaExclusao([](DataSet &ds) { return QStringLiteral("Exclusão do cartão de crédito ") + ds.field(QStringLiteral("bandeira")).asString(); });
}



void TfmCartaoCredito::ligaPercentual()
{
    // A percentage with up to four decimals (the column holds 9,4).
    CampoDecimal::liga(edDebito, qyCartao, QStringLiteral("percentual"), 5, 4);
}

void TfmCartaoCredito::aposIncluir(DataSet &) { edCartaoCredito->setFocus(); }

void TfmCartaoCredito::aposGravarPeloNavegador(DataSet &ds)
{
    // The warning is shown only when a brand is given and the fee is NULL; a row without a brand
    // gets no warning here.
    if (!ds.field(QStringLiteral("bandeira")).isNull() && ds.field(QStringLiteral("percentual")).isNull()) {
        Messages::warning(mensagemTaxa);
        edDebito->setFocus();
    }
}
