/*
 * Builds the self-service tab: a read-only grid of the open accounts sits beside a PainelConta for
 * the account on the grid's current row. Each grid row carries the account's consumption, the
 * waiter fee (a percentage taken from config) and the total. Every move or re-read of that grid
 * reaches contaAtualMudou, which either fills the panel with the title, the lines re-read by id,
 * the waiter and the totals from the grid row, or hides the panel behind the logo when the grid is
 * closed or empty. The panel's conta.id is the shared state: 0 means no account, and every action
 * then returns at once. An action that changes an account ends by re-reading the grid on that
 * account's id, so the panel refreshes through the same signals.
 */
#include "selfservice/AbaSelfService.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "consumo/AcoesConta.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/PainelConta.h"
#include "cozinha/ImpressaoCozinha.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The dish named in the messages; a missing item leaves the focus where it is.
EntradaConsumo::Regras regrasSelfService()
{
    EntradaConsumo::Regras r;
    r.faltaPrato = QStringLiteral("Informe o Prato!");
    r.faltaQuantidadePrato = QStringLiteral("Informe a quantidade do Prato!");
    r.focaPesquisaQuandoFaltaItem = false;
    r.sufixo = QStringLiteral("3");
    return r;
}

// The label of an account in the cancelling confirmations, e.g. 7 gives "Self-Service nº 7".
QString rotulo(int idSelfService) { return QStringLiteral("Self-Service nº %1").arg(idSelfService); }
} // namespace

AbaSelfService::AbaSelfService(QWidget *parent) : QWidget(parent)
{
    using GradesRestaurante::dinheiro;
    // Fee and total per open account: with consumo 50.00 and a configured 10, TxGarcon is 5.00 and
    // total is 55.00. A missing config row or percentage counts as 0, and an account with no lines
    // still appears, through the left join, with 0 consumption.
    PesquisaSelfService = dmzDados->novaConsulta(QStringLiteral(
        "select idselfservice, garcon, consumo, ROUND(COALESCE(((consumo / 100) * TxGarcon)),2) as TxGarcon, "
        "ROUND(COALESCE(consumo + ((consumo / 100) * TxGarcon)),2) as total from ("
        "select self.idselfservice, garc.nome as garcon, "
        "(COALESCE((select percentgarconselfservice from config limit 1),0)) as txgarcon, "
        "(ROUND(COALESCE(SUM(cons.vtotal),0),2)) as consumo "
        "from selfservice self left join garcon garc on self.idgarcon = garc.idgarcon "
        "left join consumorefeicao cons on self.idselfservice = cons.idselfservice "
        "where self.status = 'A' group by self.idselfservice) tabela order by idselfservice"), this);
    PesquisaSelfService->setReadOnly(true);
    // The :PIdSelfService parameter is bound by releItens each time the panel is filled.
    qyItensSelfService = dmzDados->novaConsulta(QStringLiteral("Select * from consumorefeicao where idselfservice = :PIdSelfService"), this);

    // --- left: the account's panel, or the logo in its place ---
    PainelSelfService = new PainelConta({QStringLiteral("PainelSelfService"), QStringLiteral("lbTituloSelfService"), QStringLiteral("DBGrid5"),
                                         QStringLiteral("LbConsSelf"), QStringLiteral("LbTxGarconSelf"), QStringLiteral("LbTotalSelf"),
                                         QStringLiteral("Tx.Garçon"), QStringLiteral("PopConcelaItemSelfService"),
                                         QStringLiteral("CancelarItemSelfService"), QStringLiteral(" ")},
                                        qyItensSelfService, regrasSelfService());
    // The panel's widgets are kept under these names so the rest of the tab and its users reach
    // them directly.
    lbTitulo = PainelSelfService->lbTitulo;
    lbTitulo->setText(QStringLiteral("Self-Service"));
    DBGrid5 = PainelSelfService->grade;
    LbConsSelf = PainelSelfService->lbConsumo;
    LbTxGarconSelf = PainelSelfService->lbTaxa;
    LbTotalSelf = PainelSelfService->lbTotal;
    Consumo = PainelSelfService->Consumo;
    // grupoNome also hands back its button through the pointer, which the connect to Button22Click
    // below needs.
    EdGarcon2 = PainelSelfService->grupoNome(QStringLiteral("GARÇON"), QStringLiteral("EdGarcon2"), QStringLiteral("Button22"), &Button22);
    Button23 = PainelSelfService->botao(QStringLiteral("Button23"), QStringLiteral("Imprimir Itens"));
    Button24 = PainelSelfService->botao(QStringLiteral("Button24"), QStringLiteral("Fechar"));
    Button25 = PainelSelfService->botao(QStringLiteral("Button25"), QStringLiteral("Cancelar"));
    acCancelarItem = PainelSelfService->acCancelarItem;
    PainelSemSelfService = GradesRestaurante::painelLogo(QStringLiteral("PainelSemSelfService"), QStringLiteral("Image8"),
                                                         QStringLiteral("Label21"), QStringLiteral("Selecione Um Pedido"), &Label21);

    // --- right: the open accounts ---
    DBGrid6 = GradesRestaurante::nova(QStringLiteral("DBGrid6"), this);
    DataSetModel::attach(DBGrid6, PesquisaSelfService,
                         {{QStringLiteral("idselfservice"), QStringLiteral("Codigo")}, dinheiro(QStringLiteral("consumo"), QStringLiteral("Consumos")),
                          dinheiro(QStringLiteral("TxGarcon"), QStringLiteral("TX. Garçon")),
                          dinheiro(QStringLiteral("total"), QStringLiteral("V. Final")), {QStringLiteral("garcon"), QStringLiteral("Garçon")}});
    DBGrid6->setAlternatingRowColors(true);
    DBGrid6->setStyleSheet(QStringLiteral("QTableView { background: #A6CAF0; alternate-background-color: #808080; }"));
    DBGrid6->setToolTip(QStringLiteral("N: novo self-service    F: fechar o selecionado"));
    // Keys arrive at the view itself and mouse clicks at its viewport, so the filter sits on both.
    DBGrid6->installEventFilter(this);
    DBGrid6->viewport()->installEventFilter(this);  // a double click, on a row or below the last one
    PopOpSelfService = new QMenu(DBGrid6);
    PopOpSelfService->setObjectName(QStringLiteral("PopOpSelfService"));
    acImprimir = PopOpSelfService->addAction(QStringLiteral("Impimir Itens"));
    PopOpSelfService->addSeparator();
    acFechar = PopOpSelfService->addAction(QStringLiteral("Fechar"));
    acCancelar = PopOpSelfService->addAction(QStringLiteral("Cancelar"));
    DBGrid6->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position comes in viewport coordinates, hence the mapping from the viewport
    // rather than from the view.
    connect(DBGrid6, &QWidget::customContextMenuRequested, PopOpSelfService,
            [this](const QPoint &p) { PopOpSelfService->popup(DBGrid6->viewport()->mapToGlobal(p)); });

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(PainelSelfService, 1);
    // Both panels share the left column; FechaSelfServiceTela and contaAtualMudou each show one of
    // them and hide the other.
    esquerda->addWidget(PainelSemSelfService, 1);
    auto *linha = new QHBoxLayout(this);
    // Panel and grid split the width 3 to 2.
    linha->addLayout(esquerda, 3);
    linha->addWidget(DBGrid6, 2);

    connect(Consumo, &EntradaConsumo::lancar, this, &AbaSelfService::lancaItem);
    connect(acCancelarItem, &QAction::triggered, this, &AbaSelfService::CancelarItemClick);
    connect(Button22, &QPushButton::clicked, this, &AbaSelfService::Button22Click);
    connect(Button23, &QPushButton::clicked, this, &AbaSelfService::ImprimirItensClick);
    connect(Button24, &QPushButton::clicked, this, &AbaSelfService::Button24Click);
    connect(Button25, &QPushButton::clicked, this, &AbaSelfService::Button25Click);
    connect(acImprimir, &QAction::triggered, this, &AbaSelfService::ImprimirItensClick);
    connect(acFechar, &QAction::triggered, this, &AbaSelfService::Button24Click);
    connect(acCancelar, &QAction::triggered, this, &AbaSelfService::Button25Click);
    // A moved cursor arrives as currentChanged and a re-read as rowsReset; both refill the panel
    // or fall back to the logo.
    connect(PesquisaSelfService, &DataSet::currentChanged, this, &AbaSelfService::contaAtualMudou);
    connect(PesquisaSelfService, &DataSet::rowsReset, this, &AbaSelfService::contaAtualMudou);
    // Starts on the logo: the grid is only opened by inicia.
    FechaSelfServiceTela();
}

void AbaSelfService::inicia() { PesquisaSelfService->open(); }

int AbaSelfService::idSelfServiceAtual() const { return PainelSelfService->conta.id; }

void AbaSelfService::TimerSelfServiceTimer()
{
    // The current row's key goes along, so a re-read lands back on the account the user was
    // looking at; a grid with no row gives 0.
    AtualizaSelfService(PesquisaSelfService->currentKey(QStringLiteral("idselfservice")).toInt());
}

void AbaSelfService::AtualizaSelfService(int idSelfService)
{
    // Ids of 0 or less are passed as a null key rather than as a value.
    PesquisaSelfService->openAtKey(QStringLiteral("idselfservice"), idSelfService > 0 ? QVariant(idSelfService) : QVariant());
}

void AbaSelfService::FechaSelfServiceTela()
{
    // The id kept in dmzDados and the panel's account are cleared together; with conta.id 0 every
    // button and menu action returns at once.
    dmzDados->IdSelfServiceAtual = 0;
    PainelSelfService->conta = {};
    Consumo->limpa();
    EdGarcon2->clear();
    PainelSelfService->escreveTotais({}, {}, {});
    PainelSelfService->setEnabled(false);
    PainelSelfService->hide();
    PainelSemSelfService->show();
    Label21->setText(QStringLiteral("SELECIONE UM PEDIDO"));
}

void AbaSelfService::contaAtualMudou()
{
    // A query not yet opened by inicia, or no open account at all, leaves the logo.
    if (!PesquisaSelfService->isOpen() || PesquisaSelfService->isEmpty()) {
        FechaSelfServiceTela();
        return;
    }
    const int id = PesquisaSelfService->value(QStringLiteral("idselfservice")).toInt();
    // The poll re-reads the same account: what the user is typing stays.
    if (id != PainelSelfService->conta.id)
        Consumo->limpa();
    // The id is stored both in dmzDados and in the panel's account; the tab's actions read the
    // panel's.
    dmzDados->IdSelfServiceAtual = id;
    PainelSelfService->conta = {LancamentoRestaurante::TipoConta::SelfService, id};
    lbTitulo->setText(QStringLiteral("Self-Service Nº %1").arg(id));
    // The lines are read again even when the id is the same account, so each poll shows them as
    // they are now.
    GradesRestaurante::releItens(*qyItensSelfService, QStringLiteral("PIdSelfService"), id);
    EdGarcon2->setText(PesquisaSelfService->value(QStringLiteral("garcon")).toString());
    // The totals come from the grid's row, the figures of the grid's query, not from the panel's
    // lines.
    PainelSelfService->escreveTotais(PesquisaSelfService->value(QStringLiteral("consumo")), PesquisaSelfService->value(QStringLiteral("TxGarcon")),
                                     PesquisaSelfService->value(QStringLiteral("total")));
    PainelSemSelfService->hide();
    PainelSelfService->setEnabled(true);
    PainelSelfService->show();
}

bool AbaSelfService::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click anywhere in the list, on a row or on the empty part below the rows, asks to
    // open a new account and is consumed.
    if (objeto == DBGrid6->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        NovoSelfService();
        return true;
    }
    if (objeto == DBGrid6 && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Ctrl, Alt or Meta combinations pass on to the view; Shift is not excluded, so N and F
        // work in either case.
        if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (tecla->key() == Qt::Key_N) {
                NovoSelfService();
                return true;
            }
            if (tecla->key() == Qt::Key_F) {
                Button24Click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void AbaSelfService::NovoSelfService()
{
    // Nothing is opened unless the user confirms.
    if (!Messages::ask(QStringLiteral("Deseja Abrir Um Novo Self-Service ??"), QStringLiteral("AVISO")))
        return;
    DatabaseError erro;
    const std::optional<int> id = LancamentoRestaurante::AbreConta(LancamentoRestaurante::TipoConta::SelfService, &erro);
    if (!id) {
        // The refusal is shown and the grid is left as it is.
        AcoesConta::MostraRecusa(erro);
        return;
    }
    // Re-reading on the new key makes it the current row, and rowsReset then shows its empty
    // panel.
    AtualizaSelfService(*id);
}

void AbaSelfService::naContaAtual(const std::function<void()> &acao)
{
    const int id = idSelfServiceAtual();
    // No account shown: no action and no re-read.
    if (id == 0)
        return;
    acao();
    // Whatever the action did, the grid is re-read on the id taken before it, so the totals, lines
    // and waiter show the result.
    AtualizaSelfService(id);
}

void AbaSelfService::lancaItem(const LancamentoRestaurante::Item &item)
{
    // The item is captured by reference; naContaAtual runs the lambda before returning, while the
    // reference still holds.
    naContaAtual([&] { PainelSelfService->lanca(item); });
}

void AbaSelfService::CancelarItemClick()
{
    naContaAtual([this] { AcoesConta::CancelaItem(PainelSelfService->conta, rotulo(PainelSelfService->conta.id), *qyItensSelfService); });
}

void AbaSelfService::Button22Click()
{
    naContaAtual([this] { PainelSelfService->escolheGarcon(); });
}

void AbaSelfService::ImprimirItensClick()
{
    const int id = idSelfServiceAtual();
    if (id == 0)
        return;
    // The kitchen print's result goes straight to the failure notice; afterwards the lines are
    // re-read, but the grid is not.
    Rotinas::AvisaFalhasCozinha(Rotinas::ImprimeItensSelfService(id, this));
    qyItensSelfService->refresh();
}

void AbaSelfService::Button24Click()
{
    const int id = idSelfServiceAtual();
    // With no closing handler set, calling the empty abreFechamento would throw
    // std::bad_function_call, so the button does nothing instead.
    if (id == 0 || !abreFechamento)
        return;
    const std::optional<Money> consumo = PainelSelfService->consumo();
    if (!consumo) {
        // Closed or cancelled elsewhere: the list shows what is open now.
        AtualizaSelfService(id);
        return;
    }
    // The handler gets the consumption read from the panel at this moment. The grid is re-read
    // afterwards, and an account closed in that window drops out of the open list.
    abreFechamento(id, *consumo);
    AtualizaSelfService(id);
}

void AbaSelfService::Button25Click()
{
    const int id = idSelfServiceAtual();
    if (id == 0)
        return;
    // Declined or refused, the grid stays on the account (unless it is gone).
    const bool cancelada = AcoesConta::CancelaConta(PainelSelfService->conta, rotulo(id), QStringLiteral("A"));
    // A cancelled account drops the panel to the logo before the re-read, and the re-read is then
    // done with no key.
    if (cancelada)
        FechaSelfServiceTela();
    AtualizaSelfService(cancelada ? 0 : id);
}
