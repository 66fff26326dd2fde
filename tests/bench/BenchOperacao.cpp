// Times the front desk's polls on generated hotel histories of two sizes (tools/gera-historico),
// through the front desk's own code and, as the floor, the same statements through the bare
// client library. Run by hand (tools/bench does it on the project's server):
//   bench_operacao --socket <mysql.sock> [--usuario <conta>] [--repeticoes 15] <banco menor> <banco maior>
// A program of its own beside bench_historico: the front desk's data module has the back
// office's class name, so the two libraries cannot be linked together.
#include "BenchOperacao.h"
#include "caixa/AbaCaixa.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "checkout/FechamentoConta.h"
#include "Clock.h"
#include "quartos/ListasQuartos.h"
#include "reservas/ProcessamentoReservas.h"
#include "reservas/Reservas.h"
#include "MedicaoBench.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TfmMain.h"
#include "servicos/AbaPabx.h"
#include "servicos/VigiaDespertador.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace BenchOperacao {

void paraTimers(TfmMain &janela)
{
    for (QTimer *timer : {janela.tmDesocupado, janela.tmArrumando, janela.tmOcupado, janela.tmReservado, janela.tmDespertador,
                          janela.tmPABX})
        timer->stop();
}

std::shared_ptr<TfmMain> janelaIniciada()
{
    auto janela = std::make_shared<TfmMain>();
    paraTimers(*janela);
    janela->iniciaSessao();
    paraTimers(*janela);
    return janela;
}

int preReserva(int idQuarto, int idHospede, const QDate &chegada, const QDate &saida, const QDateTime &agora)
{
    const Reservas::ValorReserva valor = Reservas::CalculaValorReserva(idQuarto, chegada, saida).value();
    Reservas::NovaReserva nova;
    nova.idQuarto = idQuarto;
    nova.idHospede = idHospede;
    nova.chegada = chegada;
    nova.saida = saida;
    nova.diaria = valor.diaria;
    nova.total = valor.total;
    DatabaseError erro;
    const std::optional<int> reserva = Reservas::GravaReserva(nova, std::nullopt, agora, &erro);
    if (!reserva)
        MedicaoBench::falha(QStringLiteral("reserva: ") + erro.message);
    return *reserva;
}

} // namespace BenchOperacao

namespace {

using namespace BenchOperacao;
using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

// The main window with its lists built and their signatures read once, as after the first
// poll; its timers stay off, the bench calls the polls itself.
std::shared_ptr<TfmMain> janelaComListas()
{
    auto janela = std::make_shared<TfmMain>();
    paraTimers(*janela);
    ListasQuartos &listas = *janela->listas;
    janela->LeDiasBloqueio();
    listas.montaDesocupado(true, true);
    listas.montaArrumando(true);
    listas.montaOcupado(true);
    listas.abreReservas(janela->DataBloqueio);
    listas.tmDesocupadoTimer();
    listas.tmArrumandoTimer();
    listas.tmOcupadoTimer();
    listas.tmReservadoTimer();
    return janela;
}

// A closing in cash of the open stay with the most postings, as the check-out window hands it
// over (its rows and rate as read), by the login with the longest open book.
FechamentoConta::Fechamento fechamentoEmDinheiro()
{
    SqlQuery aberta(dmzDados->database(),
                    QStringLiteral("select h.cnthospedagem, h.idhospede, q.nome from hospedagem h join quarto q on q.idquarto = h.idquarto\n"
                                   "where h.status = 'A'\n"
                                   "order by (select count(*) from consumo c where c.cnthospedagem = h.cnthospedagem) desc limit 1"));
    SqlQuery dinheiro(dmzDados->database(), QStringLiteral("select idformapag from formapagamento where descricao = 'DINHEIRO'"));
    if (!aberta.exec() || !aberta.next() || !dinheiro.exec() || !dinheiro.next())
        falha(QStringLiteral("nenhuma hospedagem aberta ou sem a forma DINHEIRO"));
    FechamentoConta::Fechamento f;
    f.cntHospedagem = aberta.value(0).toInt();
    f.idHospede = aberta.value(1).toInt();
    f.quarto = aberta.value(2).toString();
    f.descricaoQuarto = dmzDados->DescricaoQuarto;
    const auto lido = FechamentoConta::LeConferencia(f.cntHospedagem);
    const auto estada = FechamentoConta::LeEstada(f.cntHospedagem, false);
    if (!lido || !estada)
        falha(QStringLiteral("leitura da hospedagem %1").arg(f.cntHospedagem));
    f.lido = *lido;
    f.estada = *estada;
    f.diarias = 1;
    f.pagamento1.forma = QStringLiteral("DINHEIRO");
    f.pagamento1.idFormaPag = dinheiro.value(0).toInt();
    f.pagamento1.valor = estada->vlDiaria;
    f.totalPagamentos = estada->vlDiaria;
    f.totalGeral = estada->vlDiaria;
    f.abertura = Money();
    return f;
}

// A poll when no room changed state: the usual case, every few seconds at every desk.
std::function<std::function<void()>(const Ambiente &)> consultaSemMudanca(void (ListasQuartos::*poll)())
{
    return [poll](const Ambiente &) -> std::function<void()> {
        auto janela = janelaComListas();
        return [janela, poll] {
            MedicaoBench::soEstaJanela(janela.get());
            (janela->listas->*poll)();
        };
    };
}

// The main window's timers (TfmMain), in milliseconds: the rates of the simulated desks. The
// wake-up watch ticks every 500 ms and reads the calls at the first tick of each minute.
constexpr int aCadaDesocupado = 1000, aCadaArrumando = 10000, aCadaOcupado = 500, aCadaReservado = 7500, aCadaDespertador = 60000;
// With the free, unavailable and occupied lists all in use, the fastest timer's tick reads the
// three lists' rooms and starts the others' intervals anew: theirs never come due.
constexpr int aCadaListaDeQuartos = std::min({aCadaDesocupado, aCadaArrumando, aCadaOcupado});

// A desk using all three room-state lists: the occupied list's tick with the other two timers
// running, so the program sends its one read for the three (stopped again, so that no tick comes
// due while another step runs).
std::function<void()> tresListasLigadas(const Ambiente &)
{
    auto janela = janelaComListas();
    return [janela] {
        MedicaoBench::soEstaJanela(janela.get());
        janela->tmDesocupado->start();
        janela->tmArrumando->start();
        janela->tmOcupado->start();
        janela->listas->tmOcupadoTimer();
        paraTimers(*janela);
    };
}

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        // Each list alone (the others off, as at rest): timed, not sent by the simulated desks,
        // whose lists are all in use.
        {"lista de desocupados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmDesocupadoTimer)},
        {"lista de arrumando: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmArrumandoTimer)},
        {"lista de ocupados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmOcupadoTimer)},
        {"listas de desocupados, arrumando e ocupados: uma leitura por tique", tresListasLigadas, aCadaListaDeQuartos},
        {"lista de reservados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmReservadoTimer),
         aCadaReservado},
        // The wake-up watch's first tick of a minute when no call is due (the other ticks of the
        // minute read nothing).
        {"despertador: chamadas devidas",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 VigiaDespertador(janela->tmDespertador, janela.get()).tmDespertadorTimer();
             };
         },
         aCadaDespertador},
        // What the occupied list's poll does when a room's state changed: the signature, then the
        // list (rooms, open stays and guests) read again on the user's room.
        {"lista de ocupados: remontagem depois de mudança",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 (void)ListasQuartos::assinaturaSituacao(QStringLiteral("O"));
                 janela->listas->AtualizaOcupado(dmzDados->qyOcupado->value(QStringLiteral("idquarto")).toInt());
             };
         }},
        // Entering the cash tab: the login's open book, its balance and the buttons, for the
        // login with the longest book today.
        {"caixa: livro do operador",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela, login = MedicaoBench::loginDoMaiorLivro(dmzDados->database())] {
                 MedicaoBench::soEstaJanela(janela.get());
                 dmzDados->LoginAtual = login;
                 janela->abaCaixa->mostra();
             };
         }},
        // The reservations due by the look-ahead date turned into room states (at the start and
        // on entering "Walk-in/Check-in" and "Mapa de reserva"), rolled back after each run.
        {"reservas: processamento das devidas",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 Transaction desfeita(dmzDados->database());
                 ProcessamentoReservas::ProcessaReservas(janela->DataBloqueio);
                 desfeita.rollback();
             };
         },
         0, /*segueOsQuartosDeHoje: the reservations due are today's, as many as the rooms*/ true},
        // The reserved list and "Reserva com quarto ocupado" read again (at the start, after the
        // reservation processing).
        {"reservas: listas de reservados e com quarto ocupado",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 janela->listas->abreReservas(janela->DataBloqueio);
             };
         }},
        // A check-out's closing in cash, rolled back after each run.
        {"check-out: fechar a conta em dinheiro",
         [](const Ambiente &) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             return [f = fechamentoEmDinheiro()] {
                 Transaction desfeita(dmzDados->database());
                 if (const DatabaseError e = FechamentoConta::FecharConta(f, Clock::now()); e.isValid())
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
    };
    return lista;
}

// The front desk as a user meets it, for the statement run: the start after the login (lists,
// reservation processing, cash), every poll once, every tab entered, then each area's steps.
std::vector<Operacao> roteiroDaRecepcao()
{
    return {
        {"recepção: início da sessão", [](const Ambiente &) -> std::function<void()> { return [] { janelaIniciada(); }; }},
        {"recepção: cada consulta periódica",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto janela = janelaIniciada();
                 ListasQuartos &listas = *janela->listas;
                 listas.tmDesocupadoTimer();
                 listas.tmArrumandoTimer();
                 listas.tmOcupadoTimer();
                 listas.tmReservadoTimer();
                 janela->vigiaDespertador->tmDespertadorTimer();
                 janela->abaPabx->tmPABXTimer(janela->VerificaPABX, janela->CaminhoPABX);
             };
         }},
        // A reservation's life, as its windows run it: priced, checked, written without a deposit,
        // confirmed with one in cash, moved to another room, cancelled (by the login whose book is
        // open, beyond the history's live reservations).
        {"reservas: nova, confirmada, transferida e cancelada",
         [](const Ambiente &a) -> std::function<void()> {
             SqlQuery dinheiro(dmzDados->database(), QStringLiteral("select idformapag from formapagamento where descricao = 'DINHEIRO'"));
             if (!dinheiro.exec() || !dinheiro.next())
                 falha(QStringLiteral("sem a forma DINHEIRO"));
             const int forma = dinheiro.value(0).toInt();
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             return [forma, hospede = a.idHospedeFrequente] {
                 const QDateTime agora = Clock::now();
                 const QDate chegada = agora.date().addDays(150), saida = chegada.addDays(2);
                 auto confere = [](const DatabaseError &e) {
                     if (e.isValid())
                         falha(QStringLiteral("reserva: ") + e.message);
                 };
                 confere(Reservas::VerificaReservaQuarto(1, chegada, saida));
                 const int reserva = preReserva(1, hospede, chegada, saida, agora);
                 Reservas::Pagamento deposito;
                 deposito.valor = Money::fromCents(10000);
                 deposito.idFormaPag = forma;
                 deposito.formaPagamento = QStringLiteral("DINHEIRO");
                 confere(Reservas::ConfirmaReserva(reserva, QStringLiteral("ROTEIRO"), deposito, std::nullopt, agora));
                 Reservas::AdiantamentoAtual(reserva);
                 confere(Reservas::TransfereReserva(reserva, 2, chegada, saida, std::nullopt, 0));
                 confere(Reservas::CancelaReserva(reserva, agora));
                 confere(Reservas::RecalculaSituacaoQuarto(1, agora));
             };
         }},
        // A walk-in's check-in in a free room with an advance, as the check-in window writes it,
        // then its advance reversed and its movements removed (the cancellation of a stay).
        {"check-in: hóspede sem reserva, adiantamento, exclusão dos movimentos",
         [](const Ambiente &a) -> std::function<void()> {
             SqlQuery livre(dmzDados->database(), QStringLiteral("select idquarto from quarto where situacao = 'D' order by idquarto limit 1"));
             if (!livre.exec() || !livre.next())
                 falha(QStringLiteral("nenhum quarto livre"));
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             return [quarto = livre.value(0).toInt(), hospede = a.idHospedeFrequente] {
                 const QDateTime agora = Clock::now();
                 const std::optional<int> recibo = Rotinas::ProximoReciboNumero();
                 const std::optional<int> estadia =
                     recibo ? Rotinas::AbreHospedagem(QStringLiteral("N"), *recibo, quarto, hospede, 1, agora.addDays(2),
                                                      Money::fromCents(20000), QStringLiteral("ROTEIRO"))
                            : std::nullopt;
                 if (!estadia || !Rotinas::LancaAdiantamento(QStringLiteral("ROTEIRO"), quarto, hospede, agora, Money::fromCents(20000), *estadia) ||
                     !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("O"), quarto, agora.addDays(2)) ||
                     AdiantamentoHospedagem::EstornaDaHospedagem(*estadia, agora).isValid() ||
                     !Rotinas::ExcluiMovimentoHospedagem(*estadia))
                     falha(QStringLiteral("check-in do roteiro"));
             };
         }},
        {"recepção: cada aba",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto janela = janelaIniciada();
                 for (int aba = 1; aba < janela->PageControl1->count(); ++aba)
                     janela->PageControl1->setCurrentIndex(aba);
                 janela->PageControl1->setCurrentIndex(0);
             };
         }},
    };
}

const std::vector<Operacao> &roteiro()
{
    static const std::vector<Operacao> lista =
        MedicaoBench::juntos({roteiroDaRecepcao(), roteiroInicio(), roteiroReservas(), roteiroCheckout()});
    return lista;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages::install();
    TdmzDados dados;
    dados.LoginAtual = QStringLiteral("RECEPCAO1");
    return MedicaoBench::executa("bench_operacao", app.arguments().mid(1), dados, operacoes(), roteiro());
}
