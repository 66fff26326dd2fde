/*
 * Builds the restaurant's main window: a banner over four tabs (tables, orders, self-service,
 * cash), the F3 table search and six polling timers, each of which calls one tab's refresh. The
 * timers are created stopped and start only in inicia(), after the login, and every tick is
 * skipped while a modal dialog is open. The tables and self-service tabs call back into this
 * window to open the closing dialog, and a table's closing can go on to the room transfer. The
 * exit is audited once, in closeEvent.
 */
#include "inicio/TfmSitMesa.h"

#include "caixa/AbaCaixaRestaurante.h"
#include "conta/TFmFechaConta.h"
#include "inicio/BannerPrograma.h"
#include <QFrame>
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "mesas/AbaMesas.h"
#include "mesas/TFmPesquisaMesa.h"
#include "pedidos/AbaPedidos.h"
#include "selfservice/AbaSelfService.h"
#include "transferencia/TfmListHospedagem.h"
#include "transferencia/TransferenciaQuarto.h"
#include "conta/OperacoesConta.h"
#include "Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor, and null before the main window exists.
TfmSitMesa *fmSitMesa = nullptr;

TfmSitMesa::TfmSitMesa(QWidget *parent) : QMainWindow(parent)
{
    fmSitMesa = this;
    setObjectName(QStringLiteral("fmSitMesa"));
    setWindowTitle(QStringLiteral("Vesquim"));
    setMinimumSize(900, 600);

    auto *centro = new QWidget(this);
    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(BannerPrograma::cria(QStringLiteral("Módulo Restaurante")));

    PageControl1 = new QTabWidget(centro);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new AbaMesas;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Mesas"));
    TabSheet3 = new AbaPedidos;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Pedidos"));
    TabSheet8 = new AbaSelfService;
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    PageControl1->addTab(TabSheet8, QStringLiteral("Self-Service"));
    TabSheet2 = new AbaCaixaRestaurante;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Caixa"));
    coluna->addWidget(PageControl1, 1);
    setCentralWidget(centro);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmSitMesa::PageControl1Change);

    // "Fechar" of a table: the closing window on the occupation the panel shows.
    TabSheet1->abreFechamento = [this](int idRegMesa, Money consumo) {
        TFmFechaConta fechamento(this);
        fechamento.Tipo = QStringLiteral("Mesa");
        fechamento.IdConta = idRegMesa;
        fechamento.Consumo = consumo;
        // The table's name is taken from the current table at the moment the dialog opens.
        fechamento.Mesa = dmzDados->MesaAtual;
        fechamento.aoEncerrar = [this] {
            TabSheet1->FechaMesa();
            TabSheet1->TimerMesaTimer();
        };
        // The transfer reads the current occupation from the tables tab again, not the closing's
        // IdConta.
        fechamento.transfereParaQuarto = [this] { btTransfereClick(); };
        fechamento.exec();
    };

    // "Fechar" of a self-service: the closing window with the self-service waiter fee.
    TabSheet8->abreFechamento = [this](int idSelfService, Money consumo) {
        TFmFechaConta::abre(this, QStringLiteral("SelfService"), idSelfService, consumo, QString(),
                            [this] { TabSheet8->AtualizaSelfService(0); });
    };

    acPesquisaMesa = new QAction(QStringLiteral("Pesquisa de mesa"), this);
    acPesquisaMesa->setObjectName(QStringLiteral("acPesquisaMesa"));
    acPesquisaMesa->setShortcut(Qt::Key_F3);
    // With WindowShortcut, F3 works from any widget of the main window, not only the focused one.
    acPesquisaMesa->setShortcutContext(Qt::WindowShortcut);
    addAction(acPesquisaMesa);
    connect(acPesquisaMesa, &QAction::triggered, this, [this] {
        TFmPesquisaMesa pesquisa(TabSheet1, this);
        pesquisa.exec();
    });

    // The fast table poll runs every 3 seconds, the order poll every 10 and the other refreshes
    // every 20.
    tmMesa = novoTimer("tmMesa", 3000, [this] { TabSheet1->tmMesaTimer(); });
    TmPedidos = novoTimer("TmPedidos", 10000, [this] { TabSheet3->TmPedidosTimer(); });
    TimerMesa = novoTimer("TimerMesa", 20000, [this] { TabSheet1->TimerMesaTimer(); });
    TimerPedido = novoTimer("TimerPedido", 20000, [this] { TabSheet3->TimerPedidoTimer(); });
    TimerSelfService = novoTimer("TimerSelfService", 20000, [this] { TabSheet8->TimerSelfServiceTimer(); });
    TimerCaixa = novoTimer("TimerCaixa", 20000, [this] { TabSheet2->TimerCaixaTimer(); });
}

QTimer *TfmSitMesa::novoTimer(const char *nome, int intervalo, std::function<void()> tique)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(nome));
    timer->setInterval(intervalo);
    // The tick is moved into the lambda, so each timer owns its own callback.
    connect(timer, &QTimer::timeout, this, [this, tique = std::move(tique)] {
        // While a modal dialog is up, the tick is dropped so no grid moves under it. The skipped
        // work waits for the next tick.
        if (!dialogoAberto())
            tique();
    });
    return timer;
}

bool TfmSitMesa::dialogoAberto() const { return QApplication::activeModalWidget() != nullptr; }

void TfmSitMesa::inicia()
{
    Rotinas::RegistraAnormalidade(26);
    PageControl1->setCurrentIndex(0);
    TabSheet3->inicia();
    TabSheet1->inicia();
    TabSheet8->inicia();
    // The timers start only after every tab's inicia, so no tick reaches a tab before it has
    // loaded.
    for (QTimer *timer : {tmMesa, TmPedidos, TimerMesa, TimerPedido, TimerSelfService, TimerCaixa})
        timer->start();
}

void TfmSitMesa::btTransfereClick()
{
    const int idRegMesa = TabSheet1->idRegMesaAtual();
    // 0 means no occupation is selected, and nothing is asked.
    if (idRegMesa == 0)
        return;
    if (!Messages::ask(QStringLiteral("Deseja transferir a conta da mesa ") + dmzDados->MesaAtual + QStringLiteral(" para ")
                           + dmzDados->DescricaoQuarto.toLower() + QStringLiteral("?")))
        return;
    TfmListHospedagem lista(this);
    if (lista.exec() != QDialog::Accepted)
        return;
    const int cntHospedagem = lista.hospedagemEscolhida();
    // 0 from the list means no stay was chosen, and the transfer is dropped.
    if (cntHospedagem == 0)
        return;
    // A failed transfer shows its error and returns before the table is closed in the tab.
    if (const DatabaseError erro = TransferenciaQuarto::Transfere(idRegMesa, cntHospedagem, dmzDados->MesaAtual); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    Messages::warning(QStringLiteral("Mesa Transferida Com Sucesso !!"), QStringLiteral("AVISO"));
    // The same refresh runs as after a closing, and the icon view is redrawn as well.
    TabSheet1->FechaMesa();
    TabSheet1->TimerMesaTimer();
    TabSheet1->MontaIconesMesas();
}

void TfmSitMesa::PageControl1Change()
{
    // Only the cash tab is refreshed when it is selected; the other tabs follow their timers.
    if (PageControl1->currentWidget() == TabSheet2)
        TabSheet2->mostra();
}

void TfmSitMesa::closeEvent(QCloseEvent *event)
{
    // closeEvent can arrive more than once, and the flag audits the exit only the first time.
    if (!m_saidaRegistrada) {
        m_saidaRegistrada = true;
        Rotinas::RegistraAnormalidade(27);
    }
    QMainWindow::closeEvent(event);
}
