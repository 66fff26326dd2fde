/*
 * Produces the pre-printed service invoice. LeServicos splits a stay's consumption into calls and
 * pantry. ValoresCobrados spreads the check-out's totals over lodging, pantry and calls.
 * CalculaNota recomputes the ISS and the total from the window's text fields. Texto lays the
 * fields out as printer bytes. Fields travel as text in Brazilian format ("1.234,50",
 * "dd/MM/yyyy") and are parsed by LeValor and the local helpers; Texto refuses the whole invoice
 * when any date, count or value fails to parse.
 */
#include "checkout/NotaFiscal.h"

#include "impressao/RotinasTexto.h"
#include "inicio/TdmzDados.h"
#include "Windows1252.h"

#include <QDate>
#include <QRegularExpression>

namespace NotaFiscal {

namespace {

// Every piece of printed text is converted by Windows1252::paraImpressora before it is joined into
// the byte lines.
QByteArray b(const QString &texto) { return Windows1252::paraImpressora(texto); }

// Only a real day in dd/MM/yyyy form passes; "31/02/…" or a blank field gives nullopt.
std::optional<QDate> data(const QString &texto)
{
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional(d) : std::nullopt;
}

// Surrounding spaces are ignored; an empty field or a fraction such as "1,5" gives nullopt, which
// Texto reports as a count error.
std::optional<int> contagem(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// The rate typed in the invoice or kept in HOTEL.INI; one that cannot be read charges no tax.
// The box takes two decimals, but a rate an older version kept may have up to four (the rate's
// own precision): it is still applied as written.
Percentual percentual(const QString &texto)
{
    if (const auto digitada = Percentual::fromUserText(texto))
        return *digitada;
    // The stored form is one to three integer digits, a comma and three or four decimals, such as
    // "5,000" or "2,5000"; the comma is turned into a point before fromDecimalText reads it.
    static const QRegularExpression guardada(QStringLiteral("^\\d{1,3},\\d{3,4}$"));
    if (!guardada.match(texto.trimmed()).hasMatch())
        return {};
    const auto lida = Percentual::fromDecimalText(texto.trimmed().replace(u',', u'.'));
    // A rate above 100% is dropped the same way as an unreadable one, so no tax is charged.
    return lida && *lida <= Percentual::inteiro(100) ? *lida : Percentual();
}

} // namespace

std::optional<Servicos> LeServicos(int cntHospedagem, DatabaseError *erro)
{
    // Every consumption row of the stay is read, whatever its tipo.
    SqlQuery q(dmzDados->database(), QStringLiteral("select descricao, total from consumo where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    Servicos s;
    while (q.next()) {
        const Money total = Money::fromVariant(q.value(1));
        // A description containing "Lig." anywhere, with that exact case, counts as a call.
        if (q.value(0).toString().contains(QLatin1String("Lig."))) {
            ++s.ligacoes;
            s.valorLigacoes += total;
        } else {
            ++s.copa;
            s.valorCopa += total;
        }
    }
    return s;
}

Valores ValoresCobrados(const Servicos &servicos, const CalculoCheckout::Consumo &consumo,
                        const CalculoCheckout::Totais &totais, Percentual txAcrescimo)
{
    // With pantry 100,00, calls 50,00 and txAcrescimo 10%: acrescimoCopa is 10,00, the calls take
    // 15,00 − 10,00 = 5,00, and an acrescimoGeral of 30,00 leaves 15,00 for the lodging.
    const Money copa = servicos.valorCopa + consumo.restaurante + consumo.comissao;
    const Money acrescimoCopa = copa.percent(txAcrescimo);
    const Money acrescimoTelefonico = (copa + servicos.valorLigacoes).percent(txAcrescimo) - acrescimoCopa;
    const Money acrescimoHospedagem = totais.acrescimoGeral - acrescimoCopa - acrescimoTelefonico;
    return {totais.valorHospedagem + totais.valorHospedagemAnterior + acrescimoHospedagem, copa + acrescimoCopa,
            servicos.valorLigacoes + acrescimoTelefonico};
}

std::optional<Money> LeValor(const QString &texto)
{
    // Accepts either thousands grouped by points ("1.234,50") or plain digits with an optional
    // comma ("1234,5", ",5"). A point anywhere else, a sign or a letter fails. The points are then
    // removed, so fromUserText sees "1234,50".
    static const QRegularExpression formato(QStringLiteral("^\\d{1,3}(\\.\\d{3})*(,\\d*)?$|^\\d*(,\\d*)?$"));
    const QString t = texto.trimmed();
    // A blank field counts as 0,00 rather than as an error, so Texto accepts empty amounts.
    if (t.isEmpty())
        return Money();
    if (!formato.match(t).hasMatch())
        return std::nullopt;
    return Money::fromUserText(QString(t).remove(QLatin1Char('.')));
}

Calculo CalculaNota(const Campos &c)
{
    const Money soma = LeValor(c.vlHospedagem).value_or(Money()) + LeValor(c.vlCopa).value_or(Money()) +
                       LeValor(c.vlLavanderia).value_or(Money()) + LeValor(c.vlTelefonico).value_or(Money());
    // Example: services summing 200,00, aliquota "5,00" and desconto 20,00 give iss "10,00" and
    // total "180,00". The tax is taken before the discount and is not added to the total.
    return {soma.percent(percentual(c.aliquota)).toUserText(), (soma - LeValor(c.desconto).value_or(Money())).toUserText()};
}

std::optional<QByteArray> Texto(const Campos &c, QString *erro)
{
    auto falha = [erro](const QString &texto) -> std::optional<QByteArray> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    const auto emissao = data(c.emissao);
    const auto entrada = data(c.entrada);
    const auto saida = data(c.saida);
    // An unreadable date stops the invoice before any line is built, so nothing partial reaches
    // the printer.
    if (!emissao || !entrada || !saida)
        return falha(QStringLiteral("Data inválida na nota fiscal."));
    const auto diarias = contagem(c.diarias), copa = contagem(c.copa), lavanderia = contagem(c.lavanderia),
               telefonemas = contagem(c.telefonemas);
    if (!diarias || !copa || !lavanderia || !telefonemas)
        return falha(QStringLiteral("As quantidades da nota fiscal devem ser números inteiros."));
    const auto vlCopa = LeValor(c.vlCopa), vlLavanderia = LeValor(c.vlLavanderia), vlTelefonico = LeValor(c.vlTelefonico),
               desconto = LeValor(c.desconto);
    // vlHospedagem is only checked here: its line prints the text as typed, while the other three
    // amounts print reformatted by toUserText.
    if (!vlCopa || !vlLavanderia || !vlTelefonico || !desconto || !LeValor(c.vlHospedagem))
        return falha(QStringLiteral("Valor inválido na nota fiscal."));

    using namespace Rotinas;
    const QString dd = QStringLiteral("dd"), mm = QStringLiteral("MM"), yy = QStringLiteral("yy");
    // The array index is the form's row counted from 0; rows never assigned stay empty, but they
    // still print as blank lines, which keeps every filled row at its place on the form.
    QByteArray linhas[36];
    linhas[4] = Espacos(45) + b(emissao->toString(dd) + QStringLiteral("  ") + emissao->toString(mm) + QStringLiteral("  ") +
                                emissao->toString(QStringLiteral("yyyy")));
    linhas[8] = Espacos(3) + CompletaDireita(b(c.nome), 56) +
                b(entrada->toString(dd) + QLatin1Char(' ') + entrada->toString(mm) + QStringLiteral("  ") + entrada->toString(yy));
    linhas[9] = Espacos(4) + CompletaDireita(b(c.endereco), 54) +
                b(saida->toString(dd) + QLatin1Char(' ') + saida->toString(mm) + QLatin1Char(' ') + saida->toString(yy));
    linhas[10] = Espacos(4) + CompletaDireita(b(c.cidade), 46) + b(c.uf);
    linhas[11] = Espacos(7) + CompletaDireita(b(c.documento), 40) + b(c.inscricao);
    linhas[14] = QByteArray::number(*diarias) + CompletaEsquerda(b(c.vlHospedagem), 71);
    linhas[15] = QByteArray::number(*copa) + CompletaEsquerda(b(vlCopa->toUserText()), 71);
    linhas[16] = QByteArray::number(*lavanderia) + CompletaEsquerda(b(vlLavanderia->toUserText()), 71);
    linhas[17] = QByteArray::number(*telefonemas) + CompletaEsquerda(b(vlTelefonico->toUserText()), 71);
    // The discount line appears only for a positive discount, and it shows the discount as typed.
    if (*desconto > Money())
        linhas[21] = "             Descontos: R$ " + b(c.desconto);
    // aliquota, iss and total print as typed; the total is right-aligned in 43 columns.
    linhas[29] = Espacos(13) + b(c.aliquota) + Espacos(10) + b(c.iss) + Espacos(2) + CompletaEsquerda(b(c.total), 43);
    QByteArray texto;
    // Every row ends in CR LF, empty ones included, so the text always has 36 line breaks.
    for (const QByteArray &linha : linhas)
        texto += linha + "\r\n";
    return texto;
}

} // namespace NotaFiscal
