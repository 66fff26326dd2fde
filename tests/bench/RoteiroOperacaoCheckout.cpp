// The front desk's check-out, cash and guests as a user goes through them, for the statement run:
// the account's window on an open stay of the regular guest (statements, closing in card and
// cheque, by a company, receipt and invoice), advances taken and reversed, the cash box's top-up
// and withdrawal, and the guests' registry (a new guest with its incidents, pictures, fingers and
// company, deleted; a guest's history and the payment of a stay in debt).
#include "BenchOperacao.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "PesquisaBench.h"
#include "PasswordHash.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "caixa/AbaCaixa.h"
#include "caixa/TfmSangria.h"
#include "checkout/AbaCheckout.h"
#include "checkout/TFFechaConta.h"
#include "checkout/TfmAReceber.h"
#include "checkout/TfmAdiantamento.h"
#include "checkout/TfmAtencao.h"
#include "checkout/TfmNotaF.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "hospede/FotoHospede.h"
#include "hospede/PaginaDigitais.h"
#include "hospede/PaginaFotos.h"
#include "hospede/PaginaHistorico.h"
#include "hospede/TfmHospedes.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "inicio/TfmSenha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace BenchOperacao {

namespace {

using MedicaoBench::Ambiente;
using MedicaoBench::escolheNaPesquisa;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

// What a step sets up to reach its case (a setting, a row the histories lack), rolled back with
// it; the first value of its first row, when it has one.
QVariant prepara(const QString &sql, const QVariantMap &valores = {})
{
    SqlQuery q(dmzDados->database(), sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec())
        falha(q.error().message);
    return q.next() ? q.value(0) : QVariant();
}

struct Estada {
    int cnt = 0;
    int idHospede = 0;
};

// One of the open stays (by key, after `pular` others): each step closes a stay of its own.
Estada estadaAberta(int pular)
{
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select cnthospedagem, idhospede from hospedagem force index (ix_hospedagem_status_saida)\n"
                              "where status = 'A' order by cnthospedagem limit 1 offset :n"));
    q.bind(QStringLiteral("n"), pular);
    if (!q.exec() || !q.next())
        falha(QStringLiteral("faltam hospedagens abertas"));
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// One of the open stays made the regular's for the step (rolled back with it): what the check-out
// reads of a guest (the statement's heading, the VIP's stays of the last year, his history) is read
// of the guest whose stays grow with the history.
Estada estadaDoFrequente(const Ambiente &a, int pular)
{
    Estada estada = estadaAberta(pular);
    prepara(QStringLiteral("update hospedagem set idhospede = :h where cnthospedagem = :c"),
            {{QStringLiteral("h"), a.idHospedeFrequente}, {QStringLiteral("c"), estada.cnt}});
    estada.idHospede = a.idHospedeFrequente;
    return estada;
}

// The front desk after the login with the stay under the occupied list's cursor, as a user
// leaves it before "Fechar conta" or "Adiantamento".
std::shared_ptr<TfmMain> janelaNaEstada(int cnt)
{
    auto janela = janelaIniciada();
    MedicaoBench::soEstaJanela(janela.get());
    if (!dmzDados->qyOcupado->locate(QStringLiteral("codigo"), cnt))
        falha(QStringLiteral("a hospedagem %1 não está na lista de ocupados").arg(cnt));
    return janela;
}

// The next cheque dialog takes a guest's cheque of this amount.
void chequeDe(Money valor, const QString &numero)
{
    DialogDriver::whenShown<TfmAReceber>([valor, numero](TfmAReceber *cheque) {
        cheque->edCheque->setText(numero);
        cheque->edAgencia->setText(QStringLiteral("0001"));
        cheque->edConta->setText(QStringLiteral("12345-6"));
        cheque->edValor->setValor(valor);
        cheque->Button5Click();
    });
}

// The check-out window's closing as its button runs it, the confirmation answered OK.
void encerra(TFFechaConta *conta)
{
    conta->CalculaTotalizadores();
    DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *atencao) { atencao->BitBtn2->click(); });
    conta->btEncerraContaClick();
    if (!conta->encerrada())
        falha(QStringLiteral("a conta %1 não foi encerrada").arg(conta->CntHospedagem));
}

} // namespace

std::vector<Operacao> roteiroCheckout()
{
    return {
        // The regular's account, a VIP (the window counts his stays of the last year): the statement
        // and the calls previewed, the closing in card and cheque, the receipt and the invoice.
        {"check-out: extrato, ligações, fechamento em cartão e cheque, recibo e nota fiscal",
         [](const Ambiente &a) -> std::function<void()> {
             ReportPreview::Recorder::install();
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             const Estada estada = estadaDoFrequente(a, 0);
             prepara(QStringLiteral("update hospede set vip = 'S' where idhospede = :h"), {{QStringLiteral("h"), estada.idHospede}});
             return [estada] {
                 auto janela = janelaNaEstada(estada.cnt);
                 DialogDriver::whenShown<TFFechaConta>([](TFFechaConta *conta) {
                     conta->BtExtrato->click();
                     conta->BtLigacoes->click();
                     escolheNaPesquisa({}, QStringLiteral("descricao"), QStringLiteral("CARTÃO"));
                     conta->BotForma1Click();
                     escolheNaPesquisa({}, QStringLiteral("bandeira"), QStringLiteral("VISA"));
                     conta->BotCartao1Click();
                     conta->forma[0].EdValor->setValor(Money::fromCents(10000));
                     escolheNaPesquisa({}, QStringLiteral("descricao"), QStringLiteral("CHEQUE"));
                     chequeDe(Money::fromCents(5000), QStringLiteral("850123"));
                     conta->BotForma2Click();
                     encerra(conta);
                     conta->btRecibo->click();
                     DialogDriver::whenShown<TfmNotaF>([](TfmNotaF *nota) { nota->reject(); });
                     conta->btNotaFiscal->click();
                     conta->reject();
                 });
                 janela->AbaCheckout1->btFechaContaClick();
             };
         }},
        // A stay a company pays ("CONVENIO", a form the house adds for its agreements): closed with
        // its receivable left open, then paid from the guest's history, which settles it.
        {"check-out: conta paga pela empresa, quitada no histórico do hóspede",
         [](const Ambiente &a) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             const Estada estada = estadaDoFrequente(a, 1);
             prepara(QStringLiteral("insert into formapagamento (descricao) values ('CONVENIO')"));
             const QString nome = prepara(QStringLiteral("select nome from hospede where idhospede = :h"), {{QStringLiteral("h"), estada.idHospede}})
                                      .toString();
             return [estada, nome] {
                 auto janela = janelaNaEstada(estada.cnt);
                 DialogDriver::whenShown<TFFechaConta>([](TFFechaConta *conta) {
                     escolheNaPesquisa({}, QStringLiteral("descricao"), QStringLiteral("CONVENIO"));
                     conta->BotForma1Click();
                     conta->forma[0].EdValor->setValor(std::max(conta->Totais.totalGeral, Money::fromCents(100)));
                     encerra(conta);
                     conta->reject();
                 });
                 janela->AbaCheckout1->btFechaContaClick();

                 TfmHospedes hospedes(janela.get());
                 hospedes.abre();
                 escolheNaPesquisa(nome, QStringLiteral("idhospede"), estada.idHospede);
                 hospedes.Button2Click();
                 hospedes.TabbedNotebook1->setCurrentWidget(hospedes.paginaHistorico);
                 PaginaHistorico &historico = *hospedes.paginaHistorico;
                 if (!historico.TbHstHospedagem->locate(QStringLiteral("cnthospedagem"), estada.cnt))
                     falha(QStringLiteral("a hospedagem %1 não está no histórico").arg(estada.cnt));
                 if (!historico.quita(historico.saldoSelecionado(), std::nullopt))
                     falha(QStringLiteral("a quitação da hospedagem %1").arg(estada.cnt));
             };
         }},
        // Advances on an open stay, in card (its fee) and in cheque (its receivable), both reversed.
        {"check-out: adiantamentos em cartão e em cheque, excluídos",
         [](const Ambiente &a) -> std::function<void()> {
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             const Estada estada = estadaDoFrequente(a, 2);
             return [estada] {
                 auto janela = janelaNaEstada(estada.cnt);
                 DialogDriver::whenShown<TfmAdiantamento>([](TfmAdiantamento *adiantamento) {
                     const int antes = adiantamento->qyAdiantamento->recordCount();
                     escolheNaPesquisa({}, QStringLiteral("descricao"), QStringLiteral("CARTÃO"));
                     adiantamento->Button3Click();
                     escolheNaPesquisa({}, QStringLiteral("bandeira"), QStringLiteral("VISA"));
                     adiantamento->Button4Click();
                     adiantamento->edValor->setValor(Money::fromCents(5000));
                     adiantamento->Button2Click();
                     escolheNaPesquisa({}, QStringLiteral("descricao"), QStringLiteral("CHEQUE"));
                     chequeDe(Money::fromCents(3000), QStringLiteral("850124"));
                     adiantamento->Button3Click();
                     adiantamento->Button2Click();
                     if (adiantamento->qyAdiantamento->recordCount() != antes + 2)
                         falha(QStringLiteral("os adiantamentos do roteiro não foram lançados"));
                     for (int i = 0; i < 2; ++i) {
                         adiantamento->qyAdiantamento->last();
                         adiantamento->Cancela1Click();
                     }
                     if (adiantamento->qyAdiantamento->recordCount() != antes)
                         falha(QStringLiteral("os adiantamentos do roteiro não foram excluídos"));
                     adiantamento->reject();
                 });
                 TfmAdiantamento::Adiantamento1Click(janela.get());
             };
         }},
        // The cash tab's top-up, authorised by the manager, a withdrawal (offered by the top-up
        // when the box goes over its limit, else asked for) and the closing.
        {"caixa: reforço autorizado pelo gerente, sangria e fechamento",
         [](const Ambiente &) -> std::function<void()> {
             ReportPreview::Recorder::install();
             dmzDados->LoginAtual = MedicaoBench::loginDoMaiorLivro(dmzDados->database());
             prepara(QStringLiteral("update permisso set senha = :s where login = 'GERENTE'"),
                     {{QStringLiteral("s"), PasswordHash::hash(QStringLiteral("ROTEIRO"))}});
             return [] {
                 auto janela = janelaIniciada();
                 MedicaoBench::soEstaJanela(janela.get());
                 AbaCaixa &aba = *janela->abaCaixa;
                 aba.mostra();
                 DialogDriver::whenShown<TfmSenha>([](TfmSenha *senha) {
                     senha->edLogin->setText(QStringLiteral("GERENTE"));
                     senha->edSenha->setText(QStringLiteral("ROTEIRO"));
                     senha->btConfirmaClick();
                 });
                 DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *valor) {
                     valor->Edit1->setText(QStringLiteral("50,00"));
                     valor->Button2->click();
                 });
                 int sangriaLancada = 0;
                 DialogDriver::whenShown<TfmSangria>([&sangriaLancada](TfmSangria *sangria) {
                     sangria->Ed_Valor->setText(QStringLiteral("10,00"));
                     sangria->DBLookupComboBox1->setCurrentIndex(0);
                     sangria->Ed_Motivo->setPlainText(QStringLiteral("ROTEIRO"));
                     sangria->Button2->click();
                     sangriaLancada = sangria->IdSangria;
                 });
                 aba.Button2Click();
                 if (sangriaLancada == 0)
                     aba.Button3Click();
                 if (sangriaLancada == 0)
                     falha(QStringLiteral("a sangria do roteiro não foi lançada"));
                 // "Deseja fechar o caixa?" answered yes: the book moves into the general cash and
                 // its report is previewed.
                 aba.Button4Click();
                 if (dmzDados->CaixaAberto)
                     falha(QStringLiteral("o caixa do roteiro não foi fechado"));
             };
         }},
        // The guests' registry: a guest found by name (the previous-debt warning on), a new guest
        // with a company, an incident noted and deleted, a picture and a finger stored, the
        // fingers shown as pictures and one deleted, then the guest deleted with what it has.
        {"hóspedes: pesquisa, novo, empresa, ocorrência, foto, digital e exclusão",
         [](const Ambiente &a) -> std::function<void()> {
             prepara(QStringLiteral("update config set exibedebitoanterior = 'S'"));
             prepara(QStringLiteral("insert into conveniada (NOME, CNPJ) values ('ROTEIRO LTDA', '12.345.678/0001-90')"));
             const int empresa = prepara(QStringLiteral("select last_insert_id()")).toInt();
             const QString nome = prepara(QStringLiteral("select nome from hospede where idhospede = :h"), {{QStringLiteral("h"), a.idHospedeFrequente}})
                                      .toString();
             return [empresa, nome, frequente = a.idHospedeFrequente] {
                 auto janela = janelaIniciada();
                 MedicaoBench::soEstaJanela(janela.get());
                 TfmHospedes hospedes(janela.get());
                 hospedes.abre();
                 escolheNaPesquisa(nome, QStringLiteral("idhospede"), frequente);
                 hospedes.Button2Click();
                 if (hospedes.idHospede() != frequente)
                     falha(QStringLiteral("a pesquisa não trouxe o hóspede %1").arg(frequente));

                 hospedes.DBNavigator1->click(DataSetNavigator::Button::Insert);
                 hospedes.qyHospede->field(QStringLiteral("nome")).setValue(QStringLiteral("ROTEIRO DA SILVA"));
                 hospedes.DBNavigator1->click(DataSetNavigator::Button::Post);
                 const int novo = hospedes.idHospede();
                 if (novo == 0 || novo == frequente)
                     falha(QStringLiteral("o hóspede novo não foi gravado"));
                 if (!hospedes.GravaConveniada(empresa))
                     falha(QStringLiteral("a empresa do hóspede novo"));
                 if (!hospedes.GravaOcorrencia(QStringLiteral("ROTEIRO")))
                     falha(QStringLiteral("a ocorrência do hóspede novo"));
                 hospedes.Button6Click();

                 QImage quadro(640, 480, QImage::Format_RGB32);
                 quadro.fill(Qt::gray);
                 if (!hospedes.paginaFotos->GravaQuadro(quadro, QStringLiteral("ROTEIRO")) || !hospedes.paginaFotos->mostrandoFoto())
                     falha(QStringLiteral("a foto do hóspede novo"));
                 // The reader's template and picture as an enrolment hands them over.
                 PaginaDigitais &digitais = *hospedes.paginaDigitais;
                 for (int dedo : {1, 2})
                     if (!digitais.GravaDigital(dedo, QByteArray("modelo do dedo"), FotoHospede::jpeg(quadro)))
                         falha(QStringLiteral("a digital do hóspede novo"));
                 digitais.ckImagemDig->setChecked(true);
                 if (digitais.ListView1->count() != 2)
                     falha(QStringLiteral("as digitais do hóspede novo não aparecem"));
                 digitais.ListView1->setCurrentRow(0);
                 digitais.btExcluiDigitalClick();

                 hospedes.DBNavigator1->click(DataSetNavigator::Button::Delete);
                 if (prepara(QStringLiteral("select count(*) from hospede where idhospede = :h"), {{QStringLiteral("h"), novo}}).toInt() != 0)
                     falha(QStringLiteral("o hóspede novo não foi excluído"));
             };
         }},
    };
}

} // namespace BenchOperacao
