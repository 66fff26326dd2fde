// The closing of the restaurant's accounts as the cashier works it, for the statement run: the
// closing window's payments and advances added and removed, the discount, an order's client and
// delivery person, the finalizing of a table, an order and a self-service with their receipts;
// the kitchen's tickets of what the waiter typed; the client registry's history of orders.
#include "BenchRestaurante.h"

#include "DialogDriver.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "cadastros/TFmClientes.h"
#include "consumo/EntradaConsumo.h"
#include "conta/TFmADDPagOuAdia.h"
#include "conta/TFmFechaConta.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "mesas/AbaMesas.h"
#include "pedidos/AbaPedidos.h"
#include "selfservice/AbaSelfService.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace BenchRestaurante {

namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

// The cashier: the login with the longest open book (a closing books into it), with the
// discount's right (the run rolls the grant back with its step). Receipts go to the recorder.
void caixaComDesconto()
{
    dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
    SqlQuery q(dmzDados->database(), QStringLiteral("update permisso set DescontoP = 'S' where login = :plogin"));
    q.bind(QStringLiteral("plogin"), dmzDados->LoginAtual);
    if (!q.exec())
        falha(q.error().message);
    ReportPreview::Recorder::install();
}

// One payment or advance through "Adicionar" of the closing window, the form chosen by the start
// of its name (a card takes the first brand).
void adicionaPelaJanela(QAction *adicionar, const QString &forma, const QString &valor)
{
    DialogDriver::whenShown<TFmADDPagOuAdia>([forma, valor](TFmADDPagOuAdia *d) {
        d->cbFormaPagamento->setCurrentIndex(d->cbFormaPagamento->findText(forma, Qt::MatchStartsWith));
        if (d->cbCartao->isEnabled())
            d->cbCartao->setCurrentIndex(0);
        d->edValor->setText(valor);
        d->btSalvar->click();
        if (d->isVisible())
            falha(QStringLiteral("o lançamento de %1 %2 foi recusado").arg(forma, valor));
    });
    adicionar->trigger();
}

// The first row the lookup dialog finds, as Enter on its grid.
void escolheOPrimeiro()
{
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) { p->Confirma(); });
}

// What the cashier does in the closing window the next click opens, then "Finalizar"; the run
// stops when the account was not finalized.
void finalizaNaJanela(const QString &conta, std::function<void(TFmFechaConta *)> antes)
{
    DialogDriver::whenShown<TFmFechaConta>([conta, antes](TFmFechaConta *f) {
        antes(f);
        f->Button2Click();
        if (f->isVisible())
            falha(QStringLiteral("%1: a finalização foi recusada").arg(conta));
    });
}

// The waiter types a code in the group "CONSUMO" (leaving the box looks it up) and presses "Ok".
void digita(QLineEdit *codigo, QPushButton *ok, int id)
{
    codigo->setText(QString::number(id));
    emit codigo->editingFinished();
    ok->click();
}

} // namespace

std::vector<Operacao> roteiroConta()
{
    return {
        {"restaurante: fechamento de mesa com pagamento e adiantamento excluídos, desconto e recibo",
         [](const Ambiente &) -> std::function<void()> {
             caixaComDesconto();
             return [] {
                 auto janela = mesaComUmaLinha();
                 finalizaNaJanela(QStringLiteral("mesa"), [](TFmFechaConta *f) {
                     adicionaPelaJanela(f->acAdicionaPagamento, QStringLiteral("DINHEIRO"), QStringLiteral("5,00"));
                     adicionaPelaJanela(f->acAdicionaAdiantamento, QStringLiteral("CART"), QStringLiteral("3,00"));
                     f->gridPagamentos->selectRow(0);
                     f->acExcluiPagamento->trigger();
                     f->gridAdiantamentos->selectRow(0);
                     f->acExcluiAdiantamento->trigger();
                     if (f->gridPagamentos->rowCount() != 0 || f->gridAdiantamentos->rowCount() != 0)
                         falha(QStringLiteral("o pagamento e o adiantamento não foram excluídos"));
                     adicionaPelaJanela(f->acAdicionaPagamento, QStringLiteral("DINHEIRO"), QStringLiteral("500,00"));
                     f->edDesconto->setText(QStringLiteral("1,00"));
                 });
                 janela->TabSheet1->Button14Click();
             };
         }},
        // An order picked in the tab: its client and delivery person from the lookups, the
        // client registry's history, then the closing window's own client and provider lookups.
        {"restaurante: pedido com cliente e prestador, histórico do cliente, finalizado com recibo",
         [](const Ambiente &) -> std::function<void()> {
             caixaComDesconto();
             const int pedido = pedidoAberto();
             return [pedido] {
                 auto janela = janelaIniciada();
                 AbaPedidos &pedidos = *janela->TabSheet3;
                 pedidos.AtualizaPedido(pedido);
                 escolheOPrimeiro();
                 pedidos.BotClienteClick();
                 escolheOPrimeiro();
                 pedidos.BotPrestadorClick();
                 DialogDriver::whenShown<TFmClientes>([](TFmClientes *clientes) {
                     clientes->PageControl1->setCurrentWidget(clientes->historico);
                     clientes->reject();
                 });
                 pedidos.abreClientes();
                 finalizaNaJanela(QStringLiteral("pedido"), [](TFmFechaConta *f) {
                     escolheOPrimeiro();
                     f->btCliente->click();
                     escolheOPrimeiro();
                     f->btPrestador->click();
                 });
                 pedidos.BotFecharClick();
             };
         }},
        {"restaurante: self-service finalizado pela janela de fechamento",
         [](const Ambiente &) -> std::function<void()> {
             caixaComDesconto();
             const int self = selfServiceAberto();
             return [self] {
                 auto janela = janelaIniciada();
                 AbaSelfService &selfService = *janela->TabSheet8;
                 selfService.AtualizaSelfService(self);
                 finalizaNaJanela(QStringLiteral("self-service"), [](TFmFechaConta *f) {
                     adicionaPelaJanela(f->acAdicionaPagamento, QStringLiteral("DINHEIRO"), QStringLiteral("500,00"));
                 });
                 selfService.Button24Click();
             };
         }},
        // The kitchen's printer is a name this workstation's settings do not map: the ticket is
        // refused and its lines go back unprinted, as with a printer that is off.
        {"restaurante: produto e prato digitados, itens impressos para a cozinha",
         [](const Ambiente &) -> std::function<void()> {
             executa(QStringLiteral("insert into printers (caminho) values ('COZINHA')"));
             const int impressora = primeiro(QStringLiteral("select last_insert_id()")).toInt();
             executa(QStringLiteral("update prato set idprinter = %1").arg(impressora));
             executa(QStringLiteral("update estoque set idprinter = %1").arg(impressora));
             const int produto = umProduto().idEstoque;
             const int prato = primeiro(QStringLiteral("select idprato from prato order by idprato limit 1")).toInt();
             return [produto, prato] {
                 auto janela = mesaComUmaLinha();
                 EntradaConsumo &consumo = *janela->TabSheet1->Consumo;
                 digita(consumo.EdCodItem, consumo.btQtd, produto);
                 digita(consumo.EdCodPrato, consumo.btQtdP, prato);
                 janela->TabSheet1->Button12Click();
             };
         }},
    };
}

} // namespace BenchRestaurante
