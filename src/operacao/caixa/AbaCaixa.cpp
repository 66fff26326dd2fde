/*
 * Builds the "Caixa" tab: a read-only grid over the data module's qyCaixa, limited to the current
 * login, then a large balance label and four buttons whose clicks go to a ComandosCaixa set up
 * with the front desk's program. After a command the ComandosCaixa calls back mostra through the
 * lambda given in the constructor. mostra checks the box, reads the book again, repaints the
 * balance and sets the buttons by dmzDados->CaixaAberto. Until the first mostra only "Abrir caixa"
 * is enabled.
 */
#include "caixa/AbaCaixa.h"
#include "Reais.h"
#include "UndecidedOperation.h"

#include "caixa/DesenhoCaixa.h"
#include "caixa/TfmRelCaixq.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "caixa/TfmSangria.h"
#include "inicio/TfmSenha.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Colour of a balance of zero or more in MostraSaldoCaixa; a negative one is red.
const QColor navy(0, 0, 128);

// The front desk's withdrawal is its own dialog, which writes what it confirms.
bool sangriaRecepcao(QWidget *pai, Money proposta)
{
    TfmSangria sangria(pai);
    sangria.proposta(proposta);
    // Accepted is reached only after TfmSangria::Button2Click has written the withdrawal, so true
    // means its rows exist and the caller writes nothing more.
    return sangria.exec() == QDialog::Accepted;
}

// The hooks handed to ComandosCaixa for the front desk: TfmSenha as the supervisor dialog,
// TfmSangria for withdrawals, the refusal text for a top-up without the right, and the report
// built from a closing.
ComandosCaixa::Programa programaRecepcao()
{
    ComandosCaixa::Programa programa;
    programa.dialogoSupervisor = [](QWidget *pai) { return std::make_unique<TfmSenha>(pai); };
    programa.sangria = sangriaRecepcao;
    programa.valorExigeDireito = true;
    programa.semDireitoReforco = QStringLiteral("Você não tem permissão para acessar essa opção.");
    // The front desk's report totals the card fees among the rows closed.
    programa.relatorio = [](const CaixaOperador::Fechamento &fechamento, const QString &saldoTexto) {
        // The report is made over the rows moved, then given the login, the balance text and the
        // card fees summed at the closing.
        auto relatorio = std::make_unique<TfmRelCaixq>(fechamento.linhas);
        relatorio->preenche(dmzDados->LoginAtual, saldoTexto, fechamento.tarifaCartao);
        return relatorio;
    };
    return programa;
}

} // namespace

// The lambda is how the commands refresh the tab: each completed command lands in mostra, with
// noUltimo telling where the cursor goes.
AbaCaixa::AbaCaixa(QWidget *pagina, QWidget *janela)
    : QObject(pagina), comandos(janela, programaRecepcao(), [this](bool noUltimo) { mostra(noUltimo); }, this)
{
    setObjectName(QStringLiteral("AbaCaixa"));
    DBGRID1 = new QTableView(pagina);
    DBGRID1->setObjectName(QStringLiteral("DBGRID1"));
    DBGRID1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGRID1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGRID1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGRID1->verticalHeader()->hide();
    DBGRID1->horizontalHeader()->setStretchLastSection(true);
    DBGRID1->setItemDelegate(new DesenhoCaixa::Delegado(DBGRID1));
    DataSet *caixa = dmzDados->qyCaixa;
    // The grid only shows the book; every change goes through the commands.
    caixa->setReadOnly(true);
    // Rows of one second (a check-out writes several) in the order written: the running balance
    // reads in sequence, as in the closing's report.
    caixa->setSql(QStringLiteral("select * from caixa where login = :plogin order by datahora, idcaixa"));
    // A negative amount uses Money's own user text, anything else uses reais.
    const auto dinheiro = [](const QVariant &v) {
        const Money m = Money::fromVariant(v);
        return m < Money() ? m.toUserText() : reais(m);
    };
    DataSetModel::attach(DBGRID1, caixa,
                         {{QStringLiteral("datahora"), QStringLiteral("Data/Hora"),
                           [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }, {}},
                          {QStringLiteral("memorando"), QStringLiteral("Memorando"), {}, {}},
                          {QStringLiteral("valor"), QStringLiteral("Valor"), dinheiro, {}},
                          {QStringLiteral("sinal"), QStringLiteral("Sinal"), {}, {}},
                          {QStringLiteral("saldofinal"), QStringLiteral("Saldo Final"),
                           [](const QVariant &v) { return reais(Money::fromVariant(v)); }, {}},
                          {QStringLiteral("login"), QStringLiteral("Operador"), {}, {}}});
    // Widths for the first five columns; "Operador", the last, takes the rest through the
    // stretched last section.
    DBGRID1->setColumnWidth(0, 150);
    DBGRID1->setColumnWidth(1, 320);
    DBGRID1->setColumnWidth(2, 110);
    DBGRID1->setColumnWidth(3, 50);
    DBGRID1->setColumnWidth(4, 110);

    auto *rotulo = new QLabel(QStringLiteral("Saldo atual do caixa"), pagina);
    rotulo->setObjectName(QStringLiteral("Label1"));
    lbSaldoCaixa = new QLabel(reais(Money()), pagina);
    lbSaldoCaixa->setObjectName(QStringLiteral("lbSaldoCaixa"));
    QFont grande = lbSaldoCaixa->font();
    // For example, a 10 pt label font becomes 16 pt bold; the caption beside it gets the same
    // font.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lbSaldoCaixa->setFont(grande);
    rotulo->setFont(grande);

    const auto botao = [pagina](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(110);
        return b;
    };
    Button1 = botao("Button1", QStringLiteral("Abrir caixa"));
    Button2 = botao("Button2", QStringLiteral("Reforço"));
    Button3 = botao("Button3", QStringLiteral("Sangria"));
    Button4 = botao("Button4", QStringLiteral("Fechar caixa"));
    connect(Button1, &QPushButton::clicked, this, &AbaCaixa::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &AbaCaixa::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &AbaCaixa::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &AbaCaixa::Button4Click);

    auto *saldo = new QHBoxLayout;
    saldo->addWidget(rotulo);
    saldo->addSpacing(12);
    saldo->addWidget(lbSaldoCaixa);
    saldo->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    botoes->addWidget(Button3);
    botoes->addWidget(Button4);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(DBGRID1, 1);
    layout->addLayout(saldo);
    layout->addLayout(botoes);
    // The start state, as for a closed box, until mostra reads the real one.
    habilitaBotoes(false);
}

// Exactly one of the two states holds: open enables top-up, withdrawal and closing and disables
// opening; closed does the reverse.
void AbaCaixa::habilitaBotoes(bool aberto)
{
    Button1->setEnabled(!aberto);
    Button2->setEnabled(aberto);
    Button3->setEnabled(aberto);
    Button4->setEnabled(aberto);
}

void AbaCaixa::recarrega(bool noUltimo)
{
    // Read again in place: the grid is reset once, on the new rows (closing first reset it twice).
    DataSet &caixa = *dmzDados->qyCaixa;
    caixa.setParam(QStringLiteral("plogin"), dmzDados->LoginAtual);
    // The callback picks the row once the rows are read: with 12 rows noUltimo puts the cursor on
    // row 11 (the newest by datahora, idcaixa), otherwise on row 0.
    caixa.openAt([noUltimo](const DataSet &lido) { return noUltimo ? lido.recordCount() - 1 : 0; });
}

void AbaCaixa::mostra(bool noUltimo)
{
    // A book that could not be read keeps what the tab showed, after the error box.
    if (!Rotinas::VerificaCaixaAberto())
        return;
    // The book is read before the balance and the buttons, so the three show the same moment.
    recarrega(noUltimo);
    MostraSaldoCaixa();
    habilitaBotoes(dmzDados->CaixaAberto);
    // Afterwards any operation left without the server's answer is told here if its outcome is now
    // known.
    LostCommit::tellIfAnswered(dmzDados->database(), this);
}

void AbaCaixa::MostraSaldoCaixa()
{
    // When the balance cannot be read the label keeps its previous text and colour.
    if (!Rotinas::AtualizaSaldoCaixa())
        return;
    const Money saldo = dmzDados->SaldoCaixa;
    lbSaldoCaixa->setText(reais(saldo));
    QPalette cores = lbSaldoCaixa->palette();
    // Red below zero, navy at zero or above.
    cores.setColor(QPalette::WindowText, saldo < Money() ? QColor(Qt::red) : navy);
    lbSaldoCaixa->setPalette(cores);
}
