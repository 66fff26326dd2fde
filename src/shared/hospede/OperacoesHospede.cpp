#include "hospede/OperacoesHospede.h"

#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

namespace OperacoesHospede {

namespace {
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }
}

TextosCidade BuscaCidade(const QVariant &idCidade)
{
    if (idCidade.isNull() || idCidade.toInt() == 0)
        return {};
    SqlQuery q(conexao(),
               QStringLiteral("SELECT (cidade.nomecidade) as cidade, (estado.idestado) as uf, (pais.nome) as pais from\n"
                              "cidade, estado, pais\n"
                              "WHERE pais.idpais = cidade.idpais and estado.idestado = cidade.idestado\n"
                              "and cidade.idcidade = :pidcidade"));
    q.bind(QStringLiteral("pidcidade"), idCidade);
    if (!q.exec() || !q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

Impedimento impedimentoExclusao(int idHospede, const QDate &hoje)
{
    // Inside the deletion's transaction the shared locks also keep other workstations from
    // adding a reservation or a stay for the guest until it ends.
    SqlQuery reservas(conexao(), QStringLiteral("Select IdReserva from reserva where dtcancela is null and dtchegada >= :PData "
                                                "and idhospede = :PIdHospede lock in share mode"));
    reservas.bind(QStringLiteral("PData"), hoje).bind(QStringLiteral("PIdHospede"), idHospede);
    if (reservas.exec() && reservas.next())
        return Impedimento::Reservas;
    SqlQuery hospedagens(conexao(), QStringLiteral("select cnthospedagem from hospedagem where status = 'A' and idhospede = :PIdHospede "
                                                   "lock in share mode"));
    hospedagens.bind(QStringLiteral("PIdHospede"), idHospede);
    if (hospedagens.exec() && hospedagens.next())
        return Impedimento::HospedagemAtiva;
    return Impedimento::Nenhum;
}

ResultadoExclusao excluiHospede(int idHospede, const QDate &hoje)
{
    ResultadoExclusao resultado;
    Transaction transacao(conexao());
    if (!transacao.isActive()) {
        resultado.erro = transacao.error();
        return resultado;
    }
    SqlQuery hospede(conexao(), QStringLiteral("select nome from hospede where idhospede = :pidhospede for update"));
    hospede.bind(QStringLiteral("pidhospede"), idHospede);
    if (!hospede.exec()) {
        resultado.erro = hospede.error();
        return resultado;
    }
    if (!hospede.next())
        return resultado;  // another workstation deleted it already
    const QString nome = hospede.value(0).toString();
    resultado.impedimento = impedimentoExclusao(idHospede, hoje);
    if (resultado.impedimento != Impedimento::Nenhum)
        return resultado;
    // Children first, the guest last: a refusal of the guest row takes the children back too.
    static const char *const comandos[] = {
        "DELETE FROM ocorrencia WHERE idhospede= :pidhospede",
        "DELETE FROM foto WHERE idhospede= :pidhospede",
        "DELETE FROM digital WHERE idhospede= :pidhospede",
        "DELETE FROM hospede WHERE idhospede= :pidhospede",
    };
    for (const char *comando : comandos) {
        SqlQuery q(conexao(), QString::fromLatin1(comando));
        q.bind(QStringLiteral("pidhospede"), idHospede);
        if (!q.exec()) {
            resultado.erro = q.error();
            return resultado;
        }
    }
    // The log names the guest that went, and only once it went.
    if (!Rotinas::RegistraAnormalidade(25, nome)) {
        resultado.erro.message = QStringLiteral("Não foi possível registrar a exclusão.");
        return resultado;
    }
    if (!transacao.commit())
        resultado.erro = transacao.error();
    return resultado;
}

int debitosAnteriores(int idHospede)
{
    SqlQuery q(conexao(), QStringLiteral("select count(*) as totaldebito from hospedagem h\n"
                                         "join vw_quitacao_hospedagem quit on quit.cnthospedagem = h.cnthospedagem\n"
                                         "where h.idhospede = :pidhospede and quit.quitada = 'N'"));
    q.bind(QStringLiteral("pidhospede"), idHospede);
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toInt();
}

DatabaseError quitaDebito(int cntHospedagem, Money valor, const QString &memorando, std::optional<Money> abertura,
                          const QDateTime &agora)
{
    auto motivo = [](const QString &texto) { return DatabaseError{QString(), texto, QString()}; };
    const DatabaseError erro = Transaction::run(conexao(), [&]() -> DatabaseError {
        // The stay is locked, then its balance read again: another workstation may have paid it.
        SqlQuery trava(conexao(), QStringLiteral("select cnthospedagem from hospedagem where cnthospedagem = :pcnthospedagem for update"));
        trava.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
        if (!trava.exec())
            return trava.error();
        if (!trava.next())
            return motivo(QStringLiteral("Hospedagem não encontrada."));
        SqlQuery estada(conexao(), QStringLiteral("select saldo from vw_quitacao_hospedagem where cnthospedagem = :pcnthospedagem"));
        estada.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
        if (!estada.exec() || !estada.next())
            return estada.error();
        const Money devido = Money::fromVariant(estada.value(0));
        if (devido <= Money())
            return motivo(QStringLiteral("Hospedagem Ja Quitada"));
        if (valor > devido)
            return motivo(QStringLiteral("O valor pago (%1) é maior que o saldo devedor (%2).")
                              .arg(valor.toCurrencyText(), devido.toCurrencyText()));

        DatabaseError falha;
        if (!Rotinas::GaranteCaixaAberto(abertura, agora, &falha))
            return falha;
        if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, QStringLiteral("E"), QStringLiteral("+"), agora, valor, &falha))
            return falha;
        SqlQuery q(conexao(), QStringLiteral("update hospedagem set vlpago = coalesce(vlpago, 0) + cast(:pvalor as decimal(15,2))\n"
                                             "where cnthospedagem = :pcnthospedagem"));
        q.bind(QStringLiteral("pvalor"), valor.toVariant()).bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
        if (!q.exec())
            return q.error();
        // Settled, the stay's company receivable is paid by this money: left open, "Contas a
        // receber" would book it a second time.
        if (valor == devido) {
            SqlQuery convenio(conexao(), QStringLiteral(
                "update receber r join hospedagem h on h.recibonumero = r.recibonumero and h.idhospede = r.idhospede\n"
                "set r.pago = 'S'\n"
                "where h.cnthospedagem = :pcnthospedagem and r.pago = 'N' and r.formapagamento = 'CONVENIO'"));
            convenio.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
            if (!convenio.exec())
                return convenio.error();
        }
        return {};
    });
    Rotinas::AtualizaSaldoCaixa();
    Rotinas::VerificaCaixaAberto();
    return erro;
}

} // namespace OperacoesHospede
