/*
 * Changes an open stay after a permission check. executa reads the stay, asks for the new values
 * through DialogoValores, and reads the closing hour only when the rate changed. It then runs
 * grava inside one transaction. grava rereads the stay locked and refuses if it was closed or
 * changed meanwhile. It rechecks the room's availability up to the departure, then writes the
 * old-rate split, the room's period end and the stay's own fields. Any refusal or error comes back
 * from the transaction and is shown through MostraFalha.
 */
#include "hospedagem/AlteracaoHospedagem.h"

#include "Clock.h"
#include "inicio/FalhaOperacao.h"
#include "hospedagem/DiasDecorridos.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "hospedagem/HospedagemAtual.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "hospedagem/ValoresHospedagem.h"

namespace AlteracaoHospedagem {
namespace {
// Falls back to "Quarto" when the data module has no room description.
QString palavra() { return dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dmzDados->DescricaoQuarto; }

// The reservation in the way, as the message shows it.
DatabaseError reservaNoPeriodo(int idReserva)
{
    DatabaseError erro;
    const std::optional<QString> texto = Rotinas::TextoReservadoNoPeriodo(idReserva, erro);
    // With a text, the refusal quotes the reservation. Without one, erro carries the failed read
    // instead.
    return texto ? Recusa(*texto) : erro;
}

struct NovaDiaria {
    Money valor;
    Rotinas::HorarioFechamento horario;
};

DatabaseError grava(const HospedagemAtual &vista, const ValoresHospedagem &v, const std::optional<NovaDiaria> &nova,
                    const QDateTime &agora)
{
    const QSqlDatabase db = dmzDados->database();
    DatabaseError leitura;
    // trava makes this a locking select, so the row holds still until the transaction ends. vista
    // is the copy the dialog was built on.
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(vista.cntHospedagem, true, &leitura);
    if (leitura.isValid())
        return leitura;
    // Comparing room and rate with vista catches a transfer or a rate change made after the dialog
    // opened. Without this check, the split below would use stale values.
    if (!h || !h->aberta() || h->idQuarto != vista.idQuarto || h->vlDiaria != vista.vlDiaria)
        return Recusa(QStringLiteral("A hospedagem foi fechada ou alterada em outra estação.\rNada foi gravado."));

    DatabaseError erro;
    // A departure not after today is replaced by tomorrow, so the window always spans at least one
    // day. For example, today the 10th with prevSaida the 9th checks the 10th to the 11th.
    const QDate saida = v.prevSaida > agora.date() ? v.prevSaida : agora.date().addDays(1);
    const auto disponivel = Rotinas::VerificaDisponibilidadeQuarto(h->idQuarto, agora.date(), saida, 0, h->cntHospedagem, &erro);
    // nullopt means the availability query failed, and erro says why.
    if (!disponivel)
        return erro;
    if (disponivel->ocupacao == Rotinas::OcupacaoQuarto::Reservado)
        return reservaNoPeriodo(disponivel->id);
    if (disponivel->ocupacao == Rotinas::OcupacaoQuarto::Hospedado)
        return Recusa(palavra() + u' ' + h->nomeQuarto + QStringLiteral(" tem outra hospedagem no período.\rNada foi gravado."));

    if (nova) {
        // Closes the period up to now at the old rate h->vlDiaria, added to vlaltera/diasaltera.
        // For example, 3 elapsed days with 1 already counted by diasJaCobrados at 100.00 adds 2
        // days and 200.00. The new rate is stored next to them.
        const PeriodoEncerrado periodo =
            EncerraPeriodo(*h, Rotinas::DiasDecorridos(h->entrada, agora, nova->horario), h->vlDiaria, false);
        SqlQuery q(db, QStringLiteral("update hospedagem set vlaltera = :pvlaltera, diasaltera = :pdiasaltera, "
                                      " vldiaria = :pvldiaria where cnthospedagem = :pcnthospedagem"));
        q.bind(QStringLiteral("pvlaltera"), periodo.vlAltera.toVariant())
            .bind(QStringLiteral("pdiasaltera"), periodo.diasAltera)
            .bind(QStringLiteral("pvldiaria"), nova->valor.toVariant())
            .bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
        if (!q.exec())
            return q.error();
    }
    // The room's datafim is rewritten only when the departure date moved.
    if (v.prevSaida != h->prevSaida.date()) {
        // An occupied room's period ends at its stay's expected departure.
        SqlQuery q(db, QStringLiteral("update quarto set datafim = :pdatafim where idquarto = :pidquarto"));
        q.bind(QStringLiteral("pdatafim"), v.prevSaida.startOfDay()).bind(QStringLiteral("pidquarto"), h->idQuarto);
        if (!q.exec())
            return q.error();
    }
    SqlQuery q(db, QStringLiteral("update hospedagem set prevsaida = :pprevsaida, acompanhantes = :pacompanhantes, "
                                  " observacao = :pobservacao where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pprevsaida"), v.prevSaida.startOfDay())
        .bind(QStringLiteral("pacompanhantes"), v.acompanhantes)
        .bind(QStringLiteral("pobservacao"), v.observacao.left(60))
        .bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
    if (!q.exec())
        return q.error();
    return {};
}
} // namespace

bool executa(QWidget *pai, int cntHospedagem)
{
    // Checked before anything is read or asked.
    if (!Rotinas::TemDireito(QStringLiteral("halterar"))) {
        Messages::show({QStringLiteral("Usuario Sem Permissao Para Esta Operação!!"), QStringLiteral("AVISO"), Messages::Icon::Warning,
                        Messages::Buttons::Ok});
        return false;
    }
    // Without a row, or on a failed read (which le reports itself when no erro is passed), nothing
    // is asked.
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(cntHospedagem);
    if (!h)
        return false;
    PedidoValores pedido;
    pedido.modo = ModoValores::Alteracao;
    pedido.nomeQuarto = h->nomeQuarto;
    pedido.idQuarto = h->idQuarto;
    pedido.inicial.diaria = h->vlDiaria;
    pedido.inicial.acompanhantes = h->acompanhantes;
    pedido.inicial.prevSaida = h->prevSaida.date();
    pedido.inicial.observacao = h->observacao;
    const std::optional<ValoresHospedagem> v = DialogoValores::pergunta(pai, pedido);
    if (!v)
        return false;

    // One instant for the whole change: both the elapsed days and the availability window use it.
    const QDateTime agora = Clock::now();
    std::optional<NovaDiaria> nova;
    // Only a changed rate needs the closing hour. If the settings hold a bad time,
    // LeHorarioFechamento has already shown it, and the change stops before writing.
    if (v->diaria != h->vlDiaria) {
        const std::optional<Rotinas::HorarioFechamento> horario = Rotinas::LeHorarioFechamento();
        if (!horario)
            return false;
        // The days lodged so far are billed at the stay's rate in force until now (whatever
        // the price table says today), as a transfer bills them.
        nova = NovaDiaria{v->diaria, *horario};
    }
    // The DatabaseError grava returns decides the transaction's outcome. h and v are the values
    // the operator confirmed.
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError { return grava(*h, *v, nova, agora); });
    if (erro.isValid()) {
        MostraFalha(erro);
        return false;
    }
    Messages::information(QStringLiteral("Alterado com sucesso"));
    return true;
}

} // namespace AlteracaoHospedagem
