#include "caixa/LimiteValor.h"

#include "Clock.h"
#include "checkout/CalculoCheckout.h"
#include "inicio/ModuloDados.h"

#include <algorithm>

namespace LimiteValor {

Money Resta(Money ocupado) { return std::max(Money::columnMax() - ocupado, Money()); }

DatabaseError Confere(Money ocupado, Money valor, const QString &oQue, const QString &quem)
{
    const Money resta = Resta(ocupado);
    if (valor <= resta)
        return {};
    return DatabaseError{QString(),
                         QStringLiteral("%1 não comporta este valor.\nO maior valor que %2 ainda aceita é %3.")
                             .arg(oQue, quem, resta.toCurrencyText()),
                         QString()};
}

DatabaseError ConfereCaixa(Money saldo, Money valor, const QString &quem)
{
    // The general balance is only read: locking it would make every station's payment wait for
    // every other's. A cash closing moves the book into it later.
    SqlQuery geral(ModuloDados::atual()->database(),
                   QStringLiteral("select saldofinal from caixageral order by idcaixageral desc limit 1"));
    if (!geral.exec())
        return geral.error();
    const Money saldoGeral = geral.next() ? Money::fromVariant(geral.value(0)) : Money();
    return Confere(std::max(saldo, Money()) + std::max(saldoGeral, Money()), valor, QStringLiteral("O caixa"), quem);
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
    if (!q.next())
        return {};
    const QDateTime entrada = q.value(0).toDateTime();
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
    return Confere(CalculoCheckout::CalculaTotalizadores(conta).totalCreditos, valor, QStringLiteral("O total da hospedagem"),
                   QStringLiteral("esta hospedagem"));
}

} // namespace LimiteValor
