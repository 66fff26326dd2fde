/*
 * Moves an open stay to another room in two phases. executa first asks the operator everything,
 * outside any transaction: the tolerance check, the destination, the confirmation and the new
 * rate. The rate starts from the room's table price and may be edited in the rate-only values
 * dialog. Only then does grava run inside Transaction::run, re-reading the stay and the new room
 * under row locks, closing the old room's period, repointing the stay and its postings, and
 * setting both rooms' states. Any error grava returns rolls the whole move back.
 */
#include "hospedagem/TransferenciaQuarto.h"

#include "Clock.h"
#include "inicio/FalhaOperacao.h"
#include "quartos/DiariaTabela.h"
#include "hospedagem/DiasDecorridos.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "hospedagem/HospedagemAtual.h"
#include "Messages.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TdmzDados.h"
#include "hospedagem/ValoresHospedagem.h"

namespace TransferenciaQuarto {
namespace {
// The word the messages use for a room: the establishment's own description, or "Quarto" when it
// has none.
QString palavra() { return dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dmzDados->DescricaoQuarto; }

struct QuartoNovo {
    int idQuarto = 0;
    QString nome;
    int idPrecoSimples = 0;
};

// The destination's key, name and table-rate key; nullopt when the statement fails or no room has
// that key.
std::optional<QuartoNovo> leQuarto(int idQuarto)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select idquarto, nome, idprecosimples from quarto where idquarto = :pidquarto"));
    q.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!q.execOrReport() || !q.next())
        return std::nullopt;
    return QuartoNovo{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
}

DatabaseError grava(const HospedagemAtual &vista, const QuartoNovo &novo, Money diariaNova, const Rotinas::HorarioFechamento &horario)
{
    // The moment of the move, read after the operator's answers: the days lodged and the old
    // room's unavailable period count from it.
    const QDateTime agora = Clock::now();
    const QSqlDatabase db = dmzDados->database();
    // The stay on its locked row: another desk may have closed or moved it meanwhile.
    DatabaseError leitura;
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(vista.cntHospedagem, true, &leitura);
    if (leitura.isValid())
        return leitura;
    // Refused when the stay is gone, no longer open, or in another room than the one the operator
    // saw; the earlier read in executa may be stale by the time the transaction runs.
    if (!h || !h->aberta() || h->idQuarto != vista.idQuarto)
        return Recusa(QStringLiteral("A hospedagem foi fechada ou alterada em outra estação.\rNada foi gravado."));

    // Locking the destination's row before checking it makes a second desk moving a guest into the
    // same room wait here and then see it occupied.
    SqlQuery situacao(db, QStringLiteral("select situacao from quarto where idquarto = :pidquarto for update"));
    situacao.bind(QStringLiteral("pidquarto"), novo.idQuarto);
    if (!situacao.exec())
        return situacao.error();
    DatabaseError erro;
    // The period checked runs from today to the planned departure, or to tomorrow when none is set
    // or it is not after today: a move on the 10th with departure on the 13th checks 10 to 13; no
    // departure, or one on the 10th, checks 10 to 11.
    const QDate saida = h->prevSaida.isValid() && h->prevSaida.date() > agora.date() ? h->prevSaida.date() : agora.date().addDays(1);
    const auto disponivel = Rotinas::VerificaDisponibilidadeQuarto(novo.idQuarto, agora.date(), saida, 0, h->cntHospedagem, &erro);
    // A null result means the check itself failed, and erro carries why.
    if (!disponivel)
        return erro;
    // The room must both be marked free ("D") and have no occupation in the period; either failing
    // refuses with nothing written.
    if (!situacao.next() || situacao.value(0).toString() != QLatin1String("D")
        || disponivel->ocupacao != Rotinas::OcupacaoQuarto::Livre)
        return Recusa(palavra() + u' ' + novo.nome + QStringLiteral(" não está livre no período.\rNada foi gravado."));

    // The days lodged so far in the old room, at its rate.
    const PeriodoEncerrado periodo = EncerraPeriodo(*h, Rotinas::DiasDecorridos(h->entrada, agora, horario), h->vlDiaria, true);
    // naTransferencia picks which pair of columns receives the closed period's amount and days,
    // vltransferencia/diastransferencia or vlaltera/diasaltera; either way the stay gets the new
    // room and the new rate.
    SqlQuery estada(db, periodo.naTransferencia
                            ? QStringLiteral("update hospedagem set idquarto = :pidquarto, vldiaria = :pvldiaria, "
                                             "vltransferencia = :pvalor, diastransferencia = :pdias where cnthospedagem = :pcnthospedagem")
                            : QStringLiteral("update hospedagem set idquarto = :pidquarto, vldiaria = :pvldiaria, "
                                             "vlaltera = :pvalor, diasaltera = :pdias where cnthospedagem = :pcnthospedagem"));
    estada.bind(QStringLiteral("pidquarto"), novo.idQuarto)
        .bind(QStringLiteral("pvldiaria"), diariaNova.toVariant())
        .bind(QStringLiteral("pvalor"), (periodo.naTransferencia ? *periodo.vlTransferencia : periodo.vlAltera).toVariant())
        .bind(QStringLiteral("pdias"), periodo.naTransferencia ? periodo.diasTransferencia : periodo.diasAltera)
        .bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
    if (!estada.exec())
        return estada.error();

    // Everything posted to the stay follows it, keeping its keys.
    for (const char *tabela : {"consumo", "adiantamento", "acompanha"}) {
        // The table names come from the fixed list above; a failure on any table returns at once,
        // and the transaction undoes the tables already moved.
        SqlQuery move(db, QStringLiteral("update %1 set idquarto = :pidquarto where cnthospedagem = :pcnthospedagem")
                              .arg(QLatin1String(tabela)));
        move.bind(QStringLiteral("pidquarto"), novo.idQuarto).bind(QStringLiteral("pcnthospedagem"), h->cntHospedagem);
        if (!move.exec())
            return move.error();
    }

    DatabaseError falha;
    // The new room becomes occupied until the planned departure, then the old one unavailable from
    // the move's moment; if the first write fails the second is skipped, and falha, invalid when
    // both succeed, is what the transaction sees.
    if (Rotinas::AtualizaSituacaoQuarto(QStringLiteral("O"), novo.idQuarto, h->prevSaida, &falha))
        Rotinas::IndisponibilizaQuarto(h->idQuarto, agora, &falha);
    return falha;
}
} // namespace

bool executa(QWidget *pai, int cntHospedagem, int idQuartoNovo)
{
    const std::optional<HospedagemAtual> h = HospedagemAtual::le(cntHospedagem);
    if (!h)
        return false;
    // Lower-cased because it sits mid-sentence in the messages below.
    const QString word = palavra().toLower();
    const std::optional<Rotinas::HorarioFechamento> horario = Rotinas::LeHorarioFechamento();
    if (!horario)
        return false;
    const QDateTime agora = Clock::now();
    // Inside the tolerance after entry the move is refused: with entry at 14:00 and a tolerance of
    // 00:30, a move at 14:20 is refused and one at 14:31 goes on.
    if (agora < h->entrada.addMSecs(horario->tolerancia.msecsSinceStartOfDay())) {
        Messages::information(QStringLiteral("Não é permitida a transferência do ") + word
                              + QStringLiteral(" por estar dentro do horário de tolerância!\r\r"
                                               "Selecione a opção \"CANCELAR\" nesta mesma aba, clicando com o botão direito do mouse, \r"
                                               "em seguida, favor abrir outra conta!"));
        return false;
    }
    // 0 means no room was picked; choosing the current room is refused the same way.
    if (idQuartoNovo == 0 || idQuartoNovo == h->idQuarto) {
        Messages::information(QStringLiteral("Selecione na lista de desocupados o ") + word + QStringLiteral(" de destino."));
        return false;
    }
    const std::optional<QuartoNovo> novo = leQuarto(idQuartoNovo);
    if (!novo)
        return false;
    if (!Messages::ask(QStringLiteral("Deseja transferir o hóspede ") + h->nomeHospede + QStringLiteral(" do ") + word + u' '
                       + h->nomeQuarto + QStringLiteral(" para o ") + word + u' ' + novo->nome + QStringLiteral(" ?")))
        return false;

    // The new rate defaults to the destination's table price for today; nullopt from the table
    // lookup ends the move.
    std::optional<Money> diaria = Rotinas::DiariaTabela(novo->idPrecoSimples, agora.date());
    if (!diaria)
        return false;
    if (Messages::ask(QStringLiteral("Deseja alterar o valor da nova diária? "))) {
        PedidoValores pedido;
        pedido.modo = ModoValores::SoDiaria;
        pedido.nomeQuarto = novo->nome;
        pedido.idQuarto = novo->idQuarto;
        pedido.inicial.diaria = *diaria;
        // Cancelling the dialog keeps the table price.
        if (const std::optional<ValoresHospedagem> v = DialogoValores::pergunta(pai, pedido))
            diaria = v->diaria;
    }

    // All writes run in one transaction; a valid error means it was rolled back, and it is shown
    // before returning false.
    const DatabaseError erro =
        Transaction::run(dmzDados->database(), [&]() -> DatabaseError { return grava(*h, *novo, *diaria, *horario); });
    if (erro.isValid()) {
        MostraFalha(erro);
        return false;
    }
    return true;
}

} // namespace TransferenciaQuarto
