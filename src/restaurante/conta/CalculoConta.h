#pragma once

#include "Money.h"

#include <QString>
#include <optional>

// The arithmetic of a restaurant account's closing, in centavos: the fees, the discount, what
// was paid and what is still due or given back. Plain functions: the closing window shows them,
// the finalizing writes them and the receipt prints them.
namespace CalculoConta {

// The three kinds of account the closing window takes ("Mesa", "Pedido", "SelfService").
enum class TipoConta { Mesa, Pedido, SelfService };
std::optional<TipoConta> TipoDeTexto(const QString &tipo);
QString TextoDoTipo(TipoConta tipo);

// The fee box of the closing window as the settings row sets it: an order's delivery fee in
// reais, a table's or a self-service's waiter fee in percent; locked when the settings fix it.
struct CampoTaxa {
    Money entrega;           // orders
    Percentual garcon;       // tables and self-services
    bool travado = false;
};
struct ConfiguracaoTaxas {
    QString usaTxEntrega;          // "S" charges delivery; anything else (NULL included) does not
    Money txEntrega;               // the fixed delivery fee; 0 lets the operator type it
    Percentual comissaoGarcon;     // tables' waiter fee
    Percentual percentGarconSelfService;
};
CampoTaxa TaxaInicial(TipoConta tipo, const ConfiguracaoTaxas &config);
// The delivery fee an order carries by the settings alone (the order grid shows it too):
// zero unless usaTxEntrega is "S".
Money TaxaEntrega(const QString &usaTxEntrega, Money txEntrega);

struct Entrada {
    TipoConta tipo = TipoConta::Mesa;
    Money consumo;
    Money txEntrega;               // orders only; ignored for the other kinds
    Percentual percentualGarcon;   // tables and self-services only; ignored for orders
    Money desconto;
    Money pagamentos;
    Money adiantamentos;
};

struct Totais {
    Money consumo;
    Money txEntrega;
    Money txGarcon;
    Money desconto;
    Money pagamentos;
    Money adiantamentos;
    // Still due (above zero) or to give back (below zero).
    Money saldo;
    // The account's total column: consumption and waiter fee, and for a table or a
    // self-service the delivery fee as well (always zero there).
    Money vTotal;
    // What the account costs: consumption + fees − discount.
    Money vFinal;
    // Everything handed over (payments and advances) and the change given back.
    Money recebido;
    Money troco;
};
Totais Totaliza(const Entrada &e);

// "R$ 0.00" with the comma: "R$ 1234,50".
QString FormataReais(Money valor);
// The TOTAL line: "FALTAM R$ 5,00", "LIQUIDADO" or "TROCO DE R$ 2,50".
QString TextoTotal(Money saldo);

} // namespace CalculoConta
