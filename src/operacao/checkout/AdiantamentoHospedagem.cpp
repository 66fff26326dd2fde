/*
 * Records advance payments on an open stay and reverses them. Lanca validates the entry and then,
 * in one Transaction::run, locks the stay and ensures the box is open. It books the cash entry,
 * and for a card the fee expense and its cash exit, for a cheque a receivable, and finally inserts
 * the adiantamento row linking them. Estorna undoes one advance in its own Transaction::run: the
 * cash exit, the fee booked back through EstornaTarifa, an unpaid receivable deleted, the row
 * deleted and an anomaly logged. EstornaTarifa and EstornaDaHospedagem refuse to run outside a
 * caller's transaction.
 */
#include "checkout/AdiantamentoHospedagem.h"
#include "Refusal.h"

#include "caixa/FormaPagamento.h"

#include "checkout/CalculoCheckout.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QVariant>

namespace AdiantamentoHospedagem {

namespace {

// The connection and login are read from the current data module on each call.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }
QString login() { return ModuloDados::atual()->LoginAtual; }

// A refusal: a DatabaseError carrying the text as the message shown to the user.
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// Observations are cut to this many characters before the insert.
constexpr int larguraObservacoes = 240;
// The anomaly code logged when an advance is deleted by Estorna.
constexpr int codigoExclusaoMovimento = 15;

// Turns the routine's bool-and-out-parameter result into a DatabaseError; an invalid (empty) one
// means the row was booked.
DatabaseError caixa(const QString &memorando, const QString &tipo, const QString &sinal, const QDateTime &agora, Money valor)
{
    DatabaseError erro;
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, tipo, sinal, agora, valor, &erro))
        return erro;
    return {};
}

// "quarto 101": the house's word for a room in lower case and the room's name.
QString doQuarto(const QString &descricaoQuarto, const QString &quarto)
{
    return descricaoQuarto.toLower() + QLatin1Char(' ') + quarto;
}

// Ids of 0 or less are bound as a typed null Int; a cash advance, for example, has idDespesa 0 and
// stores null.
QVariant idOuNulo(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int)); }

} // namespace

// Only the all-upper and all-lower spellings count as cheque; "Cheque" does not.
bool FormaCheque(const QString &forma) { return forma == QLatin1String("CHEQUE") || forma == QLatin1String("cheque"); }

DatabaseError Lanca(const Lancamento &l, const QDateTime &agora, int *idAdiantamento)
{
    // All checks run before the transaction opens, in this order: payment form, a value above
    // zero, a valid date, the card brand for cards, the cheque data for cheques.
    if (l.forma.isEmpty())
        return motivo(QStringLiteral("Escolha Uma Forma De Pagamento"));
    if (l.valor <= Money())
        return motivo(QStringLiteral("É preciso informar o valor do adiantamento"));
    if (!l.data.isValid())
        return motivo(QStringLiteral("Data inválida."));
    const bool cartao = EhFormaCartao(l.forma);
    const bool cheque = FormaCheque(l.forma);
    if (cartao && l.cartao.isEmpty())
        return motivo(QStringLiteral("Escolha a bandeira do cartão."));
    if (cheque && !l.cheque)
        return motivo(QStringLiteral("Informe o cheque do adiantamento."));
    // The steps run in the transaction Transaction::run opens on the connection; the first error
    // returned ends the lambda with it.
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        int idQuarto = 0;
        int idHospede = 0;
        // The stay is locked first, and the lock yields the room and guest ids bound in the insert
        // below.
        if (const DatabaseError e = FechamentoConta::TravaEstadaAberta(l.cntHospedagem, &idQuarto, &idHospede); e.isValid())
            return e;
        DatabaseError erro;
        if (!Rotinas::GaranteCaixaAberto(l.abertura, agora, &erro))
            return erro;
        const QString quarto = doQuarto(l.descricaoQuarto, l.quarto);
        // With DescricaoQuarto "Quarto", room "101" and form "DINHEIRO" the memo reads "Pagamento
        // antecipado do quarto 101 Em DINHEIRO".
        if (const DatabaseError e = caixa(QStringLiteral("Pagamento antecipado do %1 Em %2").arg(quarto, l.forma), QStringLiteral("E"),
                                          QStringLiteral("+"), agora, l.valor);
            e.isValid())
            return e;
        int idDespesa = 0;
        if (cartao) {
            // The fee is l.percCartao percent of the advance, for example 3 on 200,00 gives 6,00;
            // it is both the expense and the cash exit below.
            const Money tarifa = l.valor.percent(l.percCartao);
            if (const DatabaseError e = FechamentoConta::LancaDespesaTarifa(l.cartao, quarto, tarifa, agora, &idDespesa); e.isValid())
                return e;
            if (const DatabaseError e = caixa(QStringLiteral("Tarifa do cartão %1 %2").arg(l.cartao.toLower(), quarto),
                                              QStringLiteral("S"), QStringLiteral("-"), agora, tarifa);
                e.isValid())
                return e;
        }
        int idReceber = 0;
        if (cheque) {
            // A copy, so l.cheque keeps the amount the caller gave.
            FechamentoConta::Cheque c = *l.cheque;
            c.valor = l.valor;  // the receivable is the advance
            if (const DatabaseError e = FechamentoConta::RegistraChequeReceber(c, l.reciboNumero, agora, &idReceber); e.isValid())
                return e;
        }
        SqlQuery q(conexao(), QStringLiteral("insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, idquarto,\n"
                                             "idhospede, cnthospedagem, tipopagamento, Login, idcartao, iddespesa, idreceber)\n"
                                             "values (:pdataadiantamento, :pvaloradiantamento, :pobservacoes, :pidquarto,\n"
                                             ":pidhospede, :pcnthospedagem, :ptipopagamento, :plogin, :pidcartao, :piddespesa, :pidreceber)"));
        // The date is the day chosen with the current time of day.
        q.bind(QStringLiteral("pdataadiantamento"), QDateTime(l.data, agora.time()))
            .bind(QStringLiteral("pvaloradiantamento"), l.valor.toVariant())
            .bind(QStringLiteral("pobservacoes"), l.observacoes.left(larguraObservacoes))
            .bind(QStringLiteral("pidquarto"), idQuarto)
            .bind(QStringLiteral("pidhospede"), idHospede)
            .bind(QStringLiteral("pcnthospedagem"), l.cntHospedagem)
            .bind(QStringLiteral("ptipopagamento"), idOuNulo(l.idFormaPag))
            .bind(QStringLiteral("plogin"), login())
            .bind(QStringLiteral("pidcartao"), idOuNulo(cartao ? l.idCartao : 0))
            .bind(QStringLiteral("piddespesa"), idOuNulo(idDespesa))
            .bind(QStringLiteral("pidreceber"), idOuNulo(idReceber));
        if (!q.exec())
            return q.error();
        // The new row's id is returned only when the caller asked for it.
        if (idAdiantamento)
            *idAdiantamento = q.lastInsertId().toInt();
        return {};
    });
}

DatabaseError EstornaTarifa(int idAdiantamento, const QDateTime &agora, Money *devolvida)
{
    // Zeroed first, so every early return reports nothing booked back.
    if (devolvida)
        *devolvida = Money();
    // Refused outside a transaction: the lock on the expense and the deletes must commit or fail
    // together with the caller's work.
    if (!Sql::inTransaction(conexao()))
        return motivo(QStringLiteral("Estorno da tarifa fora de uma transação: nada foi gravado."));
    SqlQuery tarifa(conexao(), QStringLiteral("select d.iddespesa, d.valor, c.bandeira, q.nome from adiantamento a\n"
                                              "join despesa d on d.iddespesa = a.iddespesa\n"
                                              "left join cartao c on c.idcartao = a.idcartao\n"
                                              "left join quarto q on q.idquarto = a.idquarto\n"
                                              "where a.idadiantamento = :pidadiantamento"));
    tarifa.bind(QStringLiteral("pidadiantamento"), idAdiantamento);
    if (!tarifa.exec())
        return tarifa.error();
    // The inner join on despesa means an advance without a fee has no row here, and that is
    // success with nothing to do.
    if (!tarifa.next())
        return {};
    const int idDespesa = tarifa.value(0).toInt();
    // The expense locked and read again: what is booked back is what it holds now.
    SqlQuery despesa(conexao(), QStringLiteral("select valor from despesa where iddespesa = :piddespesa for update"));
    despesa.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!despesa.exec())
        return despesa.error();
    // An expense already gone by the time it is locked is also nothing to reverse.
    if (!despesa.next())
        return {};
    const Money valor = Money::fromVariant(despesa.value(0));
    SqlQuery apaga(conexao(), QStringLiteral("delete from despesa where iddespesa = :piddespesa"));
    apaga.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!apaga.exec())
        return apaga.error();
    SqlQuery solta(conexao(), QStringLiteral("update adiantamento set iddespesa = null where idadiantamento = :pidadiantamento"));
    solta.bind(QStringLiteral("pidadiantamento"), idAdiantamento);
    if (!solta.exec())
        return solta.error();
    const QString quarto = doQuarto(ModuloDados::atual()->DescricaoQuarto, tarifa.value(3).toString());
    // The fee comes back as a "+" entry for the amount just locked, in the same login's book.
    if (const DatabaseError e = caixa(QStringLiteral("Extorno da tarifa do cartão %1 %2").arg(tarifa.value(2).toString().toLower(), quarto),
                                      QStringLiteral("E"), QStringLiteral("+"), agora, valor);
        e.isValid())
        return e;
    if (devolvida)
        *devolvida = valor;
    return {};
}

DatabaseError Estorna(int idAdiantamento, const QDateTime &agora)
{
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        SqlQuery adiantamento(conexao(), QStringLiteral("select a.cnthospedagem, a.valoradiantamento, a.idreceber, q.nome\n"
                                                        "from adiantamento a left join quarto q on q.idquarto = a.idquarto\n"
                                                        "where a.idadiantamento = :pidadiantamento"));
        adiantamento.bind(QStringLiteral("pidadiantamento"), idAdiantamento);
        if (!adiantamento.exec())
            return adiantamento.error();
        // Missing on the first read means another desk deleted it, so the user gets a refusal
        // rather than an error.
        if (!adiantamento.next())
            return motivo(QStringLiteral("Este adiantamento já foi excluído em outra estação."));
        const int cntHospedagem = adiantamento.value(0).toInt();
        // Lock the stay, then read the advance again under that lock, so two desks cannot reverse
        // it twice.
        if (const DatabaseError e = FechamentoConta::TravaEstadaAberta(cntHospedagem); e.isValid())
            return e;
        // Re-read under the stay's lock: another desk may have reversed it meanwhile.
        SqlQuery existe(conexao(), QStringLiteral("select idadiantamento from adiantamento where idadiantamento = :pid for update"));
        existe.bind(QStringLiteral("pid"), idAdiantamento);
        if (!existe.exec())
            return existe.error();
        if (!existe.next())
            return motivo(QStringLiteral("Este adiantamento já foi excluído em outra estação."));
        // The values come from the first read; the locked re-read only proves the row still
        // exists.
        const Money valor = Money::fromVariant(adiantamento.value(1));
        const int idReceber = adiantamento.value(2).toInt();
        const QString nomeQuarto = adiantamento.value(3).toString();

        DatabaseError erro;
        // Any failure to ensure an open box is reported with this one message; the detailed error
        // is dropped.
        if (!Rotinas::GaranteCaixaAberto(std::nullopt, agora, &erro))
            return motivo(QStringLiteral("Caixa Fechado , Por Favor Abra-o Antes De Realizar O Extorno"));
        // The whole advance leaves the cash as an "E" row with sign "-".
        if (const DatabaseError e = caixa(QStringLiteral("Extorno De Adiantamento"), QStringLiteral("E"), QStringLiteral("-"), agora, valor);
            e.isValid())
            return e;
        // Called inside this transaction, which satisfies its check; the amount returned to the
        // cash is not needed here.
        if (const DatabaseError e = EstornaTarifa(idAdiantamento, agora); e.isValid())
            return e;
        if (idReceber > 0) {
            SqlQuery receber(conexao(), QStringLiteral("select pago from receber where idreceber = :pidreceber for update"));
            receber.bind(QStringLiteral("pidreceber"), idReceber);
            if (!receber.exec())
                return receber.error();
            // A receivable already gone is skipped; a cheque marked paid ("S") refuses the whole
            // reversal.
            if (receber.next()) {
                if (receber.value(0).toString() == QLatin1String("S"))
                    return motivo(QStringLiteral("O cheque deste adiantamento já foi compensado; o adiantamento não pode ser excluído."));
                SqlQuery apaga(conexao(), QStringLiteral("delete from receber where idreceber = :pidreceber"));
                apaga.bind(QStringLiteral("pidreceber"), idReceber);
                if (!apaga.exec())
                    return apaga.error();
            }
        }
        SqlQuery apaga(conexao(), QStringLiteral("delete from adiantamento where idadiantamento = :pidadiantamento"));
        apaga.bind(QStringLiteral("pidadiantamento"), idAdiantamento);
        if (!apaga.exec())
            return apaga.error();
        // The anomaly is logged with the room's name, and its result is the transaction's result.
        return Rotinas::RegistraAnormalidadeEm(conexao(), codigoExclusaoMovimento, nomeQuarto);
    });
}

DatabaseError EstornaDaHospedagem(int cntHospedagem, const QDateTime &agora, Money *devolvido)
{
    if (!Sql::inTransaction(conexao()))
        return motivo(QStringLiteral("Estorno dos adiantamentos fora de uma transação: nada foi gravado."));
    SqlQuery q(conexao(), QStringLiteral("select idadiantamento, valoradiantamento from adiantamento\n"
                                         "where cnthospedagem = :pcnthospedagem order by idadiantamento"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec())
        return q.error();
    // All ids are read before any reversal, so the deletes do not run while this query is still
    // being stepped through.
    QList<int> adiantamentos;
    Money soma;
    while (q.next()) {
        adiantamentos.append(q.value(0).toInt());
        soma += Money::fromVariant(q.value(1));
    }
    // Advances are reversed oldest id first, stopping at the first failure.
    for (const int id : adiantamentos)
        if (const DatabaseError e = Estorna(id, agora); e.isValid())
            return e;
    // The total of every advance listed, e.g. 100,00 and 50,00 report 150,00, and only when all
    // were reversed.
    if (devolvido)
        *devolvido = soma;
    return {};
}

} // namespace AdiantamentoHospedagem
