// The front desk's reservations and stays, as its windows run them: the reservation dialog (new,
// existing, two desks on one deposit, moved, cancelled), the multiple reservation, the reserved
// lists' actions, the reservations' processing on a later day, the check-in of a due reservation
// with and without a deposit, the walk-in, a stay's change, companions, voucher and
// cancellation, the room transfer and the registration form.
#include "BenchOperacao.h"
#include "Clock.h"
#include "DialogDriver.h"
#include "DataSet.h"
#include "ReportPreview.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"
#include "hospedagem/AlteracaoHospedagem.h"
#include "hospedagem/CancelamentoHospedagem.h"
#include "hospedagem/GravacaoWalkin.h"
#include "quartos/DiariaTabela.h"
#include "hospedagem/ImprimeFNRH.h"
#include "hospedagem/TComprovanteHospedagem.h"
#include "hospedagem/TfmAcompanha.h"
#include "hospedagem/TfmListAcomp.h"
#include "hospedagem/TransferenciaQuarto.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "quartos/ListasQuartos.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "reservas/AcoesReservaLista.h"
#include "reservas/CheckInReserva.h"
#include "reservas/DatasReserva.h"
#include "reservas/ProcessamentoReservas.h"
#include "reservas/Reservas.h"
#include "reservas/TFmMultiReserva.h"
#include "reservas/TfmCadastraReserva.h"
#include "reservas/TfmTransfReserva.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace BenchOperacao {
namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

ScriptedMessages &caixas() { return ScriptedMessages::current(); }

// Fails the step with the last box the program showed when what it did did not go through.
void confere(bool feito, const QString &oQue)
{
    if (!feito)
        falha(oQue + QStringLiteral(": ") + caixas().lastText());
}

int formaDinheiro()
{
    SqlQuery dinheiro(dmzDados->database(), QStringLiteral("select idformapag from formapagamento where descricao = 'DINHEIRO'"));
    if (!dinheiro.exec() || !dinheiro.next())
        falha(QStringLiteral("sem a forma DINHEIRO"));
    return dinheiro.value(0).toInt();
}

// A desk whose cash book is open (money taken at once asks nothing).
void operadorComCaixa() { dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database()); }

struct Quarto {
    int id = 0;
    QString nome;
    int idPrecoSimples = 0;
};

// Rooms that the front desk's own rule finds free over [chegada, saida), in key order: for an arrival
// today those free now; for a later one those free now first (a small hotel's rooms free now are
// few, and may all be reserved then).
QList<Quarto> quartosLivres(const QDate &chegada, const QDate &saida, int quantos, int ignoraHospedagem = 0)
{
    SqlQuery livres(dmzDados->database(), QStringLiteral("select idquarto, nome, idprecosimples from quarto where situacao = 'D' or :pdepois"
                                                         " order by situacao = 'D' desc, idquarto"));
    livres.bind(QStringLiteral("pdepois"), chegada > Clock::today());
    if (!livres.exec())
        falha(livres.error().message);
    QList<Quarto> achados;
    while (achados.size() < quantos && livres.next()) {
        DatabaseError erro;
        const auto d = Rotinas::VerificaDisponibilidadeQuarto(livres.value(0).toInt(), chegada, saida, 0, ignoraHospedagem, &erro);
        if (d && d->ocupacao == Rotinas::OcupacaoQuarto::Livre)
            achados.append({livres.value(0).toInt(), livres.value(1).toString(), livres.value(2).toInt()});
    }
    if (achados.size() < quantos)
        falha(QStringLiteral("quartos livres de %1 a %2").arg(chegada.toString(Qt::ISODate), saida.toString(Qt::ISODate)));
    return achados;
}

// A reservation as the dialog writes it (a deposit in cash when given).
int reserva(const Quarto &quarto, int hospede, const QDate &chegada, const QDate &saida, Money deposito, int forma)
{
    const Reservas::ValorReserva valor = Reservas::CalculaValorReserva(quarto.id, chegada, saida).value();
    Reservas::NovaReserva nova;
    nova.idQuarto = quarto.id;
    nova.idHospede = hospede;
    nova.chegada = chegada;
    nova.saida = saida;
    nova.diaria = valor.diaria;
    nova.total = valor.total;
    nova.adiantamento.valor = deposito;
    nova.adiantamento.idFormaPag = forma;
    nova.adiantamento.formaPagamento = QStringLiteral("DINHEIRO");
    DatabaseError erro;
    const std::optional<int> id = Reservas::GravaReserva(nova, std::nullopt, Clock::now(), &erro);
    if (!id)
        falha(QStringLiteral("reserva: ") + erro.message);
    return *id;
}

// The hotel set up (as the back office's settings dialog writes it) for weekday prices and the
// registration form at check-in, for the length of a step; then as it was.
class CasaComFnrhEPrecoPorDia {
public:
    CasaComFnrhEPrecoPorDia()
    {
        SqlQuery atual(dmzDados->database(), QStringLiteral("select tabelapreco, fnrh from config where idconfig = 1"));
        if (!atual.exec() || !atual.next())
            falha(QStringLiteral("sem configuração"));
        m_tabela = atual.value(0);
        m_fnrh = atual.value(1);
        grava(QStringLiteral("1"), QStringLiteral("S"));
    }
    ~CasaComFnrhEPrecoPorDia() { grava(m_tabela, m_fnrh); }

private:
    static void grava(const QVariant &tabela, const QVariant &fnrh)
    {
        SqlQuery q(dmzDados->database(), QStringLiteral("update config set tabelapreco = :t, fnrh = :f where idconfig = 1"));
        q.bind(QStringLiteral("t"), tabela).bind(QStringLiteral("f"), fnrh);
        if (!q.exec())
            falha(q.error().message);
        dmzDados->leConfiguracao();
    }
    QVariant m_tabela, m_fnrh;
};

// The workstation's clock some days ahead for the length of a step.
class DiasDepois {
public:
    explicit DiasDepois(int dias)
    {
        const QDateTime agora = QDateTime::currentDateTime().addDays(dias);
        Clock::setSource([agora] { return agora; });
    }
    ~DiasDepois() { Clock::setSource({}); }
};

// OK in the values dialog, with the rate, advance (in cash) and departure given (empty: as shown).
void confirmaValores(const QString &diaria = {}, const QString &adiantamento = {}, int forma = 0, const QDate &saida = {})
{
    DialogDriver::whenShown<TfmPrecDir>([=](TfmPrecDir *d) {
        if (!diaria.isEmpty())
            d->Edit1->setText(diaria);
        if (!adiantamento.isEmpty()) {
            d->edentrada->setText(adiantamento);
            d->escolheFormaPagamento(forma, QStringLiteral("DINHEIRO"));
        }
        if (saida.isValid())
            d->edPrevSaida->setText(saida.toString(QStringLiteral("dd/MM/yyyy")));
        d->Button2->click();
    });
}

// An open stay of the occupied list entered hours ago (past the tolerance that forbids moving
// it), and two rooms free for the rest of it.
struct Transferencia {
    int cntHospedagem = 0;
    QList<Quarto> destinos;
};
Transferencia estadaParaTransferir()
{
    DataSet &ocupados = *dmzDados->qyOcupado;
    const QDateTime limite = Clock::now().addSecs(-2 * 3600);
    for (int linha = 0; linha < ocupados.recordCount(); ++linha) {
        if (ocupados.valueAt(linha, ocupados.fieldIndex(QStringLiteral("entrada"))).toDateTime() > limite)
            continue;
        Transferencia t;
        t.cntHospedagem = ocupados.valueAt(linha, ocupados.fieldIndex(QStringLiteral("codigo"))).toInt();
        const QDate prevista = ocupados.valueAt(linha, ocupados.fieldIndex(QStringLiteral("prevsaida"))).toDate();
        const QDate hoje = Clock::today();
        t.destinos = quartosLivres(hoje, prevista > hoje ? prevista : hoje.addDays(1), 2, t.cntHospedagem);
        return t;
    }
    falha(QStringLiteral("nenhuma hospedagem aberta para transferir"));
}

std::vector<Operacao> passos()
{
    return {
        // The reservation dialog as the map opens it for a room and day: the room, the departure
        // and its price, the guest and a new phone of theirs, confirmed; two rooms booked at once
        // with one advance; the first room and days refused to another booking.
        {"reservas: janela nova (quarto, hóspede, telefone), recusa de quarto reservado, multi-reserva",
         [](const Ambiente &a) -> std::function<void()> {
             operadorComCaixa();
             return [hospede = a.idHospedeFrequente, forma = formaDinheiro()] {
                 const QDate chegada = Clock::today().addDays(160), saida = chegada.addDays(3);
                 const QList<Quarto> quartos = quartosLivres(chegada, saida, 3);
                 auto preenche = [&](TfmCadastraReserva &dialogo) {
                     dialogo.preparaNova(quartos[0].id, chegada);
                     DatasReserva::escreve(dialogo.Mask_Fim, saida);
                     dialogo.Mask_FimExit();
                     dialogo.defineHospede(hospede);
                 };
                 TfmCadastraReserva nova;
                 preenche(nova);
                 nova.edFoneCel->setText(QStringLiteral("(51) 9876-5432"));
                 emit nova.edFoneCel->editingFinished();
                 nova.Button2Click();
                 confere(nova.IdReserva > 0, QStringLiteral("nova reserva"));
                 TFmMultiReserva multi;
                 for (int i = 0; i < multi.Quartos.size(); ++i)
                     if (multi.Quartos.at(i) == quartos[1].id || multi.Quartos.at(i) == quartos[2].id)
                         multi.CheckQuartos->item(i)->setCheckState(Qt::Checked);
                 multi.defineHospede(hospede, QStringLiteral("ROTEIRO"));
                 multi.DataIni->setDate(chegada);
                 multi.DataFim->setDate(saida);
                 multi.VlHospedagem->setValor(Money::fromCents(15000));
                 multi.VlAdiantamento->setValor(Money::fromCents(10001));
                 multi.JvDBSearchComboBox1->setCurrentIndex(multi.JvDBSearchComboBox1->findData(forma));
                 multi.Button1Click();
                 confere(multi.result() == QDialog::Accepted, QStringLiteral("multi-reserva"));

                 // Last: a refusal leaves the step's transaction to be rolled back.
                 TfmCadastraReserva outra;
                 preenche(outra);
                 outra.Button2Click();
                 confere(outra.IdReserva == 0 && caixas().lastText().contains(QStringLiteral("reservado para")),
                         QStringLiteral("quarto já reservado"));
             };
         }},
        // An existing pre-reservation in its dialog: another guest, notes kept on closing, its
        // deposit confirmed at two desks that had it open (the second amount replaces the first,
        // the cash book gets the difference), moved to another room and days, cancelled.
        {"reservas: existente (hóspede, observação, depósito em duas estações, transferência, cancelamento)",
         [](const Ambiente &a) -> std::function<void()> {
             operadorComCaixa();
             return [hospede = a.idHospedeFrequente, forma = formaDinheiro()] {
                 const QDate chegada = Clock::today().addDays(170), saida = chegada.addDays(2);
                 const QList<Quarto> quartos = quartosLivres(chegada, saida, 2);
                 const int id = reserva(quartos[0], hospede, chegada, saida, Money(), forma);

                 TfmCadastraReserva aberta;
                 confere(aberta.preparaExistente(id), QStringLiteral("reserva existente"));
                 aberta.defineHospede(hospede == 1 ? 2 : 1);
                 aberta.edOBS->setPlainText(QStringLiteral("ROTEIRO"));
                 caixas().answerNextYes();
                 aberta.Button1Click();

                 TfmCadastraReserva umaEstacao, outraEstacao;
                 confere(umaEstacao.preparaExistente(id) && outraEstacao.preparaExistente(id), QStringLiteral("reserva existente"));
                 for (auto [dialogo, centavos] : {std::pair{&umaEstacao, 10000}, std::pair{&outraEstacao, 15000}}) {
                     dialogo->edEntrada->setValor(Money::fromCents(centavos));
                     dialogo->defineFormaPagamento(forma, QStringLiteral("DINHEIRO"));
                     dialogo->Button2Click();
                     confere(dialogo->result() == QDialog::Accepted, QStringLiteral("depósito"));
                 }

                 TfmCadastraReserva transferida;
                 confere(transferida.preparaExistente(id), QStringLiteral("reserva confirmada"));
                 const Quarto destino = quartos[1];
                 DialogDriver::whenShown<TfmTransfReserva>([destino, chegada](TfmTransfReserva *t) {
                     t->edidquarto->setText(QString::number(destino.id));
                     t->edQuarto->setText(destino.nome);
                     DatasReserva::escreve(t->edDataEnt, chegada.addDays(1));
                     t->Button2Click();
                 });
                 transferida.btTransferirClick();
                 confere(transferida.result() == QDialog::Accepted, QStringLiteral("transferência"));

                 TfmCadastraReserva cancelada;
                 confere(cancelada.preparaExistente(id), QStringLiteral("reserva transferida"));
                 cancelada.btCancelarClick();
                 confere(cancelada.result() == QDialog::Accepted, QStringLiteral("cancelamento"));
             };
         }},
        // The reserved list's menu on its first row: moved to a free room of the free list
        // (chosen there, free over its nights), then the list's first reservation cancelled.
        {"reservas: lista de reservados, transferir e cancelar",
         [](const Ambiente &) -> std::function<void()> {
             operadorComCaixa();
             return [] {
                 auto janela = janelaIniciada();
                 MedicaoBench::soEstaJanela(janela.get());
                 DataSet &reservados = *dmzDados->qyReservado;
                 DataSet &livres = *dmzDados->qyDesocupado;
                 if (!reservados.isOpen() || reservados.isEmpty() || !livres.isOpen())
                     falha(QStringLiteral("nenhuma reserva devida na lista"));
                 reservados.first();
                 const QDate chegada = reservados.field(QStringLiteral("dtchegada")).value().toDate();
                 const QDate saida = reservados.field(QStringLiteral("dtsaida")).value().toDate();
                 const QDate fim = saida.isValid() ? saida : chegada.addDays(1);
                 haOutroQuartoLivre(reservados.field(QStringLiteral("idquarto")).value().toInt(), chegada, int(chegada.daysTo(fim)));
                 janela->listas->montaDesocupado(true);
                 const Quarto destino = quartosLivres(chegada, fim, 1).first();
                 confere(livres.locate(QStringLiteral("idquarto"), destino.id), QStringLiteral("quarto livre na lista"));
                 confere(AcoesReservaLista::TransfereReserva(AcoesReservaLista::Lista::Reservado), QStringLiteral("transferir reserva"));
                 reservados.first();
                 confere(AcoesReservaLista::CancelaReserva(AcoesReservaLista::Lista::Reservado), QStringLiteral("cancelar reserva"));
                 paraTimers(*janela);
             };
         }},
        // The desk started two days later: the reservations due by then whose arrival passed
        // without a check-in are removed (their rooms freed unless another one has arrived).
        {"reservas: processamento dois dias depois",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 DiasDepois depois(2);
                 int dias = 0;
                 QDateTime bloqueio;
                 if (!ProcessamentoReservas::LeDiasBloqueio(dias, bloqueio))
                     falha(QStringLiteral("sem dias de bloqueio"));
                 ProcessamentoReservas::ProcessaReservas(bloqueio);
             };
         }},
        // Check-in of today's reservations in a hotel that prints the registration form: one
        // with a deposit (it follows the stay), one without (an advance typed at the desk).
        {"check-in: reserva com depósito e ficha FNRH, reserva sem depósito com adiantamento",
         [](const Ambiente &a) -> std::function<void()> {
             operadorComCaixa();
             ReportPreview::Recorder::install();
             return [hospede = a.idHospedeFrequente, forma = formaDinheiro()] {
                 CasaComFnrhEPrecoPorDia casa;
                 const QDate hoje = Clock::today();
                 const QList<Quarto> quartos = quartosLivres(hoje, hoje.addDays(2), 2);
                 const int comDeposito = reserva(quartos[0], hospede, hoje, hoje.addDays(2), Money::fromCents(10000), forma);
                 const int semDeposito = reserva(quartos[1], hospede, hoje, hoje.addDays(2), Money(), forma);
                 confirmaValores();
                 confere(CheckInReserva::executa(nullptr, comDeposito), QStringLiteral("check-in com depósito"));
                 confirmaValores({}, QStringLiteral("50,00"), forma);
                 confere(CheckInReserva::executa(nullptr, semDeposito), QStringLiteral("check-in sem depósito"));
             };
         }},
        // A walk-in with an advance in a hotel of weekday prices (its proposed rate and
        // registration form), the stay's rate and departure changed, a companion added and
        // deleted, its voucher, the companions' search, then the stay cancelled.
        {"hospedagem: walk-in, alteração, acompanhantes, comprovante, cancelamento",
         [](const Ambiente &a) -> std::function<void()> {
             operadorComCaixa();
             ReportPreview::Recorder::install();
             return [hospede = a.idHospedeFrequente, forma = formaDinheiro()] {
                 const QDate hoje = Clock::today();
                 const Quarto quarto = quartosLivres(hoje, hoje.addDays(2), 1).first();
                 GravacaoWalkin::Dados d;
                 {
                     CasaComFnrhEPrecoPorDia casa;
                     d.diariaProposta = Rotinas::DiariaTabela(quarto.idPrecoSimples, hoje).value();
                     ImprimeFNRH(nullptr, hospede, quarto.nome);
                 }
                 d.idQuarto = quarto.id;
                 d.nomeQuarto = quarto.nome;
                 d.idHospede = hospede;
                 d.prevSaida = hoje.addDays(2).startOfDay();
                 d.vlDiaria = Money::fromCents(15000);
                 d.observacao = QStringLiteral("ROTEIRO");
                 d.adiantamento = Money::fromCents(5000);
                 d.idFormaPagamento = forma;
                 DatabaseError erro;
                 const std::optional<GravacaoWalkin::Resultado> walkin = GravacaoWalkin::Grava(d, &erro);
                 if (!walkin)
                     falha(QStringLiteral("walk-in: ") + erro.message);

                 confirmaValores(QStringLiteral("160,00"), {}, 0, hoje.addDays(1));
                 confere(AlteracaoHospedagem::executa(nullptr, walkin->cntHospedagem), QStringLiteral("alteração"));

                 TfmAcompanha acompanhantes;
                 acompanhantes.setHospedagem(walkin->cntHospedagem);
                 acompanhantes.edNascimento->setText(QStringLiteral("01/02/1990"));
                 acompanhantes.edDoc->setText(QStringLiteral("1234567"));
                 acompanhantes.edNome->setText(QStringLiteral("ROTEIRO"));
                 acompanhantes.Button2Click();
                 confere(acompanhantes.qyAcompanha->recordCount() == 1, QStringLiteral("acompanhante"));
                 acompanhantes.Apagar1Click();

                 TComprovanteHospedagem comprovante;
                 confere(comprovante.abre(walkin->cntHospedagem), QStringLiteral("comprovante"));
                 ReportPreview::show(comprovante.QuickRep1, nullptr);

                 TfmListAcomp localiza;
                 localiza.edPesquisa->setText(QStringLiteral("SILVA"));
                 localiza.Timer1Timer();
                 localiza.cbChave->setCurrentText(QStringLiteral("Documento"));
                 localiza.edPesquisa->setText(QStringLiteral("123"));
                 localiza.Timer1Timer();

                 confere(CancelamentoHospedagem::executa(nullptr, walkin->cntHospedagem), QStringLiteral("cancelamento da hospedagem"));
             };
         }},
        // A stay of the occupied list moved to a free room, then to another (the first move
        // keeps the old room's days apart, the second adds them to the changes').
        {"hospedagem: transferência de quarto, duas vezes",
         [](const Ambiente &) -> std::function<void()> {
             operadorComCaixa();
             return [] {
                 auto janela = janelaIniciada();
                 MedicaoBench::soEstaJanela(janela.get());
                 const Transferencia t = estadaParaTransferir();
                 for (const Quarto &destino : t.destinos) {
                     caixas().answerNextYes();
                     caixas().answerNextNo();  // the new room's rate as the table gives it
                     confere(TransferenciaQuarto::executa(janela.get(), t.cntHospedagem, destino.id), QStringLiteral("transferência"));
                 }
             };
         }},
    };
}

} // namespace

std::vector<MedicaoBench::Operacao> roteiroReservas() { return passos(); }

} // namespace BenchOperacao
