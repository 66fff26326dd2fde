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

std::optional<int> consumos(int cntHospedagem)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select count(*) as total from consumo where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

QString textoConsumo() { return QStringLiteral("Existe consumo lançado para este ") + palavra() + QStringLiteral(".\rNão será possível cancelar a hospedagem!"); }

DatabaseError grava(const HospedagemAtual &vista, const QDateTime &agora, Money *devolvido)
{
    // Read again on the locked row: another desk may have closed it or posted to it.
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(vista.cntHospedagem, true);
    if (!h || !h->aberta() || h->idQuarto != vista.idQuarto)
        return Recusa(QStringLiteral("A hospedagem foi fechada ou alterada em outra estação.\rNada foi gravado."));
    const std::optional<int> lancados = consumos(h->cntHospedagem);
    if (!lancados)
        return Recusa(QStringLiteral("Não foi possível ler o consumo da hospedagem."));
    if (*lancados > 0)
        return Recusa(textoConsumo());
    // The guest leaves within the tolerance: what was advanced goes back through the cash book,
    // each advance as its own reversal does it (while the stay is still open).
    if (const DatabaseError e = AdiantamentoHospedagem::EstornaDaHospedagem(h->cntHospedagem, agora, devolvido); e.isValid())
        return e;
    SqlQuery q(dmzDados->database(), QStringLiteral("update hospedagem set status = 'I' where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
    if (!q.exec())
        return q.error();
    if (!Rotinas::ExcluiMovimentoHospedagem(h->cntHospedagem)
        || !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("A"), h->idQuarto, agora.addSecs(qint64(0.04 * 86400)))
        || !Rotinas::RegistraAnormalidade(10, h->nomeQuarto))
        return Recusa(QStringLiteral("Não foi possível cancelar a hospedagem. Nada foi gravado."));
    return {};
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
    const std::optional<int> lancados = consumos(cntHospedagem);
    if (!lancados)
        return false;
    if (*lancados > 0) {
        Messages::information(textoConsumo());
        return false;
    }
    if (!Messages::ask(QStringLiteral("Deseja cancelar conta do ") + palavra() + u' ' + h->nomeQuarto + QStringLiteral(" ?")))
        return false;
    Money devolvido;
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError { return grava(*h, agora, &devolvido); });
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
