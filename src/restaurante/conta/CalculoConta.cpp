/*
 * Converts account kinds to and from the text stored for them and computes a closing's figures
 * from plain values: the fee box's starting state from the settings, the totals from consumption,
 * fees, discount and money received, and the wording of the TOTAL line. No function here reads the
 * database or keeps state between calls.
 */
#include "conta/CalculoConta.h"

namespace CalculoConta {

std::optional<TipoConta> TipoDeTexto(const QString &tipo)
{
    if (tipo == QLatin1String("Mesa"))
        return TipoConta::Mesa;
    if (tipo == QLatin1String("Pedido"))
        return TipoConta::Pedido;
    if (tipo == QLatin1String("SelfService"))
        return TipoConta::SelfService;
    return std::nullopt;
}

QString TextoDoTipo(TipoConta tipo)
{
    switch (tipo) {
    case TipoConta::Mesa: return QStringLiteral("Mesa");
    case TipoConta::Pedido: return QStringLiteral("Pedido");
    case TipoConta::SelfService: return QStringLiteral("SelfService");
    }
    return {};
}

Money TaxaEntrega(const QString &usaTxEntrega, Money txEntrega)
{
    return usaTxEntrega == QLatin1String("S") ? txEntrega : Money();
}

CampoTaxa TaxaInicial(TipoConta tipo, const ConfiguracaoTaxas &config)
{
    switch (tipo) {
    // An order that charges no delivery gets a zero fee, locked. One that charges it gets the
    // fixed fee, locked only when that fee is not zero, so a zero fee stays open for typing.
    case TipoConta::Pedido: {
        if (config.usaTxEntrega != QLatin1String("S"))
            return {Money(), Percentual(), true};
        const Money fixa = TaxaEntrega(config.usaTxEntrega, config.txEntrega);
        return {fixa, Percentual(), fixa != Money()};
    }
    case TipoConta::Mesa:
        return {Money(), config.comissaoGarcon, !config.comissaoGarcon.isZero()};
    case TipoConta::SelfService:
        return {Money(), config.percentGarconSelfService, !config.percentGarconSelfService.isZero()};
    }
    return {};
}

// Worked case, a table with consumption R$ 100,00 at 10%: txGarcon 10,00, devido 110,00; with
// discount 5,00 and payments 100,00 the balance is 5,00, vFinal 105,00 and troco 0. An order's
// vTotal leaves the delivery fee out.
Totais Totaliza(const Entrada &e)
{
    Totais t;
    t.consumo = e.consumo;
    t.txEntrega = e.tipo == TipoConta::Pedido ? e.txEntrega : Money();
    t.txGarcon = e.tipo == TipoConta::Pedido ? Money() : e.consumo.percent(e.percentualGarcon);
    t.desconto = e.desconto;
    t.pagamentos = e.pagamentos;
    t.adiantamentos = e.adiantamentos;
    const Money devido = t.consumo + t.txEntrega + t.txGarcon;
    t.saldo = devido - (t.desconto + t.pagamentos + t.adiantamentos);
    t.vTotal = e.tipo == TipoConta::Pedido ? t.consumo + t.txGarcon : devido;
    t.vFinal = devido - t.desconto;
    t.recebido = t.pagamentos + t.adiantamentos;
    t.troco = t.saldo < Money() ? -t.saldo : Money();
    return t;
}

QString FormataReais(Money valor) { return QStringLiteral("R$ ") + valor.toUserText(); }

// The sign of the balance picks the wording: 5,00 gives "FALTAM R$ 5,00", and -2,50 gives "TROCO
// DE R$ 2,50".
QString TextoTotal(Money saldo)
{
    if (saldo > Money())
        return QStringLiteral("FALTAM ") + FormataReais(saldo);
    if (saldo == Money())
        return QStringLiteral("LIQUIDADO");
    return QStringLiteral("TROCO DE ") + FormataReais(-saldo);
}

} // namespace CalculoConta
