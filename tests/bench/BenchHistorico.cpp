// Times the suite's operations on generated hotel histories of two sizes (tools/gera-historico),
// through the project's own code and, as the floor, the same statements through the bare client
// library. Run by hand (tools/bench does it on the project's server):
//   bench_historico --socket <mysql.sock> [--usuario <conta>] [--repeticoes 15] <banco menor> <banco maior>
// The account must be allowed to switch the server's general log: the floor is what the
// project's run of the operation sent, read back from the log (statements with their values).
//
// Later operations go into the table operacoes(): a name and a function that builds what the
// operation needs (not timed) and returns the step that is timed (MedicaoBench runs them). The
// front desk's forms are timed by bench_operacao: its data module has this program's class name.
#include "BenchHistorico.h"
#include "servicos/ChamadaDespertador.h"
#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "estoque/LancamentoEstoque.h"
#include "checkout/LeituraCheckout.h"
#include "MedicaoBench.h"
#include "hospede/PaginaHistorico.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "cadastros/TfmAliquota.h"
#include "cadastros/TfmBanco.h"
#include "cadastros/TfmCartaoCredito.h"
#include "cadastros/TfmCidade.h"
#include "cadastros/TfmDesconto.h"
#include "cadastros/TfmEstado.h"
#include "cadastros/TfmFormaPgto.h"
#include "cadastros/TfmFornecedores.h"
#include "cadastros/TfmGarcon.h"
#include "cadastros/TfmMesas.h"
#include "cadastros/TFmNormas.h"
#include "cadastros/TfmPais.h"
#include "cadastros/TFmPontosDeVenda.h"
#include "cadastros/TFmPrinters2.h"
#include "cadastros/TFmTipoSangria.h"
#include "conveniadas/TFmConveniadas.h"
#include "estoque/TfmEstoque.h"
#include "estoque/TfmFrigobar.h"
#include "estoque/TfmGrupoEst.h"
#include "estoque/TfmLogEstoque.h"
#include "estoque/TfmNotaFiscal.h"
#include "estoque/TfmPratos.h"
#include "financeiro/TfmContasARec.h"
#include "financeiro/TfmGrupo.h"
#include "financeiro/TfmSubGrupo.h"
#include "hospedes/Aniversariantes.h"
#include "hospedes/TfmAniversariante.h"
#include "hospedes/TFmExportaEmails.h"
#include "precos/TfmFeriados.h"
#include "precos/TfmPrecos.h"
#include "precos/TfmQuartos.h"
#include "relatorios/parametros/TfmRelHospedes.h"
#include "relatorios/recibos/TfmRelRecibo.h"
#include "telefonia/TfmChamadas.h"
#include "telefonia/TfmConfigTxt.h"
#include "usuarios/TfmAcesso.h"
#include "utilitarios/ExclusaoMovimentos.h"
#include "financeiro/TfmCaixaGera.h"
#include "financeiro/TfmContasAPag.h"
#include "financeiro/TfmMovimCaixaDiario.h"
#include "financeiro/TfmPcDespesas.h"
#include "relatorios/RelatorioLista.h"
#include "relatorios/periodo/TfmRelPeriodo.h"
#include "relatorios/periodo/TfmRelPeriodo1.h"
#include "relatorios/parametros/TFmRelMesas.h"
#include "relatorios/parametros/TFmRelatAdiantamento.h"
#include "relatorios/parametros/TfmRelConsumo.h"
#include "relatorios/parametros/TfmRelNaoQuitada.h"
#include "relatorios/parametros/TfmRelQuarto.h"
#include "relatorios/parametros/TfmRelVisitas.h"
#include "relatorios/restaurante/TFmRelRefeicao.h"
#include "ReportPreview.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "monitor/TFmMonitorGraficos.h"
#include "hospede/TfmHospedes.h"
#include "dialogos/TfmPesquisa.h"
#include "mapas/LeituraMapas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace BenchHistorico {

using MedicaoBench::Ambiente;
using MedicaoBench::falha;
using MedicaoBench::Operacao;

std::function<std::function<void()>(const Ambiente &)> pesquisaDeHospedes(const char *texto, bool contem)
{
    return [texto, contem](const Ambiente &) -> std::function<void()> {
        auto fm = std::make_shared<TfmPesquisa>();
        fm->MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"), QStringLiteral("hospede"),
                          QStringLiteral("nome,documento"));
        fm->ComboBox1->setCurrentIndex(0);
        fm->CheckBox1->setChecked(contem);
        fm->Edit1->setText(QString::fromLatin1(texto));
        return [fm] { fm->Timer1Timer(); };
    };
}

std::function<std::function<void()>(const Ambiente &)> relatorio(void (*item)(QWidget *))
{
    return [item](const Ambiente &) -> std::function<void()> {
        return [item] {
            item(nullptr);
            ReportPreview::Recorder::install();  // drops the pages of the run
        };
    };
}

std::function<std::function<void()>(const Ambiente &)> relatorioPeriodo(int tipo, int meses)
{
    return [tipo, meses](const Ambiente &) -> std::function<void()> {
        auto dialogo = std::make_shared<TfmRelPeriodo>();
        PreparaRelPeriodo(*dialogo, tipo);
        return visualiza(dialogo, meses);
    };
}

std::function<std::function<void()>(const Ambiente &)> relatorioPeriodo1(int tipo, int meses)
{
    return [tipo, meses](const Ambiente &) -> std::function<void()> {
        auto dialogo = std::make_shared<TfmRelPeriodo1>();
        dialogo->TipoRelatorio = tipo;
        return visualiza(dialogo, meses);
    };
}

// The receipt reprint window as it opens (the last 30 days), made ready by prepara (not timed);
// the step is what acao reads.
std::function<std::function<void()>(const Ambiente &)> recibos(std::function<void(TfmRelRecibo &, const Ambiente &)> prepara,
                                                                std::function<void(TfmRelRecibo &)> acao)
{
    return [prepara, acao](const Ambiente &a) -> std::function<void()> {
        auto janela = std::make_shared<TfmRelRecibo>();
        if (prepara)
            prepara(*janela, a);
        return [janela, acao] {
            acao(*janela);
            ReportPreview::Recorder::install();  // drops the pages of the run
        };
    };
}

QVariant umValor(const QString &sql, const QString &falta, const QVariantMap &valores)
{
    SqlQuery q(ModuloDados::atual()->database(), sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec() || !q.next())
        falha(falta);
    return q.value(0);
}

Recibo reciboDoFrequente(const Ambiente &a, Consumo consumo)
{
    // Counted per stay of his from the newest back: the server does not turn it into a scan of the consumption.
    const QString comConsumo = QStringLiteral(" and (select count(*) from consumo c where c.cnthospedagem = h.cnthospedagem) ");
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select h.cnthospedagem, h.datahora from hospedagem h where h.idhospede = :pidhospede and h.status = 'I'"
                              " and h.recibonumero is not null") +
                   (consumo == Consumo::Com ? comConsumo + QStringLiteral("> 0") : consumo == Consumo::Sem ? comConsumo + QStringLiteral("= 0") : QString()) +
                   QStringLiteral(" order by h.entrada desc limit 1"));
    q.bind(QStringLiteral("pidhospede"), a.idHospedeFrequente);
    if (!q.exec() || !q.next())
        falha(QStringLiteral("o hóspede mais frequente não tem hospedagem fechada com recibo") +
              (consumo == Consumo::Com ? QStringLiteral(" com consumo") : consumo == Consumo::Sem ? QStringLiteral(" sem consumo") : QString()));
    return {q.value(0).toInt(), q.value(1).toDateTime()};
}

std::function<std::function<void()>(const Ambiente &)> restauranteDoMes(const char *modo, const char *listagem)
{
    return relatorioDoMes<TFmRelRefeicao>([modo, listagem](TFmRelRefeicao &f) {
        f.ModoRelatorio = QString::fromLatin1(modo);
        f.ComboBox1->setCurrentText(QString::fromLatin1(listagem));
    });
}

// One tab of the chart monitor over the last 30 days (a change of its dates recomputes it).
std::function<std::function<void()>(const Ambiente &)> abaDoMonitor(void (TFmMonitorGraficos::*recalculo)(), int aba)
{
    return [recalculo, aba](const Ambiente &) -> std::function<void()> {
        auto janela = std::make_shared<TFmMonitorGraficos>();
        {
            const QSignalBlocker quieta(janela->DataIni[aba]);
            janela->DataIni[aba]->setDate(Clock::today().addDays(-30));
        }
        return [janela, recalculo] { ((*janela).*recalculo)(); };
    };
}

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        // What the platform adds to one statement: prepared, bound, read into a data set.
        {"um comando: um quarto pela chave",
         [](const Ambiente &) -> std::function<void()> {
             auto quarto = std::make_shared<DataSet>(ModuloDados::atual()->database(),
                                                     QStringLiteral("select * from quarto where idquarto = :pidquarto"));
             quarto->setParam(QStringLiteral("pidquarto"), 1);
             return [quarto] {
                 quarto->close();
                 quarto->open();
             };
         }},
        {"pesquisa de hóspedes: nome começa com MARIA", pesquisaDeHospedes("MARIA", false)},
        {"pesquisa de hóspedes: nome contém SILVA", pesquisaDeHospedes("SILVA", true)},
        {"cadastro de hóspedes: abrir a janela", abreJanela<TfmHospedes>()},
        {"cadastro de hóspedes: reabrir a lista",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmHospedes>();
             return [form] { form->abre(); };
         }},
        {"cadastro de hóspedes: próximo hóspede",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmHospedes>();
             return [form] { form->DBNavigator1->click(DataSetNavigator::Button::Next); };
         }},
        {"cadastro de hóspedes: histórico do mais frequente",
         [](const Ambiente &a) -> std::function<void()> {
             auto pagina = std::make_shared<PaginaHistorico>();
             return [pagina, id = a.idHospedeFrequente] { pagina->abre(id); };
         }},
        {"relatório de quartos ocupados", relatorio(RelatoriosLista::Ocupados)},
        {"relatório de veículos dos hospedados", relatorio(RelatoriosLista::Veiculos)},
        // Period reports over last month (those that write no audit row: the floor replays the run).
        {"relatório: hospedagens quitadas do mês", relatorioPeriodo(6)},
        {"relatório: resumo descritivo do mês", relatorioPeriodo(8)},
        {"relatório: mapa de hospedagem, 30 dias de uma classe", relatorioPeriodo(5)},
        {"relatório: resumo analítico do mês", relatorioPeriodo1(1)},
        {"relatório: reservas com adiantamento do mês", relatorioPeriodo1(3)},
        {"relatório: sangrias do mês", relatorioPeriodo1(8)},
        // The parameter dialogs' reports over last month, and the rooms and visits of today.
        {"relatório: extrato de consumo do mês", relatorioDoMes<TfmRelConsumo>()},
        {"relatório: hospedagens não quitadas do mês", relatorioDoMes<TfmRelNaoQuitada>()},
        {"relatório: histórico de hospedagens do mês",
         relatorioDoMes<TfmRelNaoQuitada>([](TfmRelNaoQuitada &f) { f.Historico = true; })},
        {"relatório: adiantamentos do mês", relatorioDoMes<TFmRelatAdiantamento>()},
        {"relatório: mesas do mês", relatorioDoMes<TFmRelMesas>()},
        {"relatório: refeições detalhadas do mês", restauranteDoMes("REFEICAO", "DETALHADA")},
        {"relatório: pedidos do mês", restauranteDoMes("PEDIDO", "SIMPLES")},
        {"relatório: self-service detalhado do mês", restauranteDoMes("SELFSERVICE", "DETALHADA")},
        {"relatório: quartos por situação",
         [](const Ambiente &) -> std::function<void()> {
             auto dialogo = std::make_shared<TfmRelQuarto>();
             return [dialogo] {
                 dialogo->Button2Click();
                 ReportPreview::Recorder::install();
             };
         }},
        {"relatório: ficha do hóspede mais frequente",
         [](const Ambiente &a) -> std::function<void()> {
             auto dialogo = std::make_shared<TfmRelHospedes>();
             dialogo->IdHospede = a.idHospedeFrequente;
             return [dialogo] {
                 dialogo->Button2Click();
                 ReportPreview::Recorder::install();
             };
         }},
        // The regular's name typed: his visits, which grow with the history, are those shown (he
        // comes first of his namesakes, the oldest).
        {"visitas: o nome do hóspede mais frequente",
         [](const Ambiente &a) -> std::function<void()> {
             auto visitas = std::make_shared<TfmRelVisitas>();
             visitas->edHospede->setText(umValor(QStringLiteral("select nome from hospede where idhospede = :pidhospede"),
                                                 QStringLiteral("hóspede mais frequente"), {{QStringLiteral("pidhospede"), a.idHospedeFrequente}})
                                             .toString());
             // The window keeps a guest's visits while he stays under the cursor: each run reads
             // them as the window's first search does, and the step checks it did.
             auto lidas = std::make_shared<int>(0);
             QObject::connect(visitas->qyVisitas, &DataSet::rowsReset, visitas.get(), [lidas] { ++*lidas; });
             return [visitas, lidas, hospede = a.idHospedeFrequente] {
                 visitas->qyVisitas->close();
                 const int antes = *lidas;
                 visitas->edHospedeChange();
                 if (*lidas == antes)
                     falha(QStringLiteral("as visitas do hóspede mais frequente não foram lidas"));
                 if (visitas->qyVisitas->recordCount() == 0 || visitas->qyVisitas->value(QStringLiteral("idhospede")).toInt() != hospede)
                     falha(QStringLiteral("as visitas mostradas não são as do hóspede mais frequente"));
             };
         }},
        // Receipt reprint: it opens on the last 30 days; a receipt by its number; the most frequent
        // guest's receipts over the last 30 days; the current row's receipt printed again.
        {"recibos anteriores: abrir (30 dias)", abreJanela<TfmRelRecibo>()},
        {"recibos anteriores: pelo número",
         recibos(
             [](TfmRelRecibo &f, const Ambiente &) {
                 f.ckRecibo->click();
                 f.edRecibo->setText(umValor(QStringLiteral("select recibonumero from hospedagem where status = 'I'"
                                                            " and recibonumero is not null order by cnthospedagem desc limit 1"),
                                             QStringLiteral("nenhum recibo"))
                                         .toString());
             },
             [](TfmRelRecibo &f) { f.edReciboChange(); })},
        {"recibos anteriores: hóspede mais frequente, 30 dias",
         recibos([](TfmRelRecibo &f, const Ambiente &a) { f.IdHospede = a.idHospedeFrequente; },
                 [](TfmRelRecibo &f) { f.btPesquisaClick(); })},
        // The regular's newest receipt, found as a user finds it (his receipts from its day on), printed again.
        {"recibos anteriores: reimprimir um recibo do mais frequente",
         recibos(
             [](TfmRelRecibo &f, const Ambiente &a) {
                 const Recibo recibo = reciboDoFrequente(a);
                 f.IdHospede = a.idHospedeFrequente;
                 f.edIni->setDate(recibo.dataHora.date());
                 f.btPesquisaClick();
                 if (!f.qyRecibos->locate(QStringLiteral("cnthospedagem"), recibo.cntHospedagem))
                     falha(QStringLiteral("o recibo do mais frequente não foi listado"));
             },
             [](TfmRelRecibo &f) { f.btVisualizaClick(); })},
        // Calls of last month at one extension; the guests born in a month, listed and their addresses.
        {"chamadas: um ramal, mês passado",
         relatorioDoMes<TfmChamadas>([](TfmChamadas &f) { f.cbRamal->setCurrentIndex(1); }, &TfmChamadas::btVisualizaClick)},
        {"aniversariantes: relatório de um mês",
         [](const Ambiente &) -> std::function<void()> {
             auto janela = std::make_shared<TfmAniversariante>();
             janela->edMes->setCurrentIndex(Clock::today().month() - 1);
             return [janela] {
                 janela->btVisualizaClick();
                 ReportPreview::Recorder::install();
             };
         }},
        {"aniversariantes: e-mails de um mês",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 bool ok = false;
                 Aniversariantes::enderecos(Clock::today().month(), Aniversariantes::Ordem::Nome, &ok);
                 if (!ok)
                     falha(QStringLiteral("e-mails dos aniversariantes"));
             };
         }},
        {"contas a receber: 31 dias",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmContasARec>();
             return [form] { form->verifica(); };
         }},
        // What the check-out window reads when it opens: only the stay's own rows.
        {"check-out: abrir a conta de uma hospedagem",
         [](const Ambiente &) -> std::function<void()> {
             SqlQuery aberta(ModuloDados::atual()->database(),
                             QStringLiteral("select h.cnthospedagem from hospedagem h where h.status = 'A'\n"
                                            "order by (select count(*) from consumo c where c.cnthospedagem = h.cnthospedagem) desc limit 1"));
             if (!aberta.exec() || !aberta.next())
                 falha(QStringLiteral("nenhuma hospedagem aberta"));
             return [cnt = aberta.value(0).toInt()] {
                 if (!LeituraCheckout::Le(cnt, Clock::now(), 365))
                     falha(QStringLiteral("leitura do check-out"));
             };
         }},
        // A stock exit: its log and audit rows and the relative update, rolled back after each run so
        // the history stays as generated.
        {"estoque: lançar uma saída",
         [](const Ambiente &) -> std::function<void()> {
             SqlQuery produto(ModuloDados::atual()->database(),
                              QStringLiteral("select idestoque, descricao from estoque order by idestoque limit 1"));
             if (!produto.exec() || !produto.next())
                 falha(QStringLiteral("nenhum produto"));
             LancamentoEstoque::Lancamento saida;
             saida.idEstoque = produto.value(0).toInt();
             saida.produto = produto.value(1).toString();
             saida.entrada = false;
             saida.data = Clock::today();
             saida.quantidade = saida.textoQuantidade = QStringLiteral("1");
             return [saida] {
                 QSqlDatabase db = ModuloDados::atual()->database();
                 Transaction desfeita(db);
                 if (LancamentoEstoque::Lanca(db, saida, nullptr).isValid())
                     falha(QStringLiteral("lançamento de estoque"));
             };
         }},
        // The front desk's wake-up watch, every half second at every desk.
        {"despertador: chamadas devidas",
         [](const Ambiente &) -> std::function<void()> {
             return [] { ChamadaDespertador::proxima(ModuloDados::atual()->database(), Clock::now()); };
         }},
        // The front desk's two maps from today: the rows read and the codes marked in memory.
        {"mapa de reserva: 28 dias, todos os quartos",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto modelo = std::make_unique<ModeloMapa>();
                 const QDate hoje = QDate::currentDate();
                 modelo->define(hoje, 28, LeituraMapas::LinhasMapaReserva(ModuloDados::atual()->database(), hoje, 28));
             };
         }},
        {"mapa de hospedagens: 28 dias, TODOS",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto modelo = std::make_unique<ModeloMapa>();
                 const QDateTime agora = QDateTime::currentDateTime();
                 auto [linhas, feriados] =
                     LeituraMapas::LinhasMapaHospedagem(ModuloDados::atual()->database(), QStringLiteral("TODOS"), agora, 27, false);
                 modelo->define(agora.date(), 28, std::move(linhas), feriados);
             };
         }},
        // The back office's money windows read a period through the indexes of their dates.
        // Opening a cash viewer writes its audit row, so the step is the reading it repeats.
        {"caixa diário: visualizar ontem e hoje, TODOS",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmMovimCaixaDiario>();
             return [form] { form->verifica(); };
         }},
        {"cofre geral: visualizar ontem e hoje, TODOS",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmCaixaGera>();
             return [form] { form->verifica(); };
         }},
        {"cofre geral: total dos créditos manuais",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmCaixaGera>();
             return [form] { form->totaliza(TfmCaixaGera::Credito); };
         }},
        {"contas a pagar: 31 dias",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmContasAPag>();
             return [form] { form->verifica(); };
         }},
        {"despesas: abrir a janela", abreJanela<TfmPcDespesas>()},
        {"despesas: soma de um mês",
         [](const Ambiente &) -> std::function<void()> {
             return [] { MovimentoFinanceiro::SomaDespesas(Clock::today().addDays(-30), Clock::today()); };
         }},
        // The chart monitor: opening runs its ten tabs over the last seven days.
        {"monitor gráfico: abrir (dez abas, sete dias)", abreJanela<TFmMonitorGraficos>()},
        {"monitor gráfico: hospedagens por quarto, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaHospedagemPorPeriodo, 0)},
        {"monitor gráfico: dias da semana, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaHospedagemSemanal, 1)},
        {"monitor gráfico: entradas e saídas, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaEntradasXSaidas, 2)},
        {"monitor gráfico: fluxo de caixa, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaFluxoCaixa, 3)},
        {"monitor gráfico: venda de produtos, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaVendaItens, 4)},
        {"monitor gráfico: venda de pratos, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaVendaPrato, 5)},
        {"monitor gráfico: ocupação de mesas, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaHorariosMesas, 6)},
        {"monitor gráfico: abertura de pedidos, 30 dias", abaDoMonitor(&TFmMonitorGraficos::PesquisaHorariosPedidos, 7)},
        {"monitor gráfico: estatísticas de hospedagem, 30 dias",
         abaDoMonitor(&TFmMonitorGraficos::PesquisaEstatisticasHospedagem, 8)},
        {"monitor gráfico: estatísticas do restaurante, 30 dias",
         abaDoMonitor(&TFmMonitorGraficos::PesquisaEstatisticasRestaurante, 9)},
    };
    return lista;
}

// The purge of every kind up to a number of days after the history's first stay.
std::function<std::function<void()>(const Ambiente &)> exclusaoAte(int dias)
{
    return [dias](const Ambiente &) -> std::function<void()> {
        const QDate limite = umValor(QStringLiteral("select min(datahora) from hospedagem"), QStringLiteral("nenhuma hospedagem"))
                                 .toDate()
                                 .addDays(dias);
        const QString usuario = umValor(QStringLiteral("select login from permisso where uexclusaomov = 'S' order by login limit 1"),
                                        QStringLiteral("nenhum usuário com o direito de excluir movimentos"))
                                    .toString();
        return [limite, usuario] {
            const ExclusaoMovimentos::Resultado r = ExclusaoMovimentos::exclui(ModuloDados::atual()->database(), usuario, limite,
                                                                               ExclusaoMovimentos::tipos(), Clock::today());
            if (r.erro.isValid() || !r.recusa.isEmpty())
                falha(QStringLiteral("exclusão de movimentos: ") + r.recusa + DataSet::errorText(r.erro));
        };
    };
}

// The back office as a user meets it, for the statement run (its forms are the operations above).
std::vector<Operacao> roteiroDoMenu()
{
    return {
        {"administração: início da sessão",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 TfmMain janela;
                 janela.iniciaSessao();
                 janela.Timer1Timer();
             };
         }},
        // Companies with agreements: the histories have none, so one is made for the step, linked
        // to the most frequent guest (rolled back with it); its history is read when its tab shows.
        {"empresas conveniadas: histórico de uma empresa",
         [](const Ambiente &a) -> std::function<void()> {
             QSqlDatabase db = ModuloDados::atual()->database();
             SqlQuery empresa(db, QStringLiteral("insert into conveniada (nome) values ('EMPRESA DO ROTEIRO')"));
             if (!empresa.exec())
                 falha(QStringLiteral("empresa conveniada"));
             SqlQuery vinculo(db, QStringLiteral("insert into conveniados (idconveniada, idhospede) values (:pidconveniada, :pidhospede)"));
             vinculo.bind(QStringLiteral("pidconveniada"), empresa.lastInsertId()).bind(QStringLiteral("pidhospede"), a.idHospedeFrequente);
             if (!vinculo.exec())
                 falha(QStringLiteral("hóspede conveniado"));
             return [] {
                 TFmConveniadas janela;
                 janela.PageControl1->setCurrentIndex(2);
             };
         }},
        // The period reports that write their audit row, over last month.
        // A year's reports read a year at both sizes.
        {"relatório: resumo descritivo do ano", relatorioPeriodo(8, umAno)},
        {"relatório: hospedagens quitadas do ano", relatorioPeriodo(6, umAno)},
        {"relatório: resumo analítico do ano", relatorioPeriodo1(1, umAno)},
        {"relatório: cofre geral do ano", relatorioPeriodo1(6, umAno)},
        {"relatório: despesas do ano", relatorioPeriodo(1, umAno)},
        {"relatório: extrato de consumo do ano", relatorioDoMes<TfmRelConsumo>({}, &TfmRelConsumo::Button2Click, umAno)},
        {"relatório: mesas do ano", relatorioDoMes<TFmRelMesas>({}, &TFmRelMesas::Button2Click, umAno)},
        {"relatório: despesas do mês", relatorioPeriodo(1)},
        {"relatório: anormalidades do mês", relatorioPeriodo(2)},
        {"relatório: contas a receber do mês", relatorioPeriodo(3)},
        {"relatório: contas a pagar do mês", relatorioPeriodo(4)},
        {"relatório: total de recibos do mês", relatorioPeriodo(7)},
        {"relatório: formas de pagamento do mês", relatorioPeriodo(9)},
        {"relatório: estoque do mês", relatorioPeriodo1(2)},
        {"relatório: check-ins sem adiantamento do mês", relatorioPeriodo1(4)},
        {"relatório: reservas canceladas do mês", relatorioPeriodo1(5)},
        {"relatório: cofre geral do mês", relatorioPeriodo1(6)},
        {"relatório: vencimento de produtos do mês", relatorioPeriodo1(7)},
        // The registries' list reports.
        {"relatório: classificações e preços", relatorio(RelatoriosLista::Precos)},
        {"relatório: fornecedores", relatorio(RelatoriosLista::Fornecedores)},
        {"relatório: estoque", relatorio(RelatoriosLista::Estoque)},
        {"relatório: grupos", relatorio(RelatoriosLista::Grupos)},
        {"relatório: subgrupos", relatorio(RelatoriosLista::Subgrupos)},
        {"relatório: feriados", relatorio(RelatoriosLista::Feriados)},
        {"relatório: estoque abaixo do mínimo", relatorio(RelatoriosLista::EstoqueAbaixoDoMinimo)},
        {"relatório: pratos", relatorio(RelatoriosLista::Pratos)},
        {"relatório: prestadores de serviço", relatorio(RelatoriosLista::Prestadores)},
        {"relatório: garçons", relatorio(RelatoriosLista::Garcons)},
        {"formato de importação de chamadas: abrir", abreJanela<TfmConfigTxt>()},
        {"exportação de e-mails: para um arquivo",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 QTemporaryDir pasta;
                 TFmExportaEmails janela;
                 janela.EdCaminho->setText(pasta.filePath(QStringLiteral("emails.txt")));
                 janela.btExportarClick();
             };
         }},
        {"permissão de acesso: abrir, próximo usuário",
         abreJanela<TfmAcesso>([](TfmAcesso &f) { f.DBNavigator1->click(DataSetNavigator::Button::Next); })},
        // The registries as their menu items open them.
        {"classificações: abrir", abreJanela<TfmPrecos>()},
        {"quartos: abrir", abreJanela<TfmQuartos>()},
        {"feriados: abrir", abreJanela<TfmFeriados>()},
        {"bancos: abrir", abreJanela<TfmBanco>()},
        {"alíquotas: abrir", abreJanela<TfmAliquota>()},
        {"formas de pagamento: abrir", abreJanela<TfmFormaPgto>()},
        {"descontos de fidelidade: abrir", abreJanela<TfmDesconto>()},
        {"países: abrir", abreJanela<TfmPais>()},
        {"estados: abrir", abreJanela<TfmEstado>()},
        {"cidades: abrir", abreJanela<TfmCidade>()},
        {"fornecedores: abrir", abreJanela<TfmFornecedores>()},
        {"cartões de crédito: abrir", abreJanela<TfmCartaoCredito>()},
        {"tipos de sangria: abrir", abreJanela<TFmTipoSangria>()},
        {"mesas: abrir", abreJanela<TfmMesas>()},
        {"garçons: abrir", abreJanela<TfmGarcon>()},
        {"normas: abrir", abreJanela<TFmNormas>()},
        {"pontos de venda: abrir", abreJanela<TFmPontosDeVenda>()},
        {"grupos de estoque: abrir", abreJanela<TfmGrupoEst>()},
        {"entrada e saída de estoque: abrir", abreJanela<TfmLogEstoque>()},
        {"estoque: abrir o cadastro", abreJanela<TfmEstoque>()},
        {"notas fiscais: abrir", abreJanela<TfmNotaFiscal>()},
        {"pratos: abrir", abreJanela<TfmPratos>()},
        {"frigobar: abrir", abreJanela<TfmFrigobar>()},
        {"plano de contas: grupos", abreJanela<TfmGrupo>()},
        {"plano de contas: subgrupos", abreJanela<TfmSubGrupo>()},
        {"impressoras de produção: abrir", abreJanela<TFmPrinters2>()},
        // A manual credit and debit in a user's cash box (opened with them when it is closed): the
        // data module's login is no user of the histories.
        {"lançamento manual: um crédito e um débito",
         [](const Ambiente &) -> std::function<void()> {
             const QString usuario = umValor(QStringLiteral("select login from permisso order by login limit 1"),
                                             QStringLiteral("nenhum usuário"))
                                         .toString();
             return [usuario] {
                 const auto volta = qScopeGuard([antes = ModuloDados::atual()->LoginAtual] { ModuloDados::atual()->LoginAtual = antes; });
                 ModuloDados::atual()->LoginAtual = usuario;
                 Rotinas::VerificaCaixaAberto();
                 const std::optional<Money> abertura = ModuloDados::atual()->CaixaAberto ? std::nullopt : std::optional(Money());
                 const QDateTime agora = Clock::now();
                 DatabaseError erro = MovimentoFinanceiro::LancaCredito(QStringLiteral("CRÉDITO DO ROTEIRO"), Money::fromCents(1000),
                                                                        agora.date(), abertura, agora);
                 if (!erro.isValid())
                     erro = MovimentoFinanceiro::LancaDebito(QStringLiteral("DÉBITO DO ROTEIRO"), QString(), Money::fromCents(500),
                                                             agora.date(), std::nullopt, agora);
                 if (erro.isValid())
                     falha(QStringLiteral("lançamento manual: ") + DataSet::errorText(erro));
             };
         }},
        // The purge of every kind up to the history's first week, and up to its first eleven months
        // (what "&Confirmar" runs once the user's right is checked): the same rows at both sizes,
        // found through their dates.
        {"exclusão de movimentos: tudo até a primeira semana", exclusaoAte(7)},
        {"exclusão de movimentos: os primeiros onze meses", exclusaoAte(335)},
    };
}

const std::vector<Operacao> &roteiro()
{
    static const std::vector<Operacao> lista = MedicaoBench::juntos({roteiroDoMenu(), roteiroEstoque(), roteiroCadastros()});
    return lista;
}

} // namespace BenchHistorico

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages::install();
    ReportPreview::Recorder::install();
    TdmzDados dados;
    dados.LoginAtual = QStringLiteral("ADMIN");
    return MedicaoBench::executa("bench_historico", app.arguments().mid(1), dados, BenchHistorico::operacoes(), BenchHistorico::roteiro());
}
