/*
 * Attaches actions to the main window's menu items, which are found by their object names. It
 * wires the general configuration dialog and a table of list reports, and each report is called
 * with the main window as its parent widget.
 */
#include "LigacoesMenu.h"

#include "PesquisaCidade.h"
#include "RelatorioLista.h"

#include "TfmConfig.h"
#include "TfmMain.h"

namespace {
// The usual way a menu item opens its form: create, show modally, free.
template <typename Form>
void abre()
{
    Form form;
    form.exec();
}
}

void ligaFormularios(TfmMain &principal)
{
    principal.ligaItem(QStringLiteral("Configuraesgerias1"), [] {
        TfmConfig configuracao(TfmConfig::Modo::Completo);
        // Capturing the dialog by reference holds because the city search can only run while exec
        // keeps the dialog alive.
        configuracao.pesquisaCidade = [&configuracao](int &idCidade) {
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
    };
    for (const auto &[item, relatorio] : listas)
        principal.ligaItem(QString::fromLatin1(item), [&principal, relatorio] { relatorio(&principal); });
    // Registries
}
