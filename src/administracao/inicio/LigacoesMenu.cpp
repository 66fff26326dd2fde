/*
 * Wires menu items of the main window to the code each one runs, through TfmMain::ligaItem, which
 * takes an item's object name and a callable. Most items open a modal form through abre. List
 * reports get the main window as their parent. The period reports share two dialog openers, told
 * apart by an integer kind. A few items set up their form before showing it. Each binding is made
 * once, when ligaFormularios runs; the local tables it reads are gone when it returns.
 */
#include "inicio/LigacoesMenu.h"

#include "hospede/PesquisaCidade.h"
#include "relatorios/RelatorioLista.h"
#include "relatorios/parametros/TFmRelMesas.h"
#include "relatorios/parametros/TFmRelatAdiantamento.h"
#include "relatorios/parametros/TfmRelConsumo.h"
#include "relatorios/parametros/TfmRelHospedes.h"
#include "relatorios/parametros/TfmRelNaoQuitada.h"
#include "relatorios/parametros/TfmRelQuarto.h"
#include "relatorios/parametros/TfmRelVisitas.h"
#include "relatorios/restaurante/TFmRelRefeicao.h"
#include "relatorios/periodo/TfmRelPeriodo.h"
#include "relatorios/periodo/TfmRelPeriodo1.h"
#include "relatorios/recibos/TfmRelRecibo.h"

#include "cadastros/TfmAliquota.h"
#include "cadastros/TfmBanco.h"
#include "cadastros/TfmDesconto.h"
#include "conveniadas/TFmConveniadas.h"
#include "estoque/TfmEstoque.h"
#include "estoque/TfmFrigobar.h"
#include "estoque/TfmLogEstoque.h"
#include "estoque/TfmNotaFiscal.h"
#include "precos/TfmFeriados.h"
#include "cadastros/TfmFormaPgto.h"
#include "cadastros/TfmCartaoCredito.h"
#include "cadastros/TfmCidade.h"
#include "cadastros/TfmEstado.h"
#include "cadastros/TfmFornecedores.h"
#include "cadastros/TfmGarcon.h"
#include "estoque/TfmGrupoEst.h"
#include "hospede/TfmHospedes.h"
#include "cadastros/TfmMesas.h"
#include "cadastros/TfmPais.h"
#include "estoque/TfmPratos.h"
#include "precos/TfmPrecos.h"
#include "precos/TfmQuartos.h"
#include "cadastros/TFmNormas.h"
#include "cadastros/TFmPontosDeVenda.h"
#include "cadastros/TFmPrinters2.h"
#include "cadastros/TFmTipoSangria.h"
#include "financeiro/TfmCaixaGera.h"
#include "financeiro/TfmContasAPag.h"
#include "financeiro/TfmContasARec.h"
#include "financeiro/TfmGrupo.h"
#include "financeiro/TfmMovimCaixaDiario.h"
#include "financeiro/TfmPcDespesas.h"
#include "financeiro/TfmSubGrupo.h"
#include "inicio/TfmConfig.h"
#include "inicio/TfmMain.h"
#include "monitor/TFmMonitorGraficos.h"
#include "hospedes/TFmExportaEmails.h"
#include "hospedes/TfmAniversariante.h"
#include "telefonia/TfmChamadas.h"
#include "telefonia/TfmConfigTxt.h"
#include "usuarios/TfmAcesso.h"
#include "utilitarios/TfmBackup.h"
#include "utilitarios/TfmExclui.h"
#include <QPushButton>

namespace {
// The usual way a menu item opens its form: create, show modally, free.
template <typename Form>
void abre()
{
    // The form lives on the stack, so closing it frees it; exec blocks until it closes, and only
    // one copy of the form is open at a time.
    Form form;
    form.exec();
}
}

// Call it once, on the built main window and before the login; every lambda that captures
// principal by reference relies on that window outliving its menu.
void ligaFormularios(TfmMain &principal)
{
    // The general settings open in full mode, unlike the connection dialog the start-up opens in
    // database mode.
    principal.ligaItem(QStringLiteral("Configuraesgerias1"), [] {
        TfmConfig configuracao(TfmConfig::Modo::Completo);
        // Setting pesquisaCidade before exec is what lets TfmConfig::showEvent enable the city
        // button. The lambda holds a reference to the dialog, which stays valid only while the
        // dialog runs.
        configuracao.pesquisaCidade = [&configuracao](int &idCidade) {
            // The dialog is the search's parent, and the id the user picks comes back through
            // idCidade.
            return PesquisaCidade(&configuracao, QStringLiteral("Configurações Gerais"), idCidade);
        };
        configuracao.exec();
    });
    // Direct list reports
    const std::pair<const char *, void (*)(QWidget *)> listas[] = {
        {"Classificao1", RelatoriosLista::Precos},
        {"Fornecedores1", RelatoriosLista::Fornecedores},
        {"Estoque1", RelatoriosLista::Estoque},
        {"SubGrupos1", RelatoriosLista::Grupos},
        {"Grupos2", RelatoriosLista::Subgrupos},
        {"Feriados1", RelatoriosLista::Feriados},
        {"Placas1", RelatoriosLista::Veiculos},
        {"Ocupados1", RelatoriosLista::Ocupados},
        {"Estoqueabaixodomnimo1", RelatoriosLista::EstoqueAbaixoDoMinimo},
        {"Pratos1", RelatoriosLista::Pratos},
        {"PrestadoresdeServio1", RelatoriosLista::Prestadores},
        {"Garons2", RelatoriosLista::Garcons},
    };
    // The function pointer is copied into each lambda because the listas array is a local that is
    // gone once this function returns.
    for (const auto &[item, relatorio] : listas)
        principal.ligaItem(QString::fromLatin1(item), [&principal, relatorio] { relatorio(&principal); });
    // Period reports: the kind each item opens its dialog with
    const std::pair<const char *, int> periodo[] = {
        {"Despesas1", 1},        {"Anormalidades2", 2},     {"Contasareceber2", 3},
        {"Contasapagar2", 4},    {"Mapadehospedagem1", 5},  {"Descritivo1", 6},
        {"Recibosquitados1", 7}, {"ResumoHospedagens1", 8}, {"FormadePagamento1", 9},
    };
    // Each item passes its fixed kind to AbreRelPeriodo when triggered; for example "Descritivo1"
    // calls AbreRelPeriodo(6, &principal). The kind is copied by value, since the table does not
    // outlive this call.
    for (const auto &[item, tipo] : periodo)
        principal.ligaItem(QString::fromLatin1(item), [&principal, tipo] { AbreRelPeriodo(tipo, &principal); });
    // A second family of period reports, numbered on its own from 1, opened through
    // AbreRelPeriodo1 instead.
    const std::pair<const char *, int> periodo1[] = {
        {"ResumoAnaltico1", 1}, {"Estoque2", 2},    {"Checkin1", 3},  {"Checkinsemadiantamento1", 4},
        {"Canceladas1", 5},     {"CofreGeral1", 6}, {"Vencimentodeprodutos1", 7}, {"Sangrias1", 8},
    };
    for (const auto &[item, tipo] : periodo1)
        principal.ligaItem(QString::fromLatin1(item), [&principal, tipo] { AbreRelPeriodo1(tipo, &principal); });
    // Registries
    principal.ligaItem(QStringLiteral("Classificaes1"), abre<TfmPrecos>);
    principal.ligaItem(QStringLiteral("Quartos1"), abre<TfmQuartos>);
    principal.ligaItem(QStringLiteral("Banco1"), abre<TfmBanco>);
    principal.ligaItem(QStringLiteral("Alquota1"), abre<TfmAliquota>);
    principal.ligaItem(QStringLiteral("Formadepagamentos1"), abre<TfmFormaPgto>);
    principal.ligaItem(QStringLiteral("Feriados3"), abre<TfmFeriados>);
    principal.ligaItem(QStringLiteral("Descontodefidelidade2"), abre<TfmDesconto>);
    principal.ligaItem(QStringLiteral("Pas1"), abre<TfmPais>);
    principal.ligaItem(QStringLiteral("Estado1"), abre<TfmEstado>);
    principal.ligaItem(QStringLiteral("Cidade1"), abre<TfmCidade>);
    principal.ligaItem(QStringLiteral("Fornecedores3"), abre<TfmFornecedores>);
    principal.ligaItem(QStringLiteral("Conveniadas1"), abre<TFmConveniadas>);
    principal.ligaItem(QStringLiteral("Adiantamentos1"), abre<TFmRelatAdiantamento>);
    principal.ligaItem(QStringLiteral("Mesas1"), abre<TFmRelMesas>);
    principal.ligaItem(QStringLiteral("Hspedes1"), abre<TfmRelHospedes>);
    principal.ligaItem(QStringLiteral("Visitas1"), abre<TfmRelVisitas>);
    principal.ligaItem(QStringLiteral("Quartos2"), abre<TfmRelQuarto>);
    principal.ligaItem(QStringLiteral("Consumo1"), abre<TfmRelConsumo>);
    // "NoQuitadas1" and "Historico1" open the same form class, and only the second sets Historico
    // before showing it.
    principal.ligaItem(QStringLiteral("NoQuitadas1"), abre<TfmRelNaoQuitada>);
    principal.ligaItem(QStringLiteral("Historico1"), [] {
        TfmRelNaoQuitada historico;
        historico.Historico = true;
        historico.exec();
    });
    // Three restaurant items share TFmRelRefeicao and differ only in the ModoRelatorio text set
    // before exec.
    const std::pair<const char *, const char *> restaurante[] = {
        {"Refeies1", "REFEICAO"}, {"Pedidos1", "PEDIDO"}, {"SelfService1", "SELFSERVICE"}};
    // The lambdas copy the const char* itself; it points at a string literal, which has static
    // storage, so it stays valid after the local array is gone.
    for (const auto &[item, modo] : restaurante)
        principal.ligaItem(QString::fromLatin1(item), [modo] {
            TFmRelRefeicao relatorio;
            relatorio.ModoRelatorio = QString::fromLatin1(modo);
            relatorio.exec();
        });
    principal.ligaItem(QStringLiteral("Cartodecrdito2"), abre<TfmCartaoCredito>);
    principal.ligaItem(QStringLiteral("iposDeSangria1"), abre<TFmTipoSangria>);
    principal.ligaItem(QStringLiteral("Impressoras1"), abre<TFmPrinters2>);
    principal.ligaItem(QStringLiteral("Mesas2"), abre<TfmMesas>);
    principal.ligaItem(QStringLiteral("Garons1"), abre<TfmGarcon>);
    principal.ligaItem(QStringLiteral("Normas1"), abre<TFmNormas>);
    principal.ligaItem(QStringLiteral("PontosDeVenda1"), abre<TFmPontosDeVenda>);
    principal.ligaItem(QStringLiteral("Grupodeestoque2"), abre<TfmGrupoEst>);
    principal.ligaItem(QStringLiteral("Descritivo2"), abre<TfmEstoque>);
    principal.ligaItem(QStringLiteral("Pratos2"), abre<TfmPratos>);
    principal.ligaItem(QStringLiteral("Notafiscal1"), abre<TfmNotaFiscal>);
    principal.ligaItem(QStringLiteral("EntradaSada2"), abre<TfmLogEstoque>);
    principal.ligaItem(QStringLiteral("Frigobar1"), abre<TfmFrigobar>);
    // Money
    principal.ligaItem(QStringLiteral("Grupodeplanodecontas1"), abre<TfmGrupo>);
    principal.ligaItem(QStringLiteral("Subgrupos2"), abre<TfmSubGrupo>);
    principal.ligaItem(QStringLiteral("Lanamento1"), abre<TfmPcDespesas>);
    principal.ligaItem(QStringLiteral("Contasapagar1"), abre<TfmContasAPag>);
    principal.ligaItem(QStringLiteral("Contasareceber1"), abre<TfmContasARec>);
    principal.ligaItem(QStringLiteral("MovimentaoDiria1"), abre<TfmMovimCaixaDiario>);
    principal.ligaItem(QStringLiteral("Geral1"), abre<TfmCaixaGera>);
    principal.ligaItem(QStringLiteral("MonitorGrafico1"), abre<TFmMonitorGraficos>);
    // Telephony
    principal.ligaItem(QStringLiteral("Formatodeimportaesligaestarifadas1"), abre<TfmConfigTxt>);
    principal.ligaItem(QStringLiteral("Chamadas1"), abre<TfmChamadas>);
    // Guests' birthdays and addresses
    principal.ligaItem(QStringLiteral("Hspedesaniversariantes1"), abre<TfmAniversariante>);
    principal.ligaItem(QStringLiteral("ExportaodeEmails1"), abre<TFmExportaEmails>);
    // Utilities
    principal.ligaItem(QStringLiteral("Permissodeacesso1"), abre<TfmAcesso>);
    principal.ligaItem(QStringLiteral("Recibosanteriores1"), abre<TfmRelRecibo>);
    principal.ligaItem(QStringLiteral("Backupdosistema1"), abre<TfmBackup>);
    principal.ligaItem(QStringLiteral("Exclusodemovimentos2"), abre<TfmExclui>);
    // This item opens the guest registry with btLancaHospede hidden, so that button is not offered
    // from here.
    principal.ligaItem(QStringLiteral("Hspedes3"), [] { TfmHospedes hospedes; hospedes.btLancaHospede->setVisible(false); hospedes.exec(); });
}
