#include "hospedagem/CancelamentoHospedagem.h"

#include "Clock.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "inicio/FalhaOperacao.h"
#include "hospedagem/DiasDecorridos.h"
#include "hospedagem/HospedagemAtual.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TdmzDados.h"

namespace CancelamentoHospedagem {
namespace {
QString palavra() { return dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("quarto") : dmzDados->DescricaoQuarto.toLower(); }

// What keeps a stay from being cancelled: its postings, or an advance's cheque already cashed
// (its money came in through the receivables; the advance can no longer be given back). Inside
// the cancel's transaction the advances' receivables are read locked, so none is cashed meanwhile.
// An empty text: nothing; nullopt: the read failed (erro says why).
std::optional<QString> impedimento(int cntHospedagem, bool trava, DatabaseError *erro)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select count(*) as total from consumo where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec() || !q.next()) {
        *erro = q.error();
        return std::nullopt;
    }
    if (q.value(0).toInt() > 0)
        return QStringLiteral("Existe consumo lançado para este ") + palavra() + QStringLiteral(".\rNão será possível cancelar a hospedagem!");
    SqlQuery cheques(dmzDados->database(), QStringLiteral("select r.pago from adiantamento a join receber r on r.idreceber = a.idreceber\n"
                                                          "where a.cnthospedagem = :pcnthospedagem")
                                               + (trava ? QStringLiteral(" for update") : QString()));
    cheques.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!cheques.exec()) {
        *erro = cheques.error();
        return std::nullopt;
    }
    while (cheques.next())
        if (cheques.value(0).toString() == QLatin1String("S"))
            return QStringLiteral("O cheque de um adiantamento deste ") + palavra()
                   + QStringLiteral(" já foi compensado.\rNão será possível cancelar a hospedagem!");
    return QString();
}

DatabaseError grava(const HospedagemAtual &vista, Money *devolvido)
{
    // The moment of the cancellation, read after the operator's answer.
    const QDateTime agora = Clock::now();
    // Read again on the locked row: another desk may have closed it or posted to it.
    DatabaseError falha;
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(vista.cntHospedagem, true, &falha);
    if (falha.isValid())
        return falha;
    if (!h || !h->aberta() || h->idQuarto != vista.idQuarto)
        return Recusa(QStringLiteral("A hospedagem foi fechada ou alterada em outra estação.\rNada foi gravado."));
    const std::optional<QString> impede = impedimento(h->cntHospedagem, true, &falha);
    if (!impede)
        return falha;
    if (!impede->isEmpty())
        return Recusa(*impede);
    // The guest leaves within the tolerance: what was advanced goes back through the cash book,
    // each advance as its own reversal does it (while the stay is still open).
    if (const DatabaseError e = AdiantamentoHospedagem::EstornaDaHospedagem(h->cntHospedagem, agora, devolvido); e.isValid())
        return e;
    SqlQuery q(dmzDados->database(), QStringLiteral("update hospedagem set status = 'I' where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
    if (!q.exec())
        return q.error();
    if (!Rotinas::ExcluiMovimentoHospedagem(h->cntHospedagem, &falha)
        || !Rotinas::IndisponibilizaQuarto(h->idQuarto, agora, &falha))
        return falha.isValid() ? falha : Recusa(QStringLiteral("Não foi possível cancelar a hospedagem. Nada foi gravado."));
    return Rotinas::RegistraAnormalidadeEm(dmzDados->database(), 10, h->nomeQuarto);
}
} // namespace

bool executa(QWidget *, int cntHospedagem)
{
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(cntHospedagem);
    if (!h)
        return false;
    if (!h->saida.isNull()) {
        Messages::information(QStringLiteral("Não é possível cancelar a conta do ") + palavra() + QStringLiteral(", pois já foi fechada a conta."));
        return false;
    }
    const std::optional<Rotinas::HorarioFechamento> horario = Rotinas::LeHorarioFechamento();
    if (!horario)
        return false;
    const QDateTime agora = Clock::now();
    const qint64 minutos = h->entrada.secsTo(agora) / 60;
    if (minutos > horario->tolerancia.msecsSinceStartOfDay() / 60000) {
        Messages::information(QStringLiteral("Não é possível cancelar a conta do ") + palavra() + QStringLiteral(", pois já passou da tolerância."));
        return false;
    }
    DatabaseError leitura;
    const std::optional<QString> impede = impedimento(cntHospedagem, false, &leitura);
    if (!impede || !impede->isEmpty()) {
        MostraFalha(impede ? Recusa(*impede) : leitura);
        return false;
    }
    if (!Messages::ask(QStringLiteral("Deseja cancelar conta do ") + palavra() + u' ' + h->nomeQuarto + QStringLiteral(" ?")))
        return false;
    Money devolvido;
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError { return grava(*h, &devolvido); });
    // The cash rows written (or rolled back) change the login's balance the desk shows.
    if (erro.isValid() || devolvido > Money()) {
        Rotinas::AtualizaSaldoCaixa();
        Rotinas::VerificaCaixaAberto();
    }
    if (erro.isValid()) {
        MostraFalha(erro);
        return false;
    }
    if (devolvido > Money())
        Messages::information(QStringLiteral("Adiantamentos estornados no caixa: ") +
                              devolvido.toCurrencyText() + QStringLiteral("."));
    return true;
}

} // namespace CancelamentoHospedagem
