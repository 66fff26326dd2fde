/*
 * Shows the general cash rows (caixageral) through VisorCaixa, with a total chosen by the
 * "Totalizar por" buttons. "Atual" calls verifica, which reloads every row of the period and shows
 * the latest saldofinal. "Crédito" and "Débito" reload only the rows whose memo starts with the
 * manual-posting prefix and sum them through MovimentoFinanceiro. A change of operator reloads at
 * once, and the report prints the loaded rows with the saldofinal of the current row.
 */
#include "financeiro/TfmCaixaGera.h"

#include "DataSet.h"
#include "ReportPreview.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"
#include "financeiro/TfmRelCaixaGeralq.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The memo prefixes of the manual postings.
const QString prefixoCredito = QStringLiteral("CRÉDITO ");
const QString prefixoDebito = QStringLiteral("DÉBITO ");
} // namespace

TfmCaixaGera::TfmCaixaGera(QWidget *parent)
    : VisorCaixa(QStringLiteral("Movimentação do cofre geral"), QStringLiteral("caixageral"), QStringLiteral("idcaixageral"),
                 QStringLiteral("Entrada na movimentação do caixa geral"), parent)
{
    setObjectName(QStringLiteral("fmCaixaGera"));
    // These fields name the base's query and total labels, so the methods below and the report use
    // them.
    qyCaixaGeral = consulta;
    qyCaixaGeral->setObjectName(QStringLiteral("qyCaixaGeral"));
    Label2 = rotuloTotal;
    lbTotal = valorTotal;

    auto *grupo = new QGroupBox(QStringLiteral("Totalizar por"), this);
    grupo->setObjectName(QStringLiteral("rgTotalizador"));
    auto *linha = new QHBoxLayout(grupo);
    rgTotalizador = new QButtonGroup(this);
    const QString textos[] = {QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("Atual")};
    // Button ids follow the order of textos, so 0, 1 and 2 match Credito, Debito and Atual of the
    // enum.
    for (int i = 0; i < 3; ++i) {
        auto *opcao = new QRadioButton(textos[i], grupo);
        rgTotalizador->addButton(opcao, i);
        linha->addWidget(opcao);
    }
    rgTotalizador->button(Atual)->setChecked(true);
    filtros->insertWidget(2, grupo);
    connect(rgTotalizador, &QButtonGroup::idClicked, this, &TfmCaixaGera::totaliza);

    btRelatorio = adicionaBotao("btRelatorio", QStringLiteral("&Relatório"));
    connect(btRelatorio, &QPushButton::clicked, this, &TfmCaixaGera::Button2Click);
    // The operator connection is made after inicia, so anything inicia does to cbOperador does not
    // reach verifica through it.
    inicia();
    // A change of operator reads again at once.
    connect(cbOperador, &QComboBox::currentIndexChanged, this, [this] { verifica(); });
}

void TfmCaixaGera::verifica()
{
    if (!carrega())
        return;
    const auto p = periodoComHoras();
    Label2->setText(QStringLiteral("Valor presente no caixa geral"));
    const std::optional<Money> saldo = MovimentoFinanceiro::SaldoCaixaGeral(p->first, p->second, operador());
    // A failed read (nullopt) compares below Money(), so it shows in red, as does a zero or
    // negative balance.
    mostraTotal(saldo, saldo > Money() ? TextoFinanceiro::navy() : TextoFinanceiro::vermelho());
}

void TfmCaixaGera::totaliza(int totalizador)
{
    if (totalizador == Atual) {
        verifica();
        return;
    }
    const bool credito = totalizador == Credito;
    const QString prefixo = credito ? prefixoCredito : prefixoDebito;
    // Compared as written, so "Crédito" or "CREDITO" in another memo is not taken.
    if (!carrega(QStringLiteral(" and memorando like :pmemorando collate utf8mb4_bin"), QStringLiteral("pmemorando"), prefixo + QLatin1Char('%')))
        return;
    // Puts the cursor on the first filtered row, whose saldofinal Button2Click then prints.
    qyCaixaGeral->first();
    const auto p = periodoComHoras();
    Label2->setText(credito ? QStringLiteral("Valor Total Crédito") : QStringLiteral("Valor Total Débito"));
    mostraTotal(MovimentoFinanceiro::SomaCaixaGeralPorMemorando(p->first, p->second, operador(), prefixo),
                credito ? TextoFinanceiro::navy() : TextoFinanceiro::vermelho());
}

void TfmCaixaGera::Button2Click()
{
    TfmRelCaixaGeralq relatorio(qyCaixaGeral);
    // Taken from the row under the cursor; zero when no row is loaded.
    const Money saldo = qyCaixaGeral->isEmpty() ? Money() : Money::fromVariant(qyCaixaGeral->field(QStringLiteral("saldofinal")).value());
    relatorio.preenche(QStringLiteral("Período: ") + edInicio->text() + QStringLiteral(" a ") + edFinal->text(), saldo);
    ReportPreview::show(relatorio.QuickRep1, this);
}
