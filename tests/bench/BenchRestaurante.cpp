// Times the restaurant's polls on generated hotel histories of two sizes (tools/gera-historico),
// through the restaurant's own code and, as the floor, the same statements through the bare
// client library. Run by hand (tools/bench does it on the project's server):
//   bench_restaurante --socket <mysql.sock> [--usuario root] [--repeticoes 15] <banco menor> <banco maior>
// A program of its own: the restaurant's data module has the other programs' class name.
#include "MedicaoBench.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "caixa/AbaCaixaRestaurante.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "mesas/AbaMesas.h"
#include "pedidos/AbaPedidos.h"
#include "selfservice/AbaSelfService.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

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
        return [janela, poll] { poll(*janela); };
    };
}

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        // Every 3 s at every workstation: which tables are occupied (no change: the usual case).
        {"mesas: ícones, consulta sem mudança", tique([](TfmSitMesa &j) { j.TabSheet1->tmMesaTimer(); })},
        {"mesas: ícones remontados", tique([](TfmSitMesa &j) { j.TabSheet1->MontaIconesMesas(); })},
        {"mesas: grades de ocupadas e livres", tique([](TfmSitMesa &j) { j.TabSheet1->TimerMesaTimer(); })},
        {"pedidos: ícones", tique([](TfmSitMesa &j) { j.TabSheet3->TmPedidosTimer(); })},
        {"pedidos: grade", tique([](TfmSitMesa &j) { j.TabSheet3->TimerPedidoTimer(); })},
        {"self-service: grade", tique([](TfmSitMesa &j) { j.TabSheet8->TimerSelfServiceTimer(); })},
        // The cash tab of the login with the longest open book.
        {"caixa: livro do operador",
         [](const Ambiente &) -> std::function<void()> {
             SqlQuery maior(dmzDados->database(), QStringLiteral("select login from caixa group by login order by count(*) desc limit 1"));
             if (!maior.exec() || !maior.next())
                 falha(QStringLiteral("nenhum caixa aberto"));
             dmzDados->LoginAtual = maior.value(0).toString();
             auto janela = janelaIniciada();
             return [janela] {
                 janela->TabSheet2->mostra();
                 janela->TabSheet2->TimerCaixaTimer();
             };
         }},
    };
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
    return MedicaoBench::executa("bench_restaurante", app.arguments().mid(1), dados, operacoes());
}
