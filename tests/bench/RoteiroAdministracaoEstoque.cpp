// The back office's stock, money, companies, telephony and backup windows as a user works them:
// each step saves, edits, pays or deletes through the forms' own handlers (rolled back by the run).
#include "BenchHistorico.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "PesquisaBench.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "conveniadas/TFmConveniadas.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "dialogos/TfmValorPago.h"
#include "estoque/TfmEstoque.h"
#include "estoque/TfmFrigobar.h"
#include "estoque/TfmGrupoEst.h"
#include "estoque/TfmLogEstoque.h"
#include "estoque/TfmNotaFiscal.h"
#include "estoque/TfmPratos.h"
#include "financeiro/TfmContasAPag.h"
#include "financeiro/TfmContasARec.h"
#include "financeiro/TfmGrupo.h"
#include "financeiro/TfmPcDespesas.h"
#include "financeiro/TfmSubGrupo.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "relatorios/RelatorioLista.h"
#include "telefonia/TfmConfigTxt.h"
#include "utilitarios/TfmBackup.h"
#include "EdicaoDireta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

namespace BenchHistorico {

using MedicaoBench::escolheNaPesquisa;
using MedicaoBench::falha;
using MedicaoBench::Operacao;
using Botao = DataSetNavigator::Button;

namespace {

const QString formatoData = QStringLiteral("dd/MM/yyyy");

// One value of the history by a bound key, or the run stops.
QVariant valorPorChave(const QString &sql, const QString &parametro, const QVariant &chave, const QString &falta)
{
    SqlQuery q(dmzDados->database(), sql);
    q.bind(parametro, chave);
    if (!q.exec() || !q.next())
        falha(falta);
    return q.value(0);
}

// The list's first item picked, as a click on it does.
void escolhePrimeiro(QComboBox *lista)
{
    if (lista->count() == 0)
        falha(QStringLiteral("lista vazia: ") + lista->objectName());
    lista->setCurrentIndex(0);
    emit lista->activated(0);
}

// Nothing the step left waiting for a dialog acts on a later step; an error box stops the run.
void terminaSemErro(const QString &passo)
{
    DialogDriver::stopWaiting();
    for (const Messages::Box &caixa : ScriptedMessages::current().boxes())
        if (caixa.icon == Messages::Icon::Error)
            falha(passo + QStringLiteral(": ") + caixa.text);
    ScriptedMessages::current().clear();
}

// The data module's login is no user of the histories: what moves a cash box runs as the first
// user, whose box, when closed, is opened with R$ 100,00 when the window asks.
QString operador()
{
    return umValor(QStringLiteral("select login from permisso order by login limit 1"), QStringLiteral("nenhum usuário")).toString();
}
void comoOperador(const QString &login, const std::function<void()> &acao)
{
    const auto volta = qScopeGuard([antes = dmzDados->LoginAtual] {
        dmzDados->LoginAtual = antes;
        Rotinas::VerificaCaixaAberto();
    });
    dmzDados->LoginAtual = login;
    Rotinas::VerificaCaixaAberto();
    if (!dmzDados->CaixaAberto)
        DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
            d->Edit1->setValor(Money::fromCents(10000));
            d->Button2Click();
        });
    acao();
}

// A step of the money windows, run so.
std::function<std::function<void()>(const Ambiente &)> doOperador(const char *passo, std::function<void()> acao)
{
    return [passo, acao](const Ambiente &) -> std::function<void()> {
        return [passo, acao, login = operador()] {
            comoOperador(login, acao);
            terminaSemErro(QString::fromUtf8(passo));
        };
    };
}

// A registry's "&Localizar": the first row of its lookup list, then the form on that one row.
template <typename Janela>
std::function<std::function<void()>(const Ambiente &)> localiza(const char *passo)
{
    return abreJanela<Janela>([passo](Janela &janela) {
        escolheNaPesquisa();
        janela.Button2Click();
        if (janela.consulta()->recordCount() != 1)
            falha(QString::fromUtf8(passo) + QStringLiteral(": nada localizado"));
        terminaSemErro(QString::fromUtf8(passo));
    });
}

// A new purchase invoice of the first supplier typed and saved (with its payable).
void registraNota(TfmNotaFiscal &nota, const QString &numero, const QString &valor)
{
    nota.DBNavigator1->click(Botao::Insert);
    digita(nota.DBEdit2, numero);
    escolhePrimeiro(nota.edFornecedor);
    digita(nota.DBEdit3, valor);
    nota.DBNavigator1->click(Botao::Post);
    if (nota.qyNotaFiscal->isEditing())
        falha(QStringLiteral("nota fiscal não gravada: ") + ScriptedMessages::current().lastText());
}
// An expense of today for the user, paid ("S") or open ("N"): its key.
QVariant novaDespesa(const QString &login, const QString &pago)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login)"
                                                    " values (:pdatagravacao, :pdata, 'DESPESA DO ROTEIRO', :pvalor, :ppago, :plogin)"));
    q.bind(QStringLiteral("pdatagravacao"), Clock::now())
        .bind(QStringLiteral("pdata"), Clock::today())
        .bind(QStringLiteral("pvalor"), Money::fromCents(3200).toVariant())
        .bind(QStringLiteral("ppago"), pago)
        .bind(QStringLiteral("plogin"), login);
    if (!q.exec())
        falha(QStringLiteral("despesa do roteiro"));
    return q.lastInsertId();
}

// The most frequent guest's closed stays made stays paid by agreement ("CONVENIO", a payment form
// the histories lack): a company he is linked to has as many as he has, and they grow with the
// history as his do. The latest has nothing paid yet: its key.
QVariant estadaPeloConvenio(const Ambiente &a)
{
    QSqlDatabase db = dmzDados->database();
    SqlQuery convenio(db, QStringLiteral("insert into formapagamento (descricao) values ('CONVENIO')"));
    if (!convenio.exec())
        falha(QStringLiteral("forma de pagamento CONVENIO"));
    const QVariant estada = valorPorChave(QStringLiteral("select cnthospedagem from hospedagem where idhospede = :pidhospede"
                                                         " and status = 'I' and recibonumero is not null"
                                                         " order by cnthospedagem desc limit 1"),
                                          QStringLiteral("pidhospede"), a.idHospedeFrequente,
                                          QStringLiteral("nenhuma hospedagem encerrada do hóspede mais frequente"));
    SqlQuery pelaEmpresa(db, QStringLiteral("update hospedagem set idformapag = :pidformapag,"
                                            " vlpago = if(cnthospedagem = :pcnthospedagem, 0, vlpago)"
                                            " where idhospede = :pidhospede and status = 'I'"));
    pelaEmpresa.bind(QStringLiteral("pidformapag"), convenio.lastInsertId())
        .bind(QStringLiteral("pcnthospedagem"), estada)
        .bind(QStringLiteral("pidhospede"), a.idHospedeFrequente);
    if (!pelaEmpresa.exec())
        falha(QStringLiteral("hospedagens pelo convênio"));
    return estada;
}

// A number no invoice has: the history's highest plus one.
QString proximoNumeroDeNota()
{
    return QString::number(
        umValor(QStringLiteral("select coalesce(max(numeronota), 0) + 1 from notafiscal"), QStringLiteral("notas fiscais")).toLongLong());
}

} // namespace

std::vector<Operacao> roteiroEstoque()
{
    std::vector<Operacao> passos = {
        // An invoice and its payable: saved, its amount corrected, deleted with it; an invoice found.
        {"notas fiscais: registrar, corrigir, excluir, localizar",
         [](const Ambiente &) -> std::function<void()> {
             return [numero = proximoNumeroDeNota()] {
                 TfmNotaFiscal nota;
                 registraNota(nota, numero, QStringLiteral("150,00"));
                 digita(nota.DBEdit3, QStringLiteral("175,50"));
                 nota.DBNavigator1->click(Botao::Post);
                 nota.DBNavigator1->click(Botao::Delete);  // both questions answered yes
                 // The lookup as it opens (a typed number is searched as text in every invoice).
                 escolheNaPesquisa();
                 nota.Button2Click();
                 if (nota.qyNotaFiscal->recordCount() != 1)
                     falha(QStringLiteral("nota fiscal não localizada"));
                 terminaSemErro(QStringLiteral("notas fiscais"));
             };
         }},
        // A stock entry against an invoice typed by its number, then an exit of the same product.
        {"entrada e saída de estoque: uma entrada e uma saída",
         [](const Ambiente &) -> std::function<void()> {
             return [numero = proximoNumeroDeNota()] {
                 {
                     TfmNotaFiscal nota;
                     registraNota(nota, numero, QStringLiteral("80,00"));
                 }
                 TfmLogEstoque lancamento;
                 escolheNaPesquisa();
                 lancamento.escolheProduto();
                 digita(lancamento.edQtdade, QStringLiteral("12"));
                 lancamento.cbNumNota->setEditText(numero);
                 digita(lancamento.edVenc, Clock::today().addDays(90).toString(formatoData));
                 lancamento.Button3Click();
                 if (ScriptedMessages::current().lastText() != QLatin1String("Estoque atualizado!"))
                     falha(QStringLiteral("entrada de estoque: ") + ScriptedMessages::current().lastText());
                 lancamento.rbSaida->setChecked(true);
                 digita(lancamento.edQtdade, QStringLiteral("2,5"));
                 digita(lancamento.edObs, QStringLiteral("QUEBRA"));
                 lancamento.Button3Click();
                 if (ScriptedMessages::current().lastText() != QLatin1String("Estoque atualizado!"))
                     falha(QStringLiteral("saída de estoque: ") + ScriptedMessages::current().lastText());
                 terminaSemErro(QStringLiteral("entrada e saída de estoque"));
             };
         }},
        // A product found, its minimum stock changed and saved; a group's products listed.
        {"estoque: localizar e alterar um produto, produtos de um grupo",
         abreJanela<TfmEstoque>([](TfmEstoque &estoque) {
             escolheNaPesquisa();
             estoque.Button2Click();
             if (estoque.qyEstoque->recordCount() != 1)
                 falha(QStringLiteral("produto não localizado"));
             estoque.DBNavigator1->click(Botao::Edit);
             digita(estoque.dbeMinino, QStringLiteral("3"));
             estoque.DBNavigator1->click(Botao::Post);
             if (estoque.qyEstoque->isEditing())
                 falha(QStringLiteral("produto não gravado: ") + ScriptedMessages::current().lastText());
             estoque.TabbedNotebook1->setCurrentIndex(1);
             escolheNaPesquisa();
             estoque.escolheGrupo();
             terminaSemErro(QStringLiteral("estoque"));
         })},
        // A product put in the minibar's list, found, and taken out again.
        {"frigobar: incluir, localizar e excluir um produto",
         abreJanela<TfmFrigobar>([](TfmFrigobar &frigobar) {
             escolheNaPesquisa();
             frigobar.escolheProduto();
             frigobar.incluiClick();
             escolheNaPesquisa();
             frigobar.Button2Click();
             if (frigobar.qyFrigobar->recordCount() != 1)
                 falha(QStringLiteral("produto do frigobar não localizado"));
             frigobar.excluiClick();
             terminaSemErro(QStringLiteral("frigobar"));
         })},
        // A new dish with one ingredient added and removed, found again, then deleted.
        {"pratos: um prato novo com um ingrediente, localizar e excluir",
         abreJanela<TfmPratos>([](TfmPratos &pratos) {
             pratos.DBNavigator1->click(Botao::Insert);
             digita(pratos.edDescricao, QStringLiteral("PRATO DO ROTEIRO"));
             digita(pratos.edValor, QStringLiteral("25,00"));
             digita(pratos.edTipo, QStringLiteral("COZINHA"));
             pratos.DBNavigator1->click(Botao::Post);
             escolheNaPesquisa();
             DialogDriver::whenShown<QInputDialog>([](QInputDialog *d) {
                 d->setTextValue(QStringLiteral("2"));
                 d->accept();
             });
             pratos.BitBtn1Click();
             if (pratos.qyItemPrato->recordCount() != 1)
                 falha(QStringLiteral("ingrediente não gravado: ") + ScriptedMessages::current().texts().join(u'|'));
             pratos.BitBtn2Click();
             escolheNaPesquisa(QStringLiteral("PRATO DO ROTEIRO"), QStringLiteral("idprato"), pratos.qyPrato->value(QStringLiteral("idprato")));
             pratos.Button2Click();
             pratos.DBNavigator1->click(Botao::Delete);
             terminaSemErro(QStringLiteral("pratos"));
         })},
        {"grupos de estoque: localizar", localiza<TfmGrupoEst>("grupos de estoque")},
        {"plano de contas: localizar um grupo", localiza<TfmGrupo>("grupos")},
        // A subgroup found; a new one saved and deleted (the list read again after it).
        {"plano de contas: localizar, incluir e excluir um subgrupo",
         abreJanela<TfmSubGrupo>([](TfmSubGrupo &subgrupos) {
             escolheNaPesquisa();
             subgrupos.Button2Click();
             subgrupos.DBNavigator1->click(Botao::Insert);
             digita(subgrupos.edDescricao, QStringLiteral("SUBGRUPO DO ROTEIRO"));
             escolhePrimeiro(subgrupos.edGrupo);
             subgrupos.DBNavigator1->click(Botao::Post);
             if (subgrupos.qySubGrupo->isEditing())
                 falha(QStringLiteral("subgrupo não gravado: ") + ScriptedMessages::current().lastText());
             subgrupos.DBNavigator1->click(Botao::Delete);
             terminaSemErro(QStringLiteral("subgrupos"));
         })},
        // An expense of today paid at once through the user's cash box, then its remark changed.
        {"despesas: lançar uma despesa paga e alterar a observação", doOperador("despesas", [] {
             TfmPcDespesas despesas;
             escolheNaPesquisa();
             despesas.DBNavigator1->click(Botao::Insert);
             digita(despesas.edValor, QStringLiteral("45,90"));
             despesas.DBNavigator1->click(Botao::Post);
             if (despesas.lbPagamento->text() != QLatin1String("Pagamento realizado"))
                 falha(QStringLiteral("despesa não paga: ") + ScriptedMessages::current().lastText());
             despesas.DBNavigator1->click(Botao::Edit);
             digita(despesas.DBEdit2, QStringLiteral("RECIBO DO ROTEIRO"));
             despesas.DBNavigator1->click(Botao::Post);
             if (despesas.qyDespesa->isEditing())
                 falha(QStringLiteral("despesa não alterada: ") + ScriptedMessages::current().lastText());
             despesas.pedeTexto = [](const QString &, const QString &proposta) { return std::optional<QString>(proposta); };
             despesas.SomaClick();
         })},
        // A paid expense's delete refused, an open one's done (both made for the step).
        {"despesas: excluir uma paga (recusada) e uma em aberto",
         [](const Ambiente &) -> std::function<void()> {
             const QString login = operador();
             return [paga = novaDespesa(login, QStringLiteral("S")), aberta = novaDespesa(login, QStringLiteral("N"))] {
                 const QString coluna = QStringLiteral("iddespesa");
                 TfmPcDespesas despesas;
                 if (!despesas.qyDespesa->locate(coluna, paga))
                     falha(QStringLiteral("a despesa paga não foi listada"));
                 despesas.DBNavigator1->click(Botao::Delete);
                 if (!ScriptedMessages::current().lastText().startsWith(QStringLiteral("Esta despesa já foi paga")))
                     falha(QStringLiteral("exclusão da despesa paga: ") + ScriptedMessages::current().lastText());
                 if (!despesas.qyDespesa->locate(coluna, aberta))
                     falha(QStringLiteral("a despesa em aberto não foi listada"));
                 despesas.DBNavigator1->click(Botao::Delete);
                 if (despesas.qyDespesa->locate(coluna, aberta) || !despesas.qyDespesa->locate(coluna, paga))
                     falha(QStringLiteral("exclusão de despesas: ") + ScriptedMessages::current().texts().join(u'|'));
                 terminaSemErro(QStringLiteral("exclusão de despesas"));
             };
         }},
        // The first open payable of the next 31 days paid through the user's cash box.
        {"contas a pagar: pagar a primeira conta", doOperador("contas a pagar", [] {
             TfmContasAPag contas;
             if (contas.qyDespesa->isEmpty())
                 falha(QStringLiteral("nenhuma conta a pagar nos próximos 31 dias"));
             contas.confirma();
         })},
        // The latest receivable, left open for the step, received on its day.
        {"contas a receber: receber uma conta",
         [](const Ambiente &) -> std::function<void()> {
             const QVariant id = umValor(QStringLiteral("select idreceber from receber order by idreceber desc limit 1"),
                                         QStringLiteral("nenhuma conta a receber"));
             SqlQuery aberta(dmzDados->database(), QStringLiteral("update receber set pago = 'N' where idreceber = :pidreceber"));
             aberta.bind(QStringLiteral("pidreceber"), id);
             if (!aberta.exec())
                 falha(QStringLiteral("conta a receber em aberto"));
             const QString dia = valorPorChave(QStringLiteral("select data from receber where idreceber = :pidreceber"),
                                               QStringLiteral("pidreceber"), id, QStringLiteral("conta a receber"))
                                     .toDate()
                                     .toString(formatoData);
             return [dia] {
                 TfmContasARec contas;
                 contas.edInicio->setText(dia);
                 contas.edFinal->setText(dia);
                 contas.verifica();
                 if (contas.qyReceber->isEmpty())
                     falha(QStringLiteral("a conta a receber não foi listada"));
                 contas.confirma();
                 terminaSemErro(QStringLiteral("contas a receber"));
             };
         }},
        // A company's receivable of the most frequent guest's latest closed stay (the stay made an
        // agreement stay still owing, the receivable made open for today) received through the
        // user's cash box.
        {"contas a receber: receber de um convênio",
         [](const Ambiente &a) -> std::function<void()> {
             const QVariant estada = estadaPeloConvenio(a);
             SqlQuery conta(dmzDados->database(), QStringLiteral("insert into receber (idhospede, recibonumero, data, pago, login, valor, formapagamento)"
                                               " select idhospede, recibonumero, :pdata, 'N', :plogin, :pvalor, 'CONVENIO'"
                                               " from hospedagem where cnthospedagem = :pcnthospedagem"));
             conta.bind(QStringLiteral("pdata"), Clock::today())
                 .bind(QStringLiteral("plogin"), dmzDados->LoginAtual)
                 .bind(QStringLiteral("pvalor"), Money::fromCents(10000).toVariant())
                 .bind(QStringLiteral("pcnthospedagem"), estada);
             if (!conta.exec())
                 falha(QStringLiteral("conta a receber do convênio"));
             return [login = operador(), id = conta.lastInsertId()] {
                 comoOperador(login, [&] {
                     const QString coluna = QStringLiteral("idreceber");
                     TfmContasARec contas;
                     contas.edInicio->setText(Clock::today().toString(formatoData));
                     contas.edFinal->setText(Clock::today().toString(formatoData));
                     contas.verifica();
                     if (!contas.qyReceber->locate(coluna, id))
                         falha(QStringLiteral("a conta do convênio não foi listada"));
                     contas.confirma();
                     if (contas.qyReceber->locate(coluna, id))
                         falha(QStringLiteral("conta do convênio não recebida: ") + ScriptedMessages::current().texts().join(u'|'));
                 });
                 terminaSemErro(QStringLiteral("contas a receber de convênio"));
             };
         }},
        // A company registered, the most frequent guest linked to it (the guest's stays made agreement
        // stays for the step: the company's history grows with the history), its invoices, a stay's
        // payment, the link removed, deleted.
        {"empresas conveniadas: cadastrar, vincular, faturas, quitar, excluir",
         [](const Ambiente &a) -> std::function<void()> {
             const QVariant estada = estadaPeloConvenio(a);
             const QString nome = valorPorChave(QStringLiteral("select nome from hospede where idhospede = :pidhospede"),
                                                QStringLiteral("pidhospede"), a.idHospedeFrequente, QStringLiteral("hóspede"))
                                      .toString();
             return [login = operador(), nome, hospede = a.idHospedeFrequente, estada] {
                 comoOperador(login, [&] {
                     TFmConveniadas empresas;
                     empresas.DBNavigator1->click(Botao::Insert);
                     digita(empresas.edNome, QStringLiteral("EMPRESA DO ROTEIRO"));
                     empresas.DBNavigator1->click(Botao::Post);
                     escolheNaPesquisa(nome, QStringLiteral("idhospede"), hospede);
                     empresas.Button4Click();
                     empresas.Button5Click();
                     if (empresas.qyConveniado->recordCount() != 1)
                         falha(QStringLiteral("hóspede não vinculado: ") + ScriptedMessages::current().lastText());
                     empresas.PageControl1->setCurrentIndex(2);
                     if (!empresas.qyHistorico->locate(QStringLiteral("CNTHOSPEDAGEM"), estada))
                         falha(QStringLiteral("a hospedagem pela empresa não está no histórico"));
                     empresas.GerarFaturaIndividual1Click();
                     empresas.GerarFaturaGeral1Click();
                     ReportPreview::Recorder::install();  // drops the pages of the run
                     DialogDriver::whenShown<TfmValorPago>([](TfmValorPago *d) { d->Button2Click(); });
                     empresas.Quitardebitoanterior1Click();
                     if (ScriptedMessages::current().lastText() != QLatin1String("Valor pago com sucesso!"))
                         falha(QStringLiteral("quitação: ") + ScriptedMessages::current().lastText());
                     empresas.PageControl1->setCurrentIndex(1);
                     empresas.Button6Click();
                     empresas.DBNavigator1->click(Botao::Delete);
                 });
                 terminaSemErro(QStringLiteral("empresas conveniadas"));
             };
         }},
        // The call import's layout typed for the first time and confirmed.
        {"formato de importação de chamadas: gravar o primeiro",
         abreJanela<TfmConfigTxt>([](TfmConfigTxt &formato) {
             for (int campo = 0; campo < TfmConfigTxt::Total; ++campo) {
                 digita(formato.edPosicao[campo], QString::number(1 + 4 * campo));
                 digita(formato.edTamanho[campo], QStringLiteral("3"));
             }
             formato.btConfirmarClick();
             if (formato.qyImportaTxt->isEditing())
                 falha(QStringLiteral("formato de importação não gravado: ") + ScriptedMessages::current().lastText());
             terminaSemErro(QStringLiteral("formato de importação"));
         })},
        // The prices report where each class has its price per number of guests.
        {"relatório: classificações e preços diversificados",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 const auto volta = qScopeGuard([antes = dmzDados->PrecoDiversificado] { dmzDados->PrecoDiversificado = antes; });
                 dmzDados->PrecoDiversificado = true;
                 RelatoriosLista::Precos(nullptr);
                 ReportPreview::Recorder::install();  // drops the pages of the run
             };
         }},
        // The backup as the manager starts it on a workstation without the dump tool: the
        // setting is read and the user is asked to configure it (the dump itself is no statement
        // of the program's connection).
        {"backup: sem a ferramenta de cópia",
         [](const Ambiente &) -> std::function<void()> {
             const QString gerente = umValor(QStringLiteral("select login from permisso where uexclusaomov = 'S' order by login limit 1"),
                                             QStringLiteral("nenhum usuário com o direito de excluir movimentos"))
                                         .toString();
             return [gerente] {
                 const auto volta = qScopeGuard([login = dmzDados->LoginAtual, caminho = qgetenv("PATH")] {
                     dmzDados->LoginAtual = login;
                     qputenv("PATH", caminho);
                 });
                 dmzDados->LoginAtual = gerente;
                 qputenv("PATH", QByteArray("/nenhum"));
                 QTemporaryDir pasta;
                 TfmBackup backup;
                 backup.edSalvar->setText(pasta.filePath(QStringLiteral("copia.txt")));
                 backup.btBackupClick();
                 if (ScriptedMessages::current().lastText() != QLatin1String("Favor Configurar O Arquivo Do MySqlDump !!"))
                     falha(QStringLiteral("backup: ") + ScriptedMessages::current().lastText());
                 terminaSemErro(QStringLiteral("backup"));
             };
         }},
    };
    // Each step judges only its own message boxes (an earlier area's step may have left some).
    for (Operacao &passo : passos)
        passo.monta = [monta = std::move(passo.monta)](const Ambiente &a) {
            ScriptedMessages::current().clear();
            return monta(a);
        };
    return passos;
}

} // namespace BenchHistorico
