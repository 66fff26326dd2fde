#pragma once

#include "Money.h"
#include "checkout/CalculoCheckout.h"
#include "Sql.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The service invoice printed on the pre-printed form of the "LPT1" printer: 36 lines at fixed
// positions. Nothing of it is stored; only the ISS rate is remembered by the workstation.
namespace NotaFiscal {

inline constexpr const char *impressora = "LPT1";

// The stay's consumption split as the invoice shows it: a line whose description has "Lig." is
// a call, every other line pantry service.
struct Servicos {
    int ligacoes = 0;
    Money valorLigacoes;
    int copa = 0;
    Money valorCopa;
};
std::optional<Servicos> LeServicos(int cntHospedagem, DatabaseError *erro = nullptr);

// What the invoice bills for each service: everything the check-out credited, so that the
// invoice's total is what the stay was billed. The lodging carries its surcharge, the pantry the
// restaurant's surcharge and the waiter's commission, and the general surcharge goes to each
// service on its own amount (pantry, then calls, taken on their running sum so the shares add up
// to the surcharge charged to the centavo; the lodging takes the rest).
struct Valores {
    Money hospedagem, copa, telefonico;
};
Valores ValoresCobrados(const Servicos &servicos, const CalculoCheckout::Consumo &consumo,
                        const CalculoCheckout::Totais &totais, Percentual txAcrescimo);

// The invoice's fields as the window shows them.
struct Campos {
    QString nome, endereco, cidade, uf, documento, inscricao;
    QString entrada, saida, emissao;       // "dd/mm/yyyy"
    QString diarias, copa, lavanderia, telefonemas;  // counts
    QString vlHospedagem, vlCopa, vlLavanderia, vlTelefonico;
    QString desconto, aliquota, iss, total;
};

// An amount as a field shows it ("1.234,50", "1234,5"); nullopt when it cannot be read.
std::optional<Money> LeValor(const QString &texto);

struct Calculo {
    QString iss;    // "0,00"
    QString total;  // "0,00"
};
// The ISS on the sum of the four services (shown, not added) and the total less the discount;
// a value that cannot be read counts as 0.
Calculo CalculaNota(const Campos &c);

// The 36 lines, each ended by CR LF; nullopt with erro when a count, a date or a value cannot
// be read (then nothing is printed).
std::optional<QByteArray> Texto(const Campos &c, QString *erro = nullptr);

} // namespace NotaFiscal
