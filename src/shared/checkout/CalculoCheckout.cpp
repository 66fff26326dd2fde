/*
 * Check-out arithmetic with no database or window. QuantidadeDiarias counts the days from the
 * dates and the daily-rate hour, and DivideDiarias splits them between the current rate and the
 * periods already closed. CalculaConsumo sums the consumption and adds the restaurant's parts.
 * CalculaTotalizadores combines these with the settings' percentages into the totals, whose saldo
 * TextoSaldo puts in words, and TipoDaForma sorts a payment form by its description.
 */
#include "checkout/CalculoCheckout.h"

#include "caixa/FormaPagamento.h"

#include <algorithm>

namespace CalculoCheckout {

int QuantidadeDiarias(const QDateTime &entrada, const QDateTime &saida, const QTime &fechamento, const QTime &tolerancia)
{
    // Times are compared as milliseconds since midnight.
    const int hora = fechamento.msecsSinceStartOfDay();
    const int limite = hora + tolerancia.msecsSinceStartOfDay();
    // With fechamento 12:00 and tolerancia 01:00, a check-in at 10:00 on day 5 counts from day 4,
    // and a check-out at 13:30 on day 7 passes 13:00 and counts to day 8, which gives 4 days.
    const QDate inicio = entrada.date().addDays(entrada.time().msecsSinceStartOfDay() < hora ? -1 : 0);
    const QDate fim = saida.date().addDays(saida.time().msecsSinceStartOfDay() > limite ? 1 : 0);
    // A same-day stay or reversed dates give 0 or less, which is raised to 1.
    return int(std::max<qint64>(1, inicio.daysTo(fim)));
}

QTime HoraDoTexto(const QString &texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
    // Text such as "12" or "12:30:00" gives an invalid QTime.
    if (partes.size() != 2)
        return {};
    bool okHora = false, okMinuto = false;
    const int hora = partes[0].toInt(&okHora);
    const int minuto = partes[1].toInt(&okMinuto);
    if (!okHora || !okMinuto)
        return {};
    // QTime is itself invalid for out-of-range parts, so "25:00" also yields an invalid time.
    return QTime(hora, minuto);
}

Consumo CalculaConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, Percentual comissaoGarcon)
{
    Consumo c;
    Money baseRestaurante;
    for (const LinhaConsumo &linha : linhas) {
        c.linhas += linha.total;
        // The match is exact and case-sensitive.
        if (linha.tipo == QLatin1String("RESTAURANTE"))
            baseRestaurante += linha.total;
    }
    // The surcharge and the commission are each taken once on the summed base, so rounding happens
    // once; rows of 33,33 and 66,67 at 10% give 10,00.
    c.restaurante = baseRestaurante.percent(percRestaurante);
    c.comissao = baseRestaurante.percent(comissaoGarcon);
    return c;
}

Money ValorConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, Percentual comissaoGarcon)
{
    return CalculaConsumo(linhas, percRestaurante, comissaoGarcon).total();
}

Diarias DivideDiarias(int quantDias, int diasTransferencia, int diasAltera, Money vlAltera)
{
    Diarias d;
    // Negative day counts are treated as zero.
    d.diasAlterados = std::max(0, diasAltera);
    d.valorAlterado = vlAltera;
    // For example, 10 days with 2 transferred and 3 altered leaves 5 at the current rate; the
    // result is never below 0.
    d.diasAtuais = std::max(0, quantDias - std::max(0, diasTransferencia) - d.diasAlterados);
    return d;
}

Totais CalculaTotalizadores(const Entrada &e)
{
    const Money hospedagem = e.precoDiaria.times(e.quantDiaria) + e.valorAlterado;
    const Money anterior = e.precoDiariaAntiga.times(e.quantDiariaAntiga);
    const Money taxaHospedagem = hospedagem.percent(e.taxaHospedagem);
    const Money taxaAnterior = anterior.percent(e.taxaHospedagem);
    // With descontoAntes, the lodging percentage discount is taken before the surcharge: on
    // lodging 200 at a 10% surcharge, a 5% discount is 10,00, instead of 11,00 taken on 220.
    const Money hospedagemDescontada = e.descontoAntes ? hospedagem : hospedagem + taxaHospedagem;
    Totais t;
    t.descontoConsumoPercentual = e.consumo.percent(e.descontoConsumoP);
    t.descontoHospedagemPercentual = hospedagemDescontada.percent(e.descontoHospedagemP);
    const Money descontos = t.descontoConsumoPercentual + e.descontoConsumoR + t.descontoHospedagemPercentual + e.descontoHospedagemR;

    t.valorHospedagem = hospedagem + taxaHospedagem;
    t.valorHospedagemAnterior = anterior + taxaAnterior;
    const Money base = t.valorHospedagem + e.consumo + t.valorHospedagemAnterior;
    t.acrescimoHospedagem = taxaHospedagem + taxaAnterior;
    // The general surcharge is taken on both rooms with their surcharges plus the consumption.
    t.acrescimoGeral = base.percent(e.txAcrescimo);
    t.valorAcrescimo = t.acrescimoHospedagem + t.acrescimoGeral;
    t.totalCreditos = base + t.acrescimoGeral;
    t.descontos = descontos;
    t.totalDescontos = t.descontos + e.adiantamento;
    t.totalPagamentos = e.valor1 + e.valor2;
    // Payments stay out of totalGeral; they meet it only in saldo.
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
    // Cards are tested first, so a card form whose description also starts with one of the words
    // below still counts as a card.
    if (EhFormaCartao(descricao))
        return TipoForma::Cartao;
    if (descricao.left(6).toLower() == QLatin1String("cheque"))
        return TipoForma::Cheque;
    if (MaiusculasAZ(descricao.left(8)) == QLatin1String("DINHEIRO"))
        return TipoForma::Dinheiro;
    // CONVENIO must be the whole trimmed description, unlike the prefix tests above.
    if (MaiusculasAZ(descricao.trimmed()) == QLatin1String("CONVENIO"))
        return TipoForma::Convenio;
    return TipoForma::Outra;
}

} // namespace CalculoCheckout
