/*
 * Shows the cash book's rows from the caixa table keyed by idcaixa, totals them with
 * MovimentoFinanceiro::ResultadoCaixa for the chosen period and operator, and opens the manual
 * posting dialog from "&Lançar contas".
 */
#include "financeiro/TfmMovimCaixaDiario.h"

#include "DataSet.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"
#include "financeiro/TfmLancarConta.h"

#include <QLabel>
#include <QPushButton>

TfmMovimCaixaDiario::TfmMovimCaixaDiario(QWidget *parent)
    : VisorCaixa(QStringLiteral("Movimentação do caixa diário"), QStringLiteral("caixa"), QStringLiteral("idcaixa"),
                 QStringLiteral("Entrada na movimentação do caixa diário"), parent)
{
    setObjectName(QStringLiteral("fmMovimCaixaDiario"));
    // The same query the VisorCaixa base built, under a second name.
    qyCaixa = consulta;
    qyCaixa->setObjectName(QStringLiteral("qyCaixa"));
    rotuloTotal->setText(QStringLiteral("Valor presente no caixa atual"));
    Button2 = adicionaBotao("Button2", QStringLiteral("&Lançar contas"));
    connect(Button2, &QPushButton::clicked, this, &TfmMovimCaixaDiario::Button2Click);
    inicia();
}

void TfmMovimCaixaDiario::verifica()
{
    if (!carrega())
        return;
    const std::optional<Money> resultado = CalculaResultadoFinal();
    // An empty optional compares below Money(), so an unread result is painted red, as are zero
    // and negative results.
    mostraTotal(resultado, resultado > Money() ? TextoFinanceiro::navy() : TextoFinanceiro::vermelho());
}

std::optional<Money> TfmMovimCaixaDiario::CalculaResultadoFinal() const
{
    const auto p = periodoComHoras();
    // An unreadable period or an empty list gives zero, not nullopt.
    if (!p || qyCaixa->isEmpty())
        return Money();
    return MovimentoFinanceiro::ResultadoCaixa(p->first, p->second, operador());
}

void TfmMovimCaixaDiario::Button2Click()
{
    TfmLancarConta lancamento(this);
    lancamento.releLista = [this] { verifica(); };
    lancamento.exec();
    // The list is reread whatever the dialog's result, so a posting shows up.
    verifica();
}
