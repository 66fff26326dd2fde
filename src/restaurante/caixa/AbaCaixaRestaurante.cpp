/*
 * Builds the restaurant's cash tab and the Programa that plugs the restaurant's own parts into the
 * shared ComandosCaixa: the supervisor password dialog, the withdrawal dialog, the message for a
 * missing right and the closing report. The constructor lays out the grid over dmzDados->qyCaixa,
 * the balance label and the right-click menu whose four actions call comandos. After each command
 * the callback handed to comandos calls mostra, which checks the box's state, rereads the rows,
 * rewrites the balance and enables the actions for that state. TimerCaixaTimer rereads the rows
 * without touching the balance or the actions.
 */
#include "caixa/AbaCaixaRestaurante.h"
#include "UndecidedOperation.h"

#include "caixa/CaixaOperador.h"
#include "caixa/DesenhoCaixa.h"
#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "dialogos/TfmPrecDir.h"
#include "impressao/TfmRelCaixaq.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"
#include "Messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace {

ComandosCaixa::Programa programaRestaurante()
{
    ComandosCaixa::Programa programa;
    // Each request builds a new TfmSenha on the given parent, owned by the caller through the
    // unique_ptr.
    programa.dialogoSupervisor = [](QWidget *pai) { return std::make_unique<TfmSenha>(pai); };
    // Withdrawals go through the static Sangria below, which returns false when cancelled or
    // refused.
    programa.sangria = &AbaCaixaRestaurante::Sangria;
    programa.valorExigeDireito = false;
    programa.semDireitoReforco =
        QStringLiteral("Você não tem permissão para acessar essa opção!\nAutorização pelo Módulo Administração do hotel.");
    // The report gets the closing's rows, the current login and the balance already formatted as
    // text.
    programa.relatorio = [](const CaixaOperador::Fechamento &fechamento, const QString &saldoTexto) -> std::unique_ptr<TfmRelCaixq> {
        return std::make_unique<TfmRelCaixaq>(fechamento.linhas, dmzDados->LoginAtual, saldoTexto);
    };
    return programa;
}

} // namespace

AbaCaixaRestaurante::AbaCaixaRestaurante(QWidget *parent)
    : QWidget(parent), comandos(this, programaRestaurante(), [this](bool) { mostra(); })
{
    DBGrid1 = GradesRestaurante::nova(QStringLiteral("DBGrid1"), this);
    DBGrid1->setItemDelegate(new DesenhoCaixa::Delegado(DBGrid1, false, dmzDados->PrefixoMemorandoCaixa));
    DataSetModel::attach(DBGrid1, dmzDados->qyCaixa,
                         {{QStringLiteral("datahora"), QStringLiteral("Data/Hora"),
                           [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }},
                          {QStringLiteral("memorando"), QStringLiteral("Memorando")},
                          GradesRestaurante::dinheiro(QStringLiteral("valor"), QStringLiteral("Valor")),
                          GradesRestaurante::dinheiro(QStringLiteral("saldofinal"), QStringLiteral("Saldo Final"))});
    // Sections 0 and 1 are Data/Hora and Memorando, in the order given to attach.
    DBGrid1->horizontalHeader()->resizeSection(0, 150);
    DBGrid1->horizontalHeader()->resizeSection(1, 380);
    lbSaldoCaixa = new QLabel(this);
    lbSaldoCaixa->setObjectName(QStringLiteral("lbSaldoCaixa"));
    lbSaldoCaixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A starting style; MostraSaldoCaixa swaps in one that adds the color.
    lbSaldoCaixa->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));

    pmCaixa = new QMenu(DBGrid1);
    pmCaixa->setObjectName(QStringLiteral("pmCaixa"));
    acAbrir = pmCaixa->addAction(QStringLiteral("Abrir"));
    acReforco = pmCaixa->addAction(QStringLiteral("Reforço"));
    acSangria = pmCaixa->addAction(QStringLiteral("Sangria"));
    acFechar = pmCaixa->addAction(QStringLiteral("Fechar"));
    connect(acAbrir, &QAction::triggered, this, [this] { comandos.abre(); });
    connect(acReforco, &QAction::triggered, this, [this] { comandos.reforca(); });
    connect(acSangria, &QAction::triggered, this, [this] { comandos.retira(); });
    connect(acFechar, &QAction::triggered, this, [this] { comandos.fecha(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport is
    // what maps it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, pmCaixa,
            [this](const QPoint &p) { pmCaixa->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(lbSaldoCaixa);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(DBGrid1, 1);
    coluna->addLayout(rodape);
}

void AbaCaixaRestaurante::leLinhas(const QVariant &linhaMostrada)
{
    // Read again in place: the grid is reset once, on the new rows.
    DataSet &caixa = *dmzDados->qyCaixa;
    caixa.setParam(QStringLiteral("plogin"), dmzDados->LoginAtual);
    // An empty key, the default, and a key no longer present both land on the last row.
    caixa.openAtKey(QStringLiteral("idcaixa"), linhaMostrada, DataSet::WhenAbsent::LastRow);
}

void AbaCaixaRestaurante::mostra()
{
    // A book that could not be read keeps what the tab showed, after the error box.
    if (!Rotinas::VerificaCaixaAberto())
        return;
    // Rows first, then the balance, then the actions, all only after the open-box check succeeded.
    leLinhas();
    MostraSaldoCaixa();
    const bool aberto = dmzDados->CaixaAberto;
    acAbrir->setEnabled(!aberto);
    for (QAction *comando : {acReforco, acSangria, acFechar})
        comando->setEnabled(aberto);
    LostCommit::tellIfAnswered(dmzDados->database(), this);
}

// The poll leaves the cashier on the row they were reading.
void AbaCaixaRestaurante::TimerCaixaTimer() { leLinhas(dmzDados->qyCaixa->currentKey(QStringLiteral("idcaixa"))); }

void AbaCaixaRestaurante::MostraSaldoCaixa()
{
    // A balance that could not be refreshed leaves the label as it was.
    if (!Rotinas::AtualizaSaldoCaixa())
        return;
    lbSaldoCaixa->setText(GradesRestaurante::reais(dmzDados->SaldoCaixa.toVariant()));
    // A new style sheet re-styles the label: only when the balance changes sign.
    const QString folha = QStringLiteral("font-size: 14pt; font-weight: bold; color: %1;")
                              .arg(dmzDados->SaldoCaixa.cents() >= 0 ? QStringLiteral("#000080") : QStringLiteral("red"));
    if (lbSaldoCaixa->styleSheet() != folha)
        lbSaldoCaixa->setStyleSheet(folha);
}

bool AbaCaixaRestaurante::Sangria(QWidget *pai, Money proposta)
{
    // The dialog lives on the stack for the one exec.
    TfmPrecDir valor(pai);
    // The proposed amount is handed to the dialog before it opens.
    valor.modoSangria(proposta);
    valor.setWindowTitle(QStringLiteral("Sangria"));
    valor.lbDescricao->setText(QStringLiteral("Sangria"));
    if (valor.exec() != QDialog::Accepted)
        return false;
    // The amount, the reason's id and its text are read from the accepted dialog and stamped with
    // Clock::now().
    const DatabaseError erro = CaixaOperador::LancaSangria(valor.Valor, valor.idMotivo(), valor.motivo(), Clock::now(), nullptr,
                                                           CaixaOperador::MemoSangria::Simples);
    // A valid DatabaseError means the write failed; it is shown and the command reports false.
    if (erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    return true;
}
