/*
 * Runs the guest registry's database work on the data module's connection: a city lookup, a
 * guest's deletion, and the payment of stays and company receivables. The write paths go through
 * Transaction::run. Its lambda returns a DatabaseError, and refusals built with motivo leave it
 * the same way query errors do. quitaDebito and recebeConvenio both lock the stay row first with
 * travaEstada, then read its balance from vw_quitacao_hospedagem and book it through
 * recebeNaEstada. Both end in releCaixa. sqlValorAReceber's expression is used both by
 * leRecebimentoConvenio and by callers in their own statements.
 */
#include "hospede/OperacoesHospede.h"
#include "Refusal.h"

#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

namespace OperacoesHospede {

namespace {
// Each call asks the data module again, so every statement here runs on whatever connection
// ModuloDados::atual() holds at that moment.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }
}

TextosCidade BuscaCidade(const QVariant &idCidade)
{
    // A null id, or one that converts to 0 (toInt also gives 0 for a non-numeric variant), means
    // no city and is answered without touching the database.
    if (idCidade.isNull() || idCidade.toInt() == 0)
        return {};
    SqlQuery q(conexao(),
               QStringLiteral("SELECT (cidade.nomecidade) as cidade, (estado.idestado) as uf, (pais.nome) as pais from\n"
                              "cidade, estado, pais\n"
                              "WHERE pais.idpais = cidade.idpais and estado.idestado = cidade.idestado\n"
                              "and cidade.idcidade = :pidcidade"));
    q.bind(QStringLiteral("pidcidade"), idCidade);
    // A failed query and an id with no match both give three empty texts, so the caller cannot
    // tell them apart. The joins are inner, so a city whose state or country row is missing also
    // gives no match.
    if (!q.exec() || !q.next())
        return {};
    // The columns come in select order: the city name, the state's id used as its code, and the
    // country name.
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<Impedimento> impedimentoExclusao(int idHospede, const QDate &hoje, DatabaseError *erro)
{
    // Copies the query's error into erro only when the caller passed one, and yields nullopt,
    // which converts to the function's optional.
    const auto falhou = [erro](const SqlQuery &q) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    };
    // Inside the deletion's transaction the shared locks also keep other workstations from
    // adding a reservation or a stay for the guest until it ends.
    SqlQuery reservas(conexao(), QStringLiteral("Select IdReserva from reserva where dtcancela is null and dtchegada >= :PData "
                                                "and idhospede = :PIdHospede lock in share mode"));
    // hoje is the lower limit. A reservation arriving before today no longer blocks the deletion;
    // one arriving today does.
    reservas.bind(QStringLiteral("PData"), hoje).bind(QStringLiteral("PIdHospede"), idHospede);
    if (!reservas.exec())
        return falhou(reservas);
    // One row is enough. Reservations are checked before stays, so a guest with both gets
    // Reservas.
    if (reservas.next())
        return Impedimento::Reservas;
    SqlQuery hospedagens(conexao(), QStringLiteral("select cnthospedagem from hospedagem where status = 'A' and idhospede = :PIdHospede "
                                                   "lock in share mode"));
    hospedagens.bind(QStringLiteral("PIdHospede"), idHospede);
    if (!hospedagens.exec())
        return falhou(hospedagens);
    if (hospedagens.next())
        return Impedimento::HospedagemAtiva;
    return Impedimento::Nenhum;
}

ResultadoExclusao excluiHospede(int idHospede, const QDate &hoje)
{
    // The lambda fills resultado through the by-reference capture. impedimento is reset at the
    // start of each attempt, so a rerun never keeps the value of an earlier one.
    ResultadoExclusao resultado;
    // Run again whole after a deadlock or lock wait: the checks too, on the rows locked again.
    resultado.erro = Transaction::run(conexao(), [&]() -> DatabaseError {
        resultado.impedimento = Impedimento::Nenhum;
        // The guest's row is taken before the checks, so two workstations deleting the same guest
        // run one after the other.
        SqlQuery hospede(conexao(), QStringLiteral("select nome from hospede where idhospede = :pidhospede for update"));
        hospede.bind(QStringLiteral("pidhospede"), idHospede);
        if (!hospede.exec())
            return hospede.error();
        if (!hospede.next())
            return {};  // another workstation deleted it already
        // The name is read now, because once the deletes below have run the row is gone and the
        // log entry still needs it.
        const QString nome = hospede.value(0).toString();
        DatabaseError erro;
        // A failed read ends the lambda with that read's error. A found impediment ends it with an
        // empty error before any delete has run, and the caller then reads resultado.impedimento.
        const std::optional<Impedimento> impedimento = impedimentoExclusao(idHospede, hoje, &erro);
        if (!impedimento)
            return erro;
        resultado.impedimento = *impedimento;
        if (resultado.impedimento != Impedimento::Nenhum)
            return {};
        // Children first, the guest last: a refusal of the guest row takes the children back too.
        static const char *const comandos[] = {
            "DELETE FROM ocorrencia WHERE idhospede= :pidhospede",
            "DELETE FROM foto WHERE idhospede= :pidhospede",
            "DELETE FROM digital WHERE idhospede= :pidhospede",
            "DELETE FROM hospede WHERE idhospede= :pidhospede",
        };
        for (const char *comando : comandos) {
            // idHospede always goes in as a bound value. The first delete that fails returns its
            // error, and the deletes after it do not run.
            SqlQuery q(conexao(), QString::fromLatin1(comando));
            q.bind(QStringLiteral("pidhospede"), idHospede);
            if (!q.exec())
                return q.error();
        }
        // The log names the guest that went, and only once it went.
        return Rotinas::RegistraAnormalidadeEm(conexao(), 25, nome);
    });
    return resultado;
}

std::optional<int> debitosAnteriores(int idHospede, DatabaseError *erro)
{
    // Counts stays, not amounts: each of the guest's stays that the view marks quitada = 'N' adds
    // one.
    SqlQuery q(conexao(), QStringLiteral("select count(*) as totaldebito from hospedagem h\n"
                                         "join vw_quitacao_hospedagem quit on quit.cnthospedagem = h.cnthospedagem\n"
                                         "where h.idhospede = :pidhospede and quit.quitada = 'N'"));
    q.bind(QStringLiteral("pidhospede"), idHospede);
    // erro is optional. Passed as nullptr, a failure is seen only as nullopt.
    if (!q.exec() || !q.next()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    return q.value(0).toInt();
}

namespace {
// Wraps a text for the user as a DatabaseError. Its callers treat it as valid, so it stops the
// lambda just as a query error does.
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// The stay's row locked for the rest of the transaction: another workstation paying it waits.
DatabaseError travaEstada(int cntHospedagem)
{
    SqlQuery trava(conexao(), QStringLiteral("select cnthospedagem from hospedagem where cnthospedagem = :pcnthospedagem for update"));
    trava.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!trava.exec())
        return trava.error();
    // No row means there is no such stay. That becomes a refusal rather than an empty error, so
    // the caller stops.
    if (!trava.next())
        return motivo(QStringLiteral("Hospedagem não encontrada."));
    return {};
}

// What the stay still owes (vw_quitacao_hospedagem), read after its lock.
std::optional<Money> saldoDevedor(int cntHospedagem, DatabaseError *erro)
{
    SqlQuery estada(conexao(), QStringLiteral("select saldo from vw_quitacao_hospedagem where cnthospedagem = :pcnthospedagem"));
    estada.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!estada.exec()) {
        *erro = estada.error();
        return std::nullopt;
    }
    if (!estada.next()) {
        *erro = motivo(QStringLiteral("Hospedagem não encontrada."));
        return std::nullopt;
    }
    // saldo is converted by Money::fromVariant. A zero or negative balance is left for the caller
    // to refuse.
    return Money::fromVariant(estada.value(0));
}

// On the locked stay that owes devido: valor enters the cash book and the stay's vlpago. A stay
// settled by it has its company receivables received with it: left open, "Contas a receber"
// would book that money a second time.
DatabaseError recebeNaEstada(int cntHospedagem, Money valor, Money devido, const QString &memorando,
                             const std::optional<Money> &abertura, const QDateTime &agora)
{
    DatabaseError falha;
    // With abertura the cash box may be opened here, inside the same transaction. When it cannot
    // be ensured, falha holds the reason and no cash entry is made.
    if (!Rotinas::GaranteCaixaAberto(abertura, agora, &falha))
        return falha;
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, QStringLiteral("E"), QStringLiteral("+"), agora, valor, &falha))
        return falha;
    // coalesce counts a stay with no vlpago yet as 0, and the cast keeps the amount in
    // decimal(15,2).
    SqlQuery q(conexao(), QStringLiteral("update hospedagem set vlpago = coalesce(vlpago, 0) + cast(:pvalor as decimal(15,2))\n"
                                         "where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pvalor"), valor.toVariant()).bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec())
        return q.error();
    // Only a payment equal to the whole balance settles the stay. With devido 300.00, a valor of
    // 120.00 stops here; a valor of 300.00 goes on to the receivables.
    if (valor != devido)
        return {};
    // Only the open CONVENIO receivables with this stay's receipt number and guest are marked as
    // received.
    SqlQuery convenio(conexao(), QStringLiteral(
        "update receber r join hospedagem h on h.recibonumero = r.recibonumero and h.idhospede = r.idhospede\n"
        "set r.pago = 'S'\n"
        "where h.cnthospedagem = :pcnthospedagem and r.pago = 'N' and r.formapagamento = 'CONVENIO'"));
    convenio.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    return convenio.exec() ? DatabaseError() : convenio.error();
}

// The operation's end: the data module's cash state as the table holds it now.
DatabaseError releCaixa(const DatabaseError &erro)
{
    // Runs with the transaction's result whatever it was, so the cash figures are reloaded after a
    // refusal or a failure too. The error is passed back unchanged.
    Rotinas::AtualizaSaldoCaixa();
    Rotinas::VerificaCaixaAberto();
    return erro;
}
} // namespace

DatabaseError quitaDebito(int cntHospedagem, Money valor, const QString &memorando, std::optional<Money> abertura,
                          const QDateTime &agora)
{
    return releCaixa(Transaction::run(conexao(), [&]() -> DatabaseError {
        // The stay is locked, then its balance read again: another workstation may have paid it.
        if (const DatabaseError e = travaEstada(cntHospedagem); e.isValid())
            return e;
        DatabaseError erro;
        const std::optional<Money> devido = saldoDevedor(cntHospedagem, &erro);
        if (!devido)
            return erro;
        // A balance of zero or less means nothing is owed.
        if (*devido <= Money())
            return motivo(QStringLiteral("Hospedagem Ja Quitada"));
        // A partial payment is accepted. Only an amount above the balance is refused, and the
        // message shows both amounts as currency text.
        if (valor > *devido)
            return motivo(QStringLiteral("O valor pago (%1) é maior que o saldo devedor (%2).")
                              .arg(valor.toCurrencyText(), devido->toCurrencyText()));
        return recebeNaEstada(cntHospedagem, valor, *devido, memorando, abertura, agora);
    }));
}

QString memorandoRecebimento(const QString &quarto)
{
    // DescricaoQuarto is lowered. For example, "Quarto" and room "12" give "Valor recebido do
    // quarto 12".
    return QStringLiteral("Valor recebido do ") + ModuloDados::atual()->DescricaoQuarto.toLower() + u' ' + quarto;
}

namespace {
// The closed stay a receivable belongs to: its guest's stay of that receipt number (numbers may
// repeat: the latest such stay).
QString sqlEstadaDoReceber(const QString &receber)
{
    // %1 is the caller's alias, used in both correlations. Only stays with status 'I' count, and
    // when a receipt number repeats, the descending order with limit 1 picks the highest
    // cnthospedagem.
    return QStringLiteral("(select est.cnthospedagem from hospedagem est where est.recibonumero = %1.recibonumero\n"
                          " and est.idhospede = %1.idhospede and est.status = 'I' order by est.cnthospedagem desc limit 1)")
        .arg(receber);
}
} // namespace

QString sqlValorAReceber(const QString &receber)
{
    // Example: a stay owes 500, with open CONVENIO receivables A (idreceber 1, valor 300) and B
    // (idreceber 2, valor 400). A gets least(300, greatest(500 - 0, 0)) = 300. B gets least(400,
    // greatest(500 - 300, 0)) = 200. When no view row is found, coalesce falls back to valor.
    return QStringLiteral("case when %1.pago = 'N' and %1.formapagamento = 'CONVENIO' then coalesce(\n"
                          " (select least(%1.valor, greatest(quit.saldo - (select coalesce(sum(antes.valor), 0) from receber antes\n"
                          "    where antes.recibonumero = %1.recibonumero and antes.idhospede = %1.idhospede and antes.pago = 'N'\n"
                          "    and antes.formapagamento = 'CONVENIO' and antes.idreceber < %1.idreceber), 0))\n"
                          "  from vw_quitacao_hospedagem quit where quit.cnthospedagem = %2), %1.valor)\n"
                          " else %1.valor end")
        .arg(receber, sqlEstadaDoReceber(receber));
}

// The open company receivable, its closed stay and what receiving it books now.
std::optional<RecebimentoConvenio> leRecebimentoConvenio(int idReceber, DatabaseError *erro)
{
    // The stay is an inner join, so a receivable without a closed stay gives no row. The room is a
    // left join, so a stay without a room still gives a row, with an empty quarto.
    SqlQuery q(conexao(), QStringLiteral("select %1, h.cnthospedagem, q.nome from receber r\n"
                                         "join hospedagem h on h.cnthospedagem = %2\n"
                                         "left join quarto q on q.idquarto = h.idquarto\n"
                                         "where r.idreceber = :pidreceber and r.pago = 'N' and r.formapagamento = 'CONVENIO'")
                              .arg(sqlValorAReceber(QStringLiteral("r")), sqlEstadaDoReceber(QStringLiteral("r"))));
    q.bind(QStringLiteral("pidreceber"), idReceber);
    if (!q.exec()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    // No row gives nullopt with erro untouched. recebeConvenio tells this case from a failed read
    // by checking erro.isValid().
    if (!q.next())
        return std::nullopt;
    return RecebimentoConvenio{q.value(1).toInt(), q.value(2).toString(), Money::fromVariant(q.value(0))};
}

DatabaseError recebeConvenio(int idReceber, Money valor, std::optional<Money> abertura, const QDateTime &agora)
{
    return releCaixa(Transaction::run(conexao(), [&]() -> DatabaseError {
        const QString jaRecebida = QStringLiteral("Esta conta já foi recebida.");
        DatabaseError erro;
        const std::optional<RecebimentoConvenio> visto = leRecebimentoConvenio(idReceber, &erro);
        // erro is checked before visto, because nullopt stands for both a failure and a missing
        // row.
        if (erro.isValid())
            return erro;
        if (!visto)
            return motivo(jaRecebida);
        // The stay first, then the receivable, as quitaDebito takes them: a workstation paying the
        // stay or receiving the receivable meanwhile is waited for, and then seen.
        if (const DatabaseError e = travaEstada(visto->cntHospedagem); e.isValid())
            return e;
        SqlQuery trava(conexao(), QStringLiteral("select pago from receber where idreceber = :pidreceber for update"));
        trava.bind(QStringLiteral("pidreceber"), idReceber);
        if (!trava.exec())
            return trava.error();
        // pago is read again under the lock. A row that is gone, or anything other than 'N', means
        // another workstation received it first.
        if (!trava.next() || trava.value(0).toString() != QLatin1String("N"))
            return motivo(jaRecebida);
        // Read again after both locks, the figure reflects payments committed in the meantime. A
        // different stay or amount than visto means the figure the user saw is out of date.
        const std::optional<RecebimentoConvenio> conta = leRecebimentoConvenio(idReceber, &erro);
        if (erro.isValid())
            return erro;
        if (!conta || conta->cntHospedagem != visto->cntHospedagem)
            return motivo(jaRecebida);
        if (conta->valor != valor)
            return motivo(QStringLiteral("O saldo desta hospedagem mudou em outra estação: verifique de novo."));
        // A zero figure, from a stay already settled by earlier payments, books no cash and only
        // marks the receivable as received.
        if (valor > Money()) {
            // devido is read under the stay's lock. recebeNaEstada uses it only to decide whether
            // valor settles the stay.
            const std::optional<Money> devido = saldoDevedor(conta->cntHospedagem, &erro);
            if (!devido)
                return erro;
            if (const DatabaseError e =
                    recebeNaEstada(conta->cntHospedagem, valor, *devido, memorandoRecebimento(conta->quarto), abertura, agora);
                e.isValid())
                return e;
        }
        // Marks this receivable itself. When valor settled the stay, recebeNaEstada has already
        // set it to 'S', and this sets the same value again.
        SqlQuery recebe(conexao(), QStringLiteral("update receber set pago = 'S' where idreceber = :pidreceber"));
        recebe.bind(QStringLiteral("pidreceber"), idReceber);
        return recebe.exec() ? DatabaseError() : recebe.error();
    }));
}

} // namespace OperacoesHospede
