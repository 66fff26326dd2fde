/*
 * Registry form for card brands and their fee. It uses its own query over cartao, a brand box
 * forced to upper case, and a fee box bound to percentual. textoPercentual turns the stored dot
 * into the comma the box shows, and percentualDigitado turns it back; ligaPercentual wires both to
 * the query's signals. Leaving a box or saving checks that the name and the fee were filled.
 */
#include "TfmCartaoCredito.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "ModuloDados.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
const QString mensagemTaxa = QStringLiteral("Favor informar o valor a debitar");
}

TfmCartaoCredito::TfmCartaoCredito(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Cartão de crédito"), parent)
{
    setObjectName(QStringLiteral("fmCartaoCredito"));
    const QString lista = QStringLiteral("select * from cartao order by bandeira");
    // The query is created on the data module's current connection and owned by the form, so no
    // other form shares it.
    qyCartao = new DataSet(ModuloDados::atual()->database(), lista, this);
    defineConsulta(qyCartao, lista);
    abre();

    edCartaoCredito = new QLineEdit(this);
    edCartaoCredito->setObjectName(QStringLiteral("edCartaoCredito"));
    FieldBinding::lineEdit(edCartaoCredito, qyCartao, QStringLiteral("bandeira"), FieldBinding::Case::Upper);
    edDebito = new QLineEdit(this);
    edDebito->setObjectName(QStringLiteral("edDebito"));
    edDebito->setMaximumWidth(edDebito->fontMetrics().horizontalAdvance(QStringLiteral("000,0000")) + 16);
    edDebito->setAlignment(Qt::AlignRight);
    ligaPercentual();
    adicionaCampo(QStringLiteral("Descrição"), edCartaoCredito);
    adicionaCampo(QStringLiteral("Débito (%)"), edDebito);

    defineLocalizar({QStringLiteral("idcartao:idcartao:N,bandeira:Bandeira:S"), QStringLiteral("cartao"), QStringLiteral("bandeira"),
                     QStringLiteral("idcartao"), QStringLiteral("select * from cartao where idcartao = :pidcartao"),
                     QStringLiteral("pidcartao")});
    const QString faltaNome = QStringLiteral("Favor informar o nome do cartão");
    exigeAoGravar(edCartaoCredito, QStringLiteral("bandeira"), faltaNome);
    // On leaving its box, the name is demanded only while inserting, and the fee only while not
    // inserting.
    exigeAoSair(edCartaoCredito, faltaNome, [this] { return qyCartao->state() == DataSetState::Insert; });
    exigeAoSair(edDebito, mensagemTaxa, [this] { return qyCartao->state() != DataSetState::Insert; });
    auditaExclusao([](DataSet &ds) { return QStringLiteral("Exclusão do cartão de crédito ") + ds.field(QStringLiteral("bandeira")).asString(); });
}

QString TfmCartaoCredito::textoPercentual(const QVariant &valor)
{
    if (valor.isNull() || valor.toString().isEmpty())
        return {};
    QString texto = valor.toString();
    if (!texto.contains(u'.'))
        texto += QStringLiteral(".00");
    // Trailing zeros past two decimals are dropped: "3.1250" loses one zero and shows "3,125".
    while (texto.endsWith(u'0') && texto.size() - texto.indexOf(u'.') > 3)
        texto.chop(1);
    // A single decimal is padded: "2.5" becomes "2,50". An integer such as "3" got ".00" above and
    // shows "3,00".
    if (texto.size() - texto.indexOf(u'.') == 2)
        texto += u'0';
    return texto.replace(u'.', u',');
}

QVariant TfmCartaoCredito::percentualDigitado(const QString &texto)
{
    QString numero = texto.trimmed();
    if (numero.isEmpty() || numero == QStringLiteral(","))
        return {};
    // A leading comma gets a zero and a trailing one is dropped, so ",5" is stored as "0.5" and
    // "12," as "12".
    if (numero.startsWith(u','))
        numero.prepend(u'0');
    if (numero.endsWith(u','))
        numero.chop(1);
    return numero.replace(u',', u'.');
}

void TfmCartaoCredito::ligaPercentual()
{
    // A percentage with up to four decimals, typed with the comma (the column holds 9,4).
    edDebito->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}(,\\d{0,4})?")), edDebito));
    // Allows at most five integer digits and four decimals, as in "12345,6789".
    const QString campo = QStringLiteral("percentual");
    // The box is written from the record only when the record changed by other means than typing.
    auto digitando = std::make_shared<bool>(false);
    // While the user types, setValue fires fieldChanged. The flag keeps mostra from rewriting the
    // box, which would otherwise turn "2," into "2,00" under the cursor.
    auto mostra = [this, campo, digitando] {
        if (!*digitando)
            edDebito->setText(textoPercentual(qyCartao->value(campo)));
    };
    connect(qyCartao, &DataSet::currentChanged, edDebito, mostra);
    connect(qyCartao, &DataSet::rowsReset, edDebito, mostra);
    connect(qyCartao, &DataSet::stateChanged, edDebito, mostra);
    connect(qyCartao, &DataSet::fieldChanged, edDebito, [this, campo, mostra](int indice) {
        if (indice == qyCartao->fieldIndex(campo))
            mostra();
    });
    // Each edit goes to the field at once, so the record is already modified before the box loses
    // focus.
    connect(edDebito, &QLineEdit::textEdited, this, [this, campo, digitando](const QString &texto) {
        *digitando = true;
        qyCartao->field(campo).setValue(percentualDigitado(texto));
        *digitando = false;
    });
    mostra();
}

void TfmCartaoCredito::aposIncluir(DataSet &) { edCartaoCredito->setFocus(); }

void TfmCartaoCredito::aposGravarPeloNavegador(DataSet &ds)
{
    // Only a row with a brand but no fee draws the warning; a row without a brand is left to the
    // other checks.
    if (!ds.field(QStringLiteral("bandeira")).isNull() && ds.field(QStringLiteral("percentual")).isNull()) {
        Messages::warning(mensagemTaxa);
        edDebito->setFocus();
    }
}
