/*
 * Converts between a decimal column's stored text, which uses the point, and the comma text a box
 * shows and accepts, and ties a QLineEdit to a DataSet field using both conversions.
 * semZerosInuteis and texto serve the display and digitado parses what is typed. liga wires the
 * box so that typing writes the field, while leaving the box or a change of the record rewrites
 * it.
 */
#include "cadastros/CampoDecimal.h"

#include "DataSet.h"
#include "FieldBinding.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <memory>

namespace CampoDecimal {

QString semZerosInuteis(QString numero)
{
    // The comma is turned into a point first, so a value that already arrives with a comma is
    // trimmed the same way.
    numero.replace(u',', u'.');
    // Zeros are cut only when there is a point: "1800" keeps its zeros, because they are integer
    // digits.
    if (numero.contains(u'.')) {
        while (numero.endsWith(u'0'))
            numero.chop(1);
        if (numero.endsWith(u'.'))
            numero.chop(1);
    }
    return numero;
}

QString texto(const QVariant &valor, int minimoDecimais)
{
    if (valor.isNull() || !valor.isValid() || valor.toString().isEmpty())
        return {};
    QString t = semZerosInuteis(valor.toString());
    const qsizetype ponto = t.indexOf(u'.');
    // Decimals are counted after trimming: "12.5000" becomes "12.5", the point sits at 2 in 4
    // characters, so there is 1 decimal; with minimoDecimais 2 one zero is added, giving "12,50".
    const int decimais = ponto < 0 ? 0 : int(t.size() - ponto - 1);
    if (decimais < minimoDecimais) {
        if (ponto < 0)
            t += u'.';
        t += QString(minimoDecimais - decimais, u'0');
    }
    return t.replace(u'.', u',');
}

QVariant digitado(const QString &texto)
{
    // Anchored, so the whole text must be digits with an optional comma and digits; an empty text
    // and a lone comma both match and are turned into NULL below.
    static const QRegularExpression numero(QStringLiteral("^\\d*(,\\d*)?$"));
    QString limpo = texto.trimmed();
    if (!numero.match(limpo).hasMatch())
        return {};
    limpo.replace(u',', u'.');
    if (limpo.endsWith(u'.'))
        limpo.chop(1);
    if (limpo.isEmpty())
        return {};
    if (limpo.startsWith(u'.'))
        limpo.prepend(u'0');
    return limpo;
}

void liga(QLineEdit *caixa, DataSet *dataSet, const QString &campo, int inteiros, int decimais, int minimoDecimais)
{
    caixa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}(,\\d{0,%2})?").arg(inteiros).arg(decimais)), caixa));
    // The box is written from the record only when the record changed by other means than typing.
    auto digitando = std::make_shared<bool>(false);
    // The flag is raised only around the field write, so a refresh that follow may cause during
    // that write leaves the box as typed.
    auto mostra = [caixa, dataSet, campo, digitando, minimoDecimais] {
        if (!*digitando)
            caixa->setText(texto(dataSet->value(campo), minimoDecimais));
    };
    FieldBinding::follow(caixa, dataSet, campo, mostra);
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [dataSet, campo, digitando](const QString &t) {
        *digitando = true;
        // A text that is not a number, or is empty, stores NULL in the field.
        dataSet->field(campo).setValue(digitado(t));
        *digitando = false;
    });
    // Leaving the box reformats it from the field, e.g. "12,5" becomes "12,50".
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, mostra);
    mostra();
}

} // namespace CampoDecimal
