/*
 * Checks that amounts fit the money columns. Resta is the room left under Money::columnMax, and
 * Confere turns an amount beyond that room into a refusal naming the thing and its owner. The cash
 * and stay checks first work out how much is already taken, then call Confere. LeOutrosCaixas sums
 * the general cash and every other login's latest book, so a cash amount is measured against all
 * balances together.
 */
#include "caixa/LimiteValor.h"
#include "Refusal.h"

#include "Clock.h"
#include "checkout/CalculoCheckout.h"
#include "inicio/ModuloDados.h"

#include <algorithm>

namespace LimiteValor {

// Never negative: an occupied amount above the maximum leaves 0, so any positive value is then
// refused.
Money Resta(Money ocupado) { return std::max(Money::columnMax() - ocupado, Money()); }

DatabaseError Confere(Money ocupado, Money valor, const QString &oQue, const QString &quem)
{
    const Money resta = Resta(ocupado);
    // A value equal to the room is accepted.
    if (valor <= resta)
        return {};
    return Refusal::of(QStringLiteral("%1 não comporta este valor.\nO maior valor que %2 ainda aceita é %3.")
                             .arg(oQue, quem, resta.toCurrencyText()));
}

std::optional<OutrosCaixas> LeOutrosCaixas(const QString &login, DatabaseError *erro)
{
    // For each other login the query takes its latest caixa row. The positive side uses
    // saldomaximo when set, else saldofinal, floored at 0. The negative side uses saldominimo or
    // saldofinal, capped at 0. The first column is the general cash's latest running balance.
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select (select saldofinal from caixageral order by idcaixageral desc limit 1),\n"
                              "       coalesce(sum(greatest(coalesce(c.saldomaximo, c.saldofinal), 0)), 0),\n"
                              "       coalesce(sum(least(coalesce(c.saldominimo, c.saldofinal), 0)), 0)\n"
                              "from (select max(idcaixa) as idcaixa from caixa where login <> :plogin group by login) ultimo\n"
                              "join caixa c on c.idcaixa = ultimo.idcaixa"));
    q.bind(QStringLiteral("plogin"), login);
    if (!q.exec() || !q.next()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    const Money geral = Money::fromVariant(q.value(0));
    // The general balance counts on the side of its sign. A general balance of -200, with the
    // others' positives at 300 and negatives at -50, gives acimaDeZero 300 and abaixoDeZero 250.
    return OutrosCaixas{std::max(geral, Money()) + Money::fromVariant(q.value(1)),
                        std::max(-geral, Money()) - Money::fromVariant(q.value(2))};
}

DatabaseError ConfereCaixa(const OutrosCaixas &outros, Money saldo, const QString &sinal, Money valor, const QString &quem)
{
    const bool saida = sinal == QLatin1String("-");
    // The book's own balance counts only on the side the row pushes. From a balance of -80, an
    // exit adds 80 and an entry adds 0.
    const Money doLivro = std::max(saida ? -saldo : saldo, Money());
    return Confere(doLivro + (saida ? outros.abaixoDeZero : outros.acimaDeZero), valor, QStringLiteral("O caixa"), quem);
}

DatabaseError ConfereCaixa(Money saldo, Money valor, const QString &quem)
{
    DatabaseError erro;
    const auto outros = LeOutrosCaixas(ModuloDados::atual()->LoginAtual, &erro);
    if (!outros)
        return erro;
    // This overload always checks the amount as an entry.
    return ConfereCaixa(*outros, saldo, QStringLiteral("+"), valor, quem);
}

DatabaseError ConfereHospedagem(int cntHospedagem, Money valor)
{
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select entrada, vldiaria, vltransferencia, diastransferencia, vlaltera, diasaltera,\n"
                              "       (select coalesce(sum(total), 0) from consumo where cnthospedagem = :pcnthospedagem)\n"
                              "from hospedagem where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec())
        return q.error();
    // A stay that is not found is not refused.
    if (!q.next())
        return {};
    const QDateTime entrada = q.value(0).toDateTime();
    // The days since check-in, at least 1; an unreadable entrada counts as 1.
    const int dias = entrada.isValid() ? int(std::max<qint64>(1, entrada.date().daysTo(Clock::today()))) : 1;
    const int diasTransferencia = q.value(3).toInt();
    const CalculoCheckout::Diarias diarias =
        CalculoCheckout::DivideDiarias(dias, diasTransferencia, q.value(5).toInt(), Money::fromVariant(q.value(4)));
    CalculoCheckout::Entrada conta;
    conta.precoDiaria = Money::fromVariant(q.value(1));
    conta.quantDiaria = diarias.diasAtuais;
    conta.valorAlterado = diarias.valorAlterado;
    conta.precoDiariaAntiga = Money::fromVariant(q.value(2));
    conta.quantDiariaAntiga = diasTransferencia;
    conta.consumo = Money::fromVariant(q.value(6));
    // The stay's total of credits is what is already taken.
    return Confere(CalculoCheckout::CalculaTotalizadores(conta).totalCreditos, valor, QStringLiteral("O total da hospedagem"),
                   QStringLiteral("esta hospedagem"));
}

} // namespace LimiteValor
