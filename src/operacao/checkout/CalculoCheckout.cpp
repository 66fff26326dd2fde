/*
 * Pure arithmetic for the check-out: the days charged from arrival and departure times, the
 * consumption with the restaurant surcharge and the waiter's commission, and the totals whose
 * balance gives change or what is missing. Amounts stay in double through each calculation and
 * become Money only at the end. Payment forms are classified from the first letters of their
 * description.
 */
#include "checkout/CalculoCheckout.h"

#include <algorithm>

namespace CalculoCheckout {

int QuantidadeDiarias(const QDateTime &entrada, const QDateTime &saida, const QTime &fechamento, const QTime &tolerancia)
{
    // Both the rate hour and the tolerance are read as milliseconds since midnight, so the
    // tolerance works as a duration: 12:00 with 02:00 gives a limit of 14:00.
    const int hora = fechamento.msecsSinceStartOfDay();
    const int limite = hora + tolerancia.msecsSinceStartOfDay();
    const QDate inicio = entrada.date().addDays(entrada.time().msecsSinceStartOfDay() < hora ? -1 : 0);
    const QDate fim = saida.date().addDays(saida.time().msecsSinceStartOfDay() > limite ? 1 : 0);
    // Example with 12:00 and 02:00: in at 10:00 on day 5 starts on day 4. Out at 13:00 on day 7
    // ends on day 7, giving 3. Out at 15:00 ends on day 8, giving 4. In at 13:00 and out at 13:30
    // on the same day gives 0, which is raised to 1.
    return int(std::max<qint64>(1, inicio.daysTo(fim)));
}

QTime HoraDoTexto(const QString &texto)
{
    // Only the two-part shape is accepted; "14" or "14:30:00" give a null time.
    const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
    if (partes.size() != 2)
        return {};
    bool okHora = false, okMinuto = false;
    const int hora = partes[0].toInt(&okHora);
    const int minuto = partes[1].toInt(&okMinuto);
    if (!okHora || !okMinuto)
        return {};
    // Out-of-range parts such as "25:00" make the QTime invalid rather than wrap.
    return QTime(hora, minuto);
}

Money ValorConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, double comissaoGarcon)
{
    double total = 0;
    for (const LinhaConsumo &linha : linhas) {
        const double valor = linha.total.toDouble();
        total += valor;
        // Example: BAR 100 and RESTAURANTE 50, with 10% and 5%, gives 100 + 50 + 5 + 2.50 =
        // 157.50.
        if (linha.tipo == QLatin1String("RESTAURANTE"))
            total += valor * percRestaurante / 100.0 + valor * comissaoGarcon / 100.0;
    }
    return Money::fromDouble(total);
}

Totais CalculaTotalizadores(const Entrada &e)
{
    double hospedagem = e.precoDiaria.toDouble() * e.quantDiaria;
    double anterior = e.precoDiariaAntiga.toDouble() * e.quantDiariaAntiga;
    const double consumo = e.consumo.toDouble();
    const double taxa = e.taxaHospedagem;
    double acrescimo = 0;
    auto descontos = [&] {
        return e.descontoConsumoP * consumo / 100.0 + e.descontoConsumoR.toDouble()
               + e.descontoHospedagemP * hospedagem / 100.0 + e.descontoHospedagemR.toDouble();
    };
    auto acrescentaTaxa = [&] {
        acrescimo += taxa * hospedagem / 100.0 + taxa * anterior / 100.0;
        hospedagem += taxa * hospedagem / 100.0;
        anterior += taxa * anterior / 100.0;
    };
    double desconto = 0;
    // The order decides the base of the lodging discount. With 200 of lodging, a 10% surcharge and
    // 5% off, the discount is 10 when discounts come first and 11 (5% of 220) after.
    if (e.descontoAntes) {
        desconto = descontos();
        acrescentaTaxa();
    } else {
        acrescentaTaxa();
        desconto = descontos();
    }
    double creditos = hospedagem + consumo + anterior;
    // The general surcharge applies to lodging, consumption and the previous room together, after
    // the lodging surcharge. Discounts never reduce the credits; they are taken off only in
    // totalGeral.
    acrescimo += creditos * e.txAcrescimo / 100.0;
    creditos += creditos * e.txAcrescimo / 100.0;

    Totais t;
    t.valorHospedagem = Money::fromDouble(hospedagem);
    t.valorHospedagemAnterior = Money::fromDouble(anterior);
    t.valorAcrescimo = Money::fromDouble(acrescimo);
    t.totalCreditos = Money::fromDouble(creditos);
    t.descontos = Money::fromDouble(desconto);
    t.totalDescontos = t.descontos + e.adiantamento;
    t.totalPagamentos = e.valor1 + e.valor2;
    t.totalGeral = t.totalCreditos - t.totalDescontos;
    return t;
}

QString FormataReais(Money valor)
{
    return QStringLiteral("R$ ") + valor.toUserText();
}

QString TextoSaldo(const Totais &t)
{
    const Money saldo = t.saldo();
    if (saldo > Money())
        return QStringLiteral("Troco ") + FormataReais(saldo);
    if (saldo < Money())
        return QStringLiteral("Faltam ") + FormataReais(-saldo);
    return QStringLiteral("Liquidado");
}

TipoForma TipoDaForma(const QString &descricao)
{
    // Cartão is checked first, through Unicode toLower, so "CARTÃO" matches; DINHEIRO goes through
    // MaiusculasAZ, which changes only A to Z.
    if (descricao.left(6).toLower() == QStringLiteral("cartão"))
        return TipoForma::Cartao;
    if (descricao.left(6).toLower() == QLatin1String("cheque"))
        return TipoForma::Cheque;
    if (MaiusculasAZ(descricao.left(8)) == QLatin1String("DINHEIRO"))
        return TipoForma::Dinheiro;
    return TipoForma::Outra;
}

namespace {
QString trocaCaixa(QString texto, char de, char ate, int desvio)
{
    for (QChar &c : texto)
        if (c.unicode() >= uchar(de) && c.unicode() <= uchar(ate))
            c = QChar(c.unicode() + desvio);
    return texto;
}
} // namespace

QString MaiusculasAZ(const QString &texto) { return trocaCaixa(texto, 'a', 'z', 'A' - 'a'); }
QString MinusculasAZ(const QString &texto) { return trocaCaixa(texto, 'A', 'Z', 'a' - 'A'); }

} // namespace CalculoCheckout
