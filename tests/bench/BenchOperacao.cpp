// Times the front desk's polls on generated hotel histories of two sizes (tools/gera-historico),
// through the front desk's own code and, as the floor, the same statements through the bare
// client library. Run by hand (tools/bench does it on the project's server):
//   bench_operacao --socket <mysql.sock> [--usuario root] [--repeticoes 15] <banco menor> <banco maior>
// A program of its own beside bench_historico: the front desk's data module has the back
// office's class name, so the two libraries cannot be linked together.
#include "caixa/AbaCaixa.h"
#include "quartos/ListasQuartos.h"
#include "MedicaoBench.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

// The main window with its lists built and their signatures read once, as after the first
// poll; its timers stay off, the bench calls the polls itself.
std::shared_ptr<TfmMain> janelaComListas()
{
    auto janela = std::make_shared<TfmMain>();
    for (QTimer *timer : {janela->tmDesocupado, janela->tmArrumando, janela->tmOcupado, janela->tmReservado, janela->tmDespertador,
                          janela->tmPABX})
        timer->stop();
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

// A poll when no room changed state: the usual case, every few seconds at every desk.
std::function<std::function<void()>(const Ambiente &)> consultaSemMudanca(void (ListasQuartos::*poll)())
{
    return [poll](const Ambiente &) -> std::function<void()> {
        auto janela = janelaComListas();
        return [janela, poll] { (janela->listas->*poll)(); };
    };
}

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        {"lista de desocupados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmDesocupadoTimer)},
        {"lista de arrumando: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmArrumandoTimer)},
        {"lista de ocupados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmOcupadoTimer)},
        {"lista de reservados: consulta sem mudança", consultaSemMudanca(&ListasQuartos::tmReservadoTimer)},
        // What the occupied list's poll does when a room's state changed: the signature, then the
        // list (rooms, open stays and guests) read again on the user's room.
        {"lista de ocupados: remontagem depois de mudança",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = janelaComListas();
             return [janela] {
                 ListasQuartos::assinaturaSituacao(QStringLiteral("O"));
                 janela->listas->AtualizaOcupado(dmzDados->qyOcupado->value(QStringLiteral("idquarto")).toInt());
             };
         }},
        // Entering the cash tab: the login's open book, its balance and the buttons, for the
        // login with the longest book today.
        {"caixa: livro do operador",
         [](const Ambiente &) -> std::function<void()> {
             SqlQuery maior(dmzDados->database(), QStringLiteral("select login from caixa group by login order by count(*) desc limit 1"));
             if (!maior.exec() || !maior.next())
                 falha(QStringLiteral("nenhum caixa aberto"));
             auto janela = janelaComListas();
             return [janela, login = maior.value(0).toString()] {
                 dmzDados->LoginAtual = login;
                 janela->abaCaixa->mostra();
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
    return MedicaoBench::executa("bench_operacao", app.arguments().mid(1), dados, operacoes());
}
