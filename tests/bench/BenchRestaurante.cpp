// Times the restaurant's polls, the order picked and its state change, its cash tab, the finalizing of an account and the charge of a table
// to a guest's stay on generated hotel histories of two sizes (tools/gera-historico), through the
// restaurant's own code and, as the floor, the same statements through the bare client library. Run by hand (tools/bench does it):
//   bench_restaurante --socket <mysql.sock> [--usuario <conta>] [--repeticoes 15] <banco menor> <banco maior>
// The finalizing and the charge write; each timed run is rolled back (the floor replays the statements between
// the same START TRANSACTION and ROLLBACK), so every run finds the same open table.
#include "BenchRestaurante.h"
#include "consumo/LancamentoRestaurante.h"
#include "MedicaoBench.h"
#include "conta/OperacoesConta.h"
#include "conta/TFmFechaConta.h"
#include "mesas/TFmPesquisaMesa.h"
#include "DialogDriver.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "cadastros/TFmClientes.h"
#include "caixa/AbaCaixaRestaurante.h"
#include "caixa/CaixaOperador.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "mesas/AbaMesas.h"
#include "pedidos/AbaPedidos.h"
#include "selfservice/AbaSelfService.h"
#include "transferencia/TfmListHospedagem.h"
#include "transferencia/TransferenciaQuarto.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace BenchRestaurante {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

QVariant valor(const QString &sql)
{
    SqlQuery q(ModuloDados::atual()->database(), sql);
    if (!q.exec())
        falha(q.error().message);
    return q.next() ? q.value(0) : QVariant();
}

void executa(const QString &sql)
{
    SqlQuery q(ModuloDados::atual()->database(), sql);
    if (!q.exec())
        falha(q.error().message);
}

// A table charged to a room holds no money: the charge's step asks for one without payments.
OperacoesConta::Finalizacao mesaAberta(bool comPagamentos)
{
    const int idMesa = valor(QStringLiteral("select idmesa from vw_pesquisa_mesa where situacao = 'D' order by idmesa desc limit 1")).toInt();
    if (!idMesa)
        falha(QStringLiteral("nenhuma mesa livre"));
    const QString nomeMesa = valor(QStringLiteral("select nome from mesa where idmesa = %1").arg(idMesa)).toString();
    executa(QStringLiteral("insert into regmesa (IdMesa, Status, DataHora) values (%1, 'A', now())").arg(idMesa));
    const int idRegMesa = valor(QStringLiteral("select last_insert_id()")).toInt();
    for (const char *tabela : {"regmesa", "consumorefeicao", "pagrefeicao"})
        MedicaoBench::desfazAoFim(QStringLiteral("delete from %1 where IdRegMesa = :p0").arg(QLatin1String(tabela)), {idRegMesa});
    executa(QStringLiteral("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal, DataHora) values"
                           " (%1, 'PICANHA', 1, 80, 80, now()), (%1, 'SUCO', 2, 10, 20, now())")
                .arg(idRegMesa));
    const int dinheiro = valor(QStringLiteral("select idformapag from formapagamento where descricao = 'DINHEIRO'")).toInt();
    const int cartao = valor(QStringLiteral("select idformapag from formapagamento where descricao like 'CART%' order by idformapag limit 1")).toInt();
    const int bandeira = valor(QStringLiteral("select idcartao from cartao order by idcartao limit 1")).toInt();
    if (!dinheiro || !cartao || !bandeira)
        falha(QStringLiteral("formas de pagamento ou cartões ausentes"));
    const OperacoesConta::Conta conta{CalculoConta::TipoConta::Mesa, idRegMesa, nomeMesa};
    const std::vector<std::tuple<int, int, int>> pagamentos = {{dinheiro, 0, 5000}, {cartao, bandeira, 4000}, {cartao, bandeira, 3000}};
    for (const auto &[forma, idCartao, centavos] : comPagamentos ? pagamentos : decltype(pagamentos){})
        if (const DatabaseError e = OperacoesConta::Adiciona(conta, OperacoesConta::Tipo::Pagamento, forma, idCartao, Money::fromCents(centavos));
            e.isValid())
            falha(e.message);
    const auto m = OperacoesConta::LeMovimentos(conta);
    OperacoesConta::Finalizacao f;
    f.conta = conta;
    f.consumo = m->consumo;
    f.pagamentos = m->somaPagamentos();
    f.percentualGarcon = Percentual::inteiro(10);
    f.abertura = Money();
    return f;
}

// An order and a self-service open now: the history leaves a few.
int pedidoAberto()
{
    const int id = valor(QStringLiteral("select max(IdRefeicao) from refeicao where Tipo = 'P' and Status = 'A'")).toInt();
    if (!id)
        falha(QStringLiteral("nenhum pedido aberto"));
    return id;
}

int selfServiceAberto()
{
    const int id = valor(QStringLiteral("select max(IdSelfService) from selfservice where Status = 'A'")).toInt();
    if (!id)
        falha(QStringLiteral("nenhum self-service aberto"));
    return id;
}

// The main window as after its start, its timers off: the bench calls the polls itself.
std::shared_ptr<TfmSitMesa> janelaIniciada()
{
    auto janela = std::make_shared<TfmSitMesa>();
    janela->inicia();
    for (QTimer *timer : {janela->tmMesa, janela->TmPedidos, janela->TimerMesa, janela->TimerPedido, janela->TimerSelfService,
                          janela->TimerCaixa})
        timer->stop();
    return janela;
}

std::function<std::function<void()>(const Ambiente &)> tique(std::function<void(TfmSitMesa &)> poll)
{
    return [poll](const Ambiente &) -> std::function<void()> {
        auto janela = janelaIniciada();
        return [janela, poll] {
            MedicaoBench::soEstaJanela(janela.get());
            poll(*janela);
        };
    };
}

// The main window's timers (TfmSitMesa), in milliseconds: the rates of the simulated workstations.
constexpr int aCadaMesa = 3000, aCadaPedidos = 10000, aCadaGrade = 20000, aCadaCaixa = 20000;

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        // Every 3 s at every workstation: which tables are occupied (no change: the usual case).
        {"mesas: ícones, consulta sem mudança", tique([](TfmSitMesa &j) { j.TabSheet1->tmMesaTimer(); }), aCadaMesa},
        {"mesas: ícones remontados", tique([](TfmSitMesa &j) { j.TabSheet1->MontaIconesMesas(); })},
        {"mesas: grades de ocupadas e livres", tique([](TfmSitMesa &j) { j.TabSheet1->TimerMesaTimer(); }), aCadaGrade},
        {"pedidos: ícones", tique([](TfmSitMesa &j) { j.TabSheet3->TmPedidosTimer(); }), aCadaPedidos},
        {"pedidos: grade", tique([](TfmSitMesa &j) { j.TabSheet3->TimerPedidoTimer(); }), aCadaGrade},
        // The order the user picks: the grid put on it, its lines and totals read.
        {"pedidos: escolher um pedido",
         [](const Ambiente &) -> std::function<void()> {
             const int id = pedidoAberto();
             auto janela = janelaIniciada();
             return [janela, id] {
                 MedicaoBench::soEstaJanela(janela.get());
                 janela->TabSheet3->AtualizaPedido(id);
             };
         }},
        // A state change from the state shown (rolled back, so every run finds the order open).
        {"pedidos: mudar estado (aberto para pronto)",
         [](const Ambiente &) -> std::function<void()> {
             const int id = pedidoAberto();
             return [id] {
                 Transaction desfeita(ModuloDados::atual()->database());
                 if (const DatabaseError e = LancamentoRestaurante::MudaEstado({LancamentoRestaurante::TipoConta::Pedido, id},
                                                                               QStringLiteral("A"), QStringLiteral("P"));
                     e.isValid())
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
        {"pedidos: novo pedido",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 Transaction desfeita(ModuloDados::atual()->database());
                 DatabaseError e;
                 if (!LancamentoRestaurante::AbreConta(LancamentoRestaurante::TipoConta::Pedido, &e))
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
        {"self-service: grade", tique([](TfmSitMesa &j) { j.TabSheet8->TimerSelfServiceTimer(); }), aCadaGrade},
        // The account the user picks: the grid put on it, its lines and totals read.
        {"self-service: escolher um self-service",
         [](const Ambiente &) -> std::function<void()> {
             const int id = selfServiceAberto();
             auto janela = janelaIniciada();
             return [janela, id] {
                 MedicaoBench::soEstaJanela(janela.get());
                 janela->TabSheet8->AtualizaSelfService(id);
             };
         }},
        {"self-service: novo (desfeito)",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 Transaction desfeita(ModuloDados::atual()->database());
                 DatabaseError e;
                 if (!LancamentoRestaurante::AbreConta(LancamentoRestaurante::TipoConta::SelfService, &e))
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
        // What "Fechar" reads before the closing window opens: the account still open, its lines summed.
        {"self-service: soma para o fechamento",
         [](const Ambiente &) -> std::function<void()> {
             const int id = selfServiceAberto();
             return [id] {
                 DatabaseError e;
                 if (!LancamentoRestaurante::Consumo({LancamentoRestaurante::TipoConta::SelfService, id}, &e))
                     falha(e.message);
             };
         }},
        // The cash tab of the login with the longest open book.
        {"caixa: livro do operador",
         [](const Ambiente &) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             auto janela = janelaIniciada();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 janela->TabSheet2->mostra();
                 janela->TabSheet2->TimerCaixaTimer();
             };
         }},
        // The cash tab's own poll, the tab shown.
        {"caixa: releitura periódica",
         [](const Ambiente &) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             auto janela = janelaIniciada();
             janela->TabSheet2->mostra();
             return [janela] {
                 MedicaoBench::soEstaJanela(janela.get());
                 janela->TabSheet2->TimerCaixaTimer();
             };
         },
         aCadaCaixa},
        {"restaurante: finalizar mesa (dinheiro e dois cartões)",
         [](const Ambiente &) -> std::function<void()> {
             const OperacoesConta::Finalizacao f = mesaAberta();
             return [f] {
                 Transaction desfeita(ModuloDados::atual()->database());
                 if (const DatabaseError e = OperacoesConta::Finaliza(f, QDateTime::currentDateTime()); e.isValid())
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
        // A table's account put on a guest's bill: the picker's search for part of a name, then
        // the charge (rolled back, as the finalizing).
        {"restaurante: hospedagens abertas, pesquisa por parte do nome",
         [](const Ambiente &) -> std::function<void()> {
             auto lista = std::make_shared<TfmListHospedagem>();
             lista->Edit1->setText(QStringLiteral("SILVA"));
             return [lista] { lista->Timer1Timer(); };
         }},
        {"restaurante: transferir mesa para hospedagem",
         [](const Ambiente &) -> std::function<void()> {
             const OperacoesConta::Finalizacao f = mesaAberta(false);
             const int estadia = valor(QStringLiteral("select max(cnthospedagem) from hospedagem where status = 'A'")).toInt();
             if (!estadia)
                 falha(QStringLiteral("nenhuma hospedagem aberta"));
             return [f, estadia] {
                 Transaction desfeita(ModuloDados::atual()->database());
                 if (const DatabaseError e = TransferenciaQuarto::Transfere(f.conta.idConta, estadia, f.conta.mesa); e.isValid())
                     falha(e.message);
                 desfeita.rollback();
             };
         }},
    };
    return lista;
}


// The restaurant as a user meets it, for the statement run: the start after the login, every
// poll once, every tab entered, a table, an order and a self-service chosen, and the table's
// actions (occupy, post a line, cancel it, the waiter, the closing window, cancel the
// occupation, the card search). Each step is rolled back by the run.
QString primeiro(const QString &sql)
{
    const QVariant v = valor(sql);
    if (v.isNull())
        falha(QStringLiteral("nada encontrado: ") + sql);
    return v.toString();
}

// One unit of the first product, as the entry group posts it.
LancamentoRestaurante::Item umProduto()
{
    LancamentoRestaurante::Item item;
    item.idEstoque = primeiro(QStringLiteral("select idestoque from estoque order by idestoque limit 1")).toInt();
    item.milesimos = 1000;
    return item;
}

// The window on a table freshly occupied (a free table of the history) with one line posted.
std::shared_ptr<TfmSitMesa> mesaComUmaLinha()
{
    auto janela = janelaIniciada();
    const QString livre = primeiro(QStringLiteral("select nome from vw_pesquisa_mesa where situacao = 'D' order by idmesa limit 1"));
    if (!janela->TabSheet1->OcupaMesa(livre))
        falha(QStringLiteral("a mesa livre não foi ocupada"));
    janela->TabSheet1->AbrePesquisa(livre);
    janela->TabSheet1->lancaItem(umProduto());
    return janela;
}

// Cancelling needs the "excluir" right (the run rolls this back with its step).
void concedeExcluir()
{
    executa(QStringLiteral("update permisso set excluir = 'S' where login = 'RECEPCAO1'"));
}

std::vector<Operacao> roteiroDasAbas()
{
    return {
        {"restaurante: início da sessão", [](const Ambiente &) -> std::function<void()> { return [] { janelaIniciada(); }; }},
        {"restaurante: cada consulta periódica",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto janela = janelaIniciada();
                 janela->TabSheet1->tmMesaTimer();
                 janela->TabSheet1->MontaIconesMesas();
                 janela->TabSheet1->TimerMesaTimer();
                 janela->TabSheet3->TmPedidosTimer();
                 janela->TabSheet3->TimerPedidoTimer();
                 janela->TabSheet8->TimerSelfServiceTimer();
                 janela->TabSheet2->TimerCaixaTimer();
             };
         }},
        {"restaurante: cada aba",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto janela = janelaIniciada();
                 for (int aba = 1; aba < janela->PageControl1->count(); ++aba)
                     janela->PageControl1->setCurrentIndex(aba);
                 janela->PageControl1->setCurrentIndex(0);
             };
         }},
        {"restaurante: mesa, pedido e self-service escolhidos",
         [](const Ambiente &) -> std::function<void()> {
             const QString ocupada = primeiro(QStringLiteral("select nome from vw_pesquisa_mesa where situacao = 'O' order by idmesa limit 1"));
             const int pedido = primeiro(QStringLiteral("select max(idrefeicao) from refeicao where tipo = 'P' and status in ('A', 'P', 'E')")).toInt();
             const int self = primeiro(QStringLiteral("select max(idselfservice) from selfservice where status = 'A'")).toInt();
             return [ocupada, pedido, self] {
                 auto janela = janelaIniciada();
                 janela->TabSheet1->AbrePesquisa(ocupada);
                 janela->TabSheet3->AtualizaPedido(pedido);
                 janela->TabSheet8->AtualizaSelfService(self);
             };
         }},
        {"restaurante: ocupar mesa, lançar e cancelar item, garçom, cancelar ocupação",
         [](const Ambiente &) -> std::function<void()> {
             const int garcon = primeiro(QStringLiteral("select idgarcon from garcon order by idgarcon limit 1")).toInt();
             concedeExcluir();
             return [garcon] {
                 auto janela = mesaComUmaLinha();
                 AbaMesas &mesas = *janela->TabSheet1;
                 if (const DatabaseError e = LancamentoRestaurante::DefineGarcon(mesas.idRegMesaAtual(), garcon); e.isValid())
                     falha(e.message);
                 mesas.CancelarItemClick();
                 mesas.Button15Click();
             };
         }},
        {"restaurante: self-service novo, item lançado e cancelado, garçom, fechamento, cancelado",
         [](const Ambiente &) -> std::function<void()> {
             const int garcon = primeiro(QStringLiteral("select idgarcon from garcon order by idgarcon limit 1")).toInt();
             const LancamentoRestaurante::Item item = umProduto();
             concedeExcluir();
             return [garcon, item] {
                 auto janela = janelaIniciada();
                 AbaSelfService &self = *janela->TabSheet8;
                 self.NovoSelfService();
                 self.lancaItem(item);
                 if (const DatabaseError e = LancamentoRestaurante::DefineGarcon(self.PainelSelfService->conta, garcon); e.isValid())
                     falha(e.message);
                 DialogDriver::whenShown<TFmFechaConta>([](TFmFechaConta *fechamento) { fechamento->reject(); });
                 self.Button24Click();
                 self.CancelarItemClick();
                 self.Button25Click();
             };
         }},
        {"restaurante: novo pedido, item, estado, cancelar item e pedido",
         [](const Ambiente &) -> std::function<void()> {
             concedeExcluir();
             const LancamentoRestaurante::Item item = umProduto();
             return [item] {
                 auto janela = janelaIniciada();
                 AbaPedidos &pedidos = *janela->TabSheet3;
                 DialogDriver::whenShown<TFmClientes>([](TFmClientes *clientes) { clientes->reject(); });
                 pedidos.NovoPedido();
                 const int pedido = primeiro(QStringLiteral("select max(IdRefeicao) from refeicao")).toInt();
                 pedidos.AtualizaPedido(pedido);
                 pedidos.lancaItem(item);
                 pedidos.MudaEstadoPedido(pedido, QStringLiteral("P"));
                 pedidos.CancelarItemClick();
                 pedidos.BotCancelarClick();
             };
         }},
        {"restaurante: janela de fechamento de uma mesa",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto janela = mesaComUmaLinha();
                 DialogDriver::whenShown<TFmFechaConta>([](TFmFechaConta *fechamento) { fechamento->reject(); });
                 janela->TabSheet1->Button14Click();
             };
         }},
        // The cash box's day: a withdrawal, a top-up and the closing of the longest open book.
        {"restaurante: sangria, reforço e fechamento do caixa",
         [](const Ambiente &) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             const int motivo = primeiro(QStringLiteral("select idmotivo from motivosangria order by idmotivo limit 1")).toInt();
             return [motivo] {
                 const QDateTime agora = QDateTime::currentDateTime();
                 DatabaseError e = CaixaOperador::LancaSangria(Money::fromCents(1000), motivo, QStringLiteral("ROTEIRO"), agora);
                 if (!e.isValid())
                     e = CaixaOperador::LancaReforco(Money::fromCents(500), QStringLiteral("GERENTE"), agora);
                 if (!e.isValid())
                     e = CaixaOperador::FechaCaixa(agora, nullptr);
                 if (e.isValid())
                     falha(QStringLiteral("caixa: ") + e.message);
             };
         }},
        {"restaurante: pesquisa de mesa pelo cartão",
         [](const Ambiente &) -> std::function<void()> {
             const QString cartao = primeiro(QStringLiteral("select codbarras from mesa where codbarras <> '' order by idmesa limit 1"));
             return [cartao] {
                 auto janela = janelaIniciada();
                 TFmPesquisaMesa pesquisa(janela->TabSheet1, janela.get());
                 pesquisa.Edit1->setText(cartao);
                 pesquisa.Edit1Enter();
             };
         }},
    };
}

const std::vector<Operacao> &roteiro()
{
    static const std::vector<Operacao> lista = MedicaoBench::juntos({roteiroDasAbas(), roteiroConta(), roteiroMesas()});
    return lista;
}

} // namespace BenchRestaurante

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages::install();
    TdmzDados dados;
    dados.LoginAtual = QStringLiteral("RECEPCAO1");
    return MedicaoBench::executa("bench_restaurante", app.arguments().mid(1), dados, BenchRestaurante::operacoes(), BenchRestaurante::roteiro());
}
