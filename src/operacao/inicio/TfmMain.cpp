/*
 * Builds and runs the front desk's main window. The constructor lays out the tabs, the five room
 * lists, the status panels and the timers. It also wires the lists' menu actions and both maps to
 * the check-in, walk-in, reservation and stay routines. iniciaSessao then reads dmzDados'
 * qyConfig, fills the lists, processes reservations and starts the timers; restauraJanela shows
 * the window as HOTEL.INI's WINDOWSTATE says and may start the PABX call import. Tab changes and
 * actions that move rooms rebuild the lists involved, and encerra saves the window's size and
 * state and shuts the module down once.
 */
#include "inicio/TfmMain.h"

#include "hospedagem/AcoesHospedagem.h"
#include "checkout/AbaCheckout.h"
#include "consumo/AbaConsumo.h"
#include "hospedagem/AbreContaWalkin.h"
#include "caixa/AbaCaixa.h"
#include "servicos/AbaPabx.h"
#include "Clock.h"
#include "DataSet.h"
#include "inicio/BannerPrograma.h"
#include "quartos/ListasQuartos.h"
#include "mapas/MapaHospedagem.h"
#include "mapas/MapaReserva.h"
#include "Messages.h"
#include "reservas/ProcessamentoReservas.h"
#include "inicio/Rotinas.h"
#include "reservas/AcoesReservaLista.h"
#include "reservas/TFmMultiReserva.h"
#include "hospedagem/TfmAcompanha.h"
#include "reservas/TfmCadastraReserva.h"
#include "hospedagem/TComprovanteHospedagem.h"
#include "checkout/TfmAdiantamento.h"
#include "servicos/TfmDespertador.h"
#include "hospedagem/TfmListAcomp.h"
#include "inicio/SessaoPrograma.h"
#include "Sql.h"
#include "SqlTrace.h"
#include "inicio/TdmzDados.h"
#include "servicos/VigiaDespertador.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor; the destructor clears it only while it still points at that window.
TfmMain *fmMain = nullptr;

namespace {

// Reads the named field, given as a Latin-1 name, as text from whatever row qyConfig is on.
QString textoConfig(const char *campo) { return dmzDados->qyConfig->field(QString::fromLatin1(campo)).asString(); }
} // namespace

TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent)
{
    fmMain = this;
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Vesquim"));

    auto *centro = new QWidget(this);
    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // With no margins or spacing, the banner runs to the window's edges above the tabs.
    coluna->addWidget(BannerPrograma::cria(QStringLiteral("Módulo Operação")));

    PageControl1 = new QTabWidget(centro);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each call names the page and appends its tab, so the tab order is the order of the lines
    // below, not of the TabSheet numbers: TabSheet7 comes before TabSheet4, and TabSheet6 is last.
    auto aba = [this](QWidget *pagina, const QString &nome, const QString &legenda) {
        pagina->setObjectName(nome);
        PageControl1->addTab(pagina, legenda);
        return pagina;
    };
    TabSheet1 = aba(criaAbaQuartos(), QStringLiteral("TabSheet1"), QStringLiteral("Walk-in/Check-in"));
    TabSheet2 = aba(AbaConsumo1 = new AbaConsumo, QStringLiteral("TabSheet2"), QStringLiteral("Consumo"));
    TabSheet3 = aba(AbaCheckout1 = new AbaCheckout, QStringLiteral("TabSheet3"), QStringLiteral("Check-out"));
    TabSheet5 = aba(criaAbaPabx(), QStringLiteral("TabSheet5"), QStringLiteral("Monitoramento do PABX"));
    TabSheet7 = aba(criaAbaMapaHospedagens(), QStringLiteral("TabSheet7"), QStringLiteral("Mapa de hospedagens"));
    TabSheet4 = aba(mapaReserva = new MapaReserva, QStringLiteral("TabSheet4"), QStringLiteral("Mapa de reserva"));
    // The cash tab starts as an empty page that is handed to AbaCaixa further down.
    TabSheet6 = aba(new QWidget, QStringLiteral("TabSheet6"), QStringLiteral("Caixa"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmMain::PageControl1Change);
    // A reservation started on the occupancy map goes through the reservation map's click,
    // which ends by building both maps again.
    connect(mapaHospedagem, &MapaHospedagem::reservaPedida, mapaReserva, [this](int idQuarto, const QString &nome, const QDate &data) {
        mapaReserva->ReservaPelaOrigem(MapaReserva::Origem::MapaHospedagem, idQuarto, nome, data);
    });
    // This connect and the one above need both maps, which the tab lines set through
    // criaAbaMapaHospedagens and the TabSheet4 line.
    connect(mapaReserva, &MapaReserva::mapasAlterados, mapaHospedagem, &MapaHospedagem::RecriaMapaClassificacao);
    auto *margens = new QVBoxLayout;
    margens->setContentsMargins(4, 4, 4, 0);
    margens->addWidget(PageControl1);
    coluna->addLayout(margens, 1);
    setCentralWidget(centro);

    // Fills paineis; painelStatus and iniciaSessao read panels 0 to 2 from it.
    SessaoPrograma::criaPaineis(statusBar(), paineis);

    // The lists poll only once their grid has been used; the reserved list, the wake-up
    // calls and the call file from the start.
    tmDesocupado = novoTimer(QStringLiteral("tmDesocupado"), 1000);
    // Intervals are in milliseconds (1 s, 10 s, 0.5 s, 7.5 s, 0.5 s, 1 s). novoTimer only sets
    // them; nothing starts here.
    tmArrumando = novoTimer(QStringLiteral("tmArrumando"), 10000);
    tmOcupado = novoTimer(QStringLiteral("tmOcupado"), 500);
    tmReservado = novoTimer(QStringLiteral("tmReservado"), 7500);
    tmDespertador = novoTimer(QStringLiteral("tmDespertador"), 500);
    tmPABX = novoTimer(QStringLiteral("tmPABX"), 1000);
    listas = new ListasQuartos(this);
    abaCaixa = new AbaCaixa(TabSheet6, this);
    // Needs listas and both maps already built, since it connects to their actions and signals.
    ligaAcoesDasListas();
    vigiaDespertador = new VigiaDespertador(tmDespertador, this);
    connect(tmDespertador, &QTimer::timeout, vigiaDespertador, &VigiaDespertador::tmDespertadorTimer);
    // Each tick reads VerificaPABX and CaminhoPABX as they are at that moment, so values set later
    // by iniciaSessao reach the tab without a new connect.
    connect(tmPABX, &QTimer::timeout, this, [this] { abaPabx->tmPABXTimer(VerificaPABX, CaminhoPABX); });

    if (QScreen *tela = screen()) {
        const QSize s = tela->size();
        // At least 80% of the screen, computed in integer steps: a width of 1366 gives 13 * 80 =
        // 1040, not 1092.
        setMinimumSize(s.width() / 100 * 80, s.height() / 100 * 80);
    }
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

// --- face of the window -------------------------------------------------------------------------

QGroupBox *TfmMain::grupoLista(const QString &titulo, const QString &nomeGrade, QTableView **grade)
{
    // The new grid is written through grade so the caller's member (DBGrid2 and the others) is
    // set. Rows are selected whole, one at a time, and the grid allows no editing.
    auto *grupo = new QGroupBox(titulo);
    *grade = new QTableView(grupo);
    (*grade)->setObjectName(nomeGrade);
    (*grade)->setSelectionBehavior(QAbstractItemView::SelectRows);
    (*grade)->setSelectionMode(QAbstractItemView::SingleSelection);
    (*grade)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (*grade)->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(grupo);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(*grade);
    return grupo;
}

QWidget *TfmMain::criaAbaQuartos()
{
    auto *pagina = new QWidget;
    // The five lists share the tab: free, unavailable and reserved rooms above, the occupied
    // rooms (the widest list) and the reservations waiting for an occupied room below.
    auto *grade = new QGridLayout;
    grade->addWidget(grupoLista(QStringLiteral("Desocupados"), QStringLiteral("DBGrid2"), &DBGrid2), 0, 0);
    grade->addWidget(grupoLista(QStringLiteral("Indisponível"), QStringLiteral("DBGrid6"), &DBGrid6), 0, 1);
    grade->addWidget(grupoLista(QStringLiteral("Reservado"), QStringLiteral("DBGrid8"), &DBGrid8), 0, 2);
    // Row 1, column 0, spanning one row and two columns, so the occupied list sits under the first
    // two lists.
    grade->addWidget(grupoLista(QStringLiteral("Ocupados"), QStringLiteral("DBGrid3"), &DBGrid3), 1, 0, 1, 2);
    grade->addWidget(grupoLista(QStringLiteral("Reserva com quarto ocupado"), QStringLiteral("DBGrid9"), &DBGrid9), 1, 2);
    // Column widths share out 3:2:3: 800 px of grid gives about 300, 200 and 300 before margins
    // and spacing.
    grade->setColumnStretch(0, 3);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(2, 3);
    grade->setRowStretch(0, 1);
    grade->setRowStretch(1, 1);

    auto botao = [pagina](const QString &nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, pagina);
        b->setObjectName(nome);
        b->setMinimumWidth(110);
        return b;
    };
    // The & marks each button's Alt shortcut letter.
    btAbrirConta = botao(QStringLiteral("btAbrirConta"), QStringLiteral("&Walk-in"));
    Button6 = botao(QStringLiteral("Button6"), QStringLiteral("&Check-in"));
    btHospede = botao(QStringLiteral("btHospede"), QStringLiteral("&Hóspedes"));
    Button7 = botao(QStringLiteral("Button7"), QStringLiteral("&Fechar"));
    Button6->setToolTip(QStringLiteral("Registro de entrada do hóspede conforme reserva"));
    btAbrirConta->setToolTip(QStringLiteral("Registro de entrada de hóspede sem reserva (venda de balcão)"));
    connect(btAbrirConta, &QPushButton::clicked, this, &TfmMain::btAbrirContaClick);
    // The Check-in button and the list action Abriconta1 run the same slot.
    connect(Button6, &QPushButton::clicked, this, &TfmMain::Abriconta1Click);
    connect(btHospede, &QPushButton::clicked, this, [this] { AcoesHospedagem::abreHospedes(this); });
    connect(Button7, &QPushButton::clicked, this, &TfmMain::Button7Click);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btAbrirConta);
    botoes->addWidget(Button6);
    botoes->addWidget(btHospede);
    botoes->addStretch();
    botoes->addWidget(Button7);

    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(grade, 1);
    layout->addLayout(botoes);
    return pagina;
}

QWidget *TfmMain::criaAbaPabx()
{
    auto *pagina = new QWidget;
    lbstatusPABX = new QLabel(QStringLiteral("Não conectado!"), pagina);
    lbstatusPABX->setObjectName(QStringLiteral("lbstatusPABX"));
    QFont fonte = lbstatusPABX->font();
    // Half again the label's current point size, in bold.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.5);
    fonte.setBold(true);
    lbstatusPABX->setFont(fonte);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(lbstatusPABX);
    abaPabx = new AbaPabx(lbstatusPABX, pagina);
    // AbaPabx receives the status label; its own lbPABX fills the rest of the page with stretch 1.
    layout->addWidget(abaPabx->lbPABX, 1);
    // When calls are posted, an open qyConsumo is reread so the consumption shown includes them; a
    // closed one is left until it is next opened.
    connect(abaPabx, &AbaPabx::ligacoesLancadas, this, [] {
        if (dmzDados->qyConsumo->isOpen())
            dmzDados->qyConsumo->refresh();
    });
    return pagina;
}

QWidget *TfmMain::criaAbaMapaHospedagens()
{
    auto *pagina = new QWidget;
    cbClassificacao = new QComboBox(pagina);
    cbClassificacao->setObjectName(QStringLiteral("cbClassificacao"));
    cbClassificacao->setMinimumWidth(220);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Escolha a classificação"), pagina));
    filtro->addWidget(cbClassificacao);
    filtro->addStretch();
    // The map receives the combo, so the classification chosen there is available to it.
    mapaHospedagem = new MapaHospedagem(cbClassificacao, pagina);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(filtro);
    layout->addWidget(mapaHospedagem, 1);
    return pagina;
}

QTimer *TfmMain::novoTimer(const QString &nome, int intervalo)
{
    // Each timer is parented to the window and is not started; callers start it when needed.
    auto *t = new QTimer(this);
    t->setObjectName(nome);
    t->setInterval(intervalo);
    return t;
}

QString TfmMain::painelStatus(int indice) const
{
    // Only indices 0 to 2 are read; any other index returns an empty string instead of reading
    // paineis.
    return (indice >= 0 && indice < 3) ? paineis[indice]->text() : QString();
}

// --- start-up -----------------------------------------------------------------------------------

void TfmMain::iniciaSessao()
{
    // Panel 0 shows the login of the session.
    paineis[0]->setText(dmzDados->LoginAtual);
    SessaoPrograma::iniciaTraceSql(*dmzDados, QStringLiteral("OP"));
    // Code 1 is logged as "Abertura do programa" by textoAnormalidade.
    Rotinas::RegistraAnormalidade(1);
    PageControl1->setCurrentIndex(0);

    dmzDados->leConfiguracao();
    // Any value except exactly "N", including an empty field, turns the check on.
    VerificaPABX = textoConfig("verificar") != QLatin1String("N");
    // Only exactly "S" shows monitoring, and the label's text and colour are all that change here:
    // tmPABX starts either way.
    if (textoConfig("pabx") == QLatin1String("S")) {
        lbstatusPABX->setText(QStringLiteral("Monitorando PABX..."));
        lbstatusPABX->setStyleSheet(QStringLiteral("color: navy;"));
    } else {
        lbstatusPABX->setText(QStringLiteral("Não conectado!"));
        lbstatusPABX->setStyleSheet(QStringLiteral("color: red;"));
    }
    // A null bloqueio leaves DiasBloqueio and DataBloqueio as they were; bloqueio 3 sets
    // DataBloqueio to now plus three days.
    if (!dmzDados->qyConfig->field(QStringLiteral("bloqueio")).isNull()) {
        DiasBloqueio = dmzDados->qyConfig->field(QStringLiteral("bloqueio")).asInteger();
        DataBloqueio = Clock::now().addDays(DiasBloqueio);
    }
    // An empty caminhopabx keeps the CaminhoPABX the window already had.
    if (!textoConfig("caminhopabx").isEmpty())
        CaminhoPABX = textoConfig("caminhopabx");

    listas->montaDesocupado(true, true);
    listas->montaOcupado(true);
    // ProcessaReservas rereads the block days through LeDiasBloqueio and rebuilds three lists, so
    // abreReservas on the next line works with the DataBloqueio it set.
    ProcessaReservas();
    listas->abreReservas(DataBloqueio);
    listas->montaArrumando(true);
    abaCaixa->mostra();

    // Of the list timers only the reserved list's runs until a list is used.
    tmReservado->start();
    tmDespertador->start();
    tmPABX->start();

    // This sets importaPabxAoMostrar, which restauraJanela reads, so the import at show time
    // depends on iniciaSessao running first.
    if (VerificaPABX)
        verificaFormatoPabx();
    preencheClassificacoes();
    dmzDados->leConfiguracao();
    abreFeriadosMapa();
}

void TfmMain::verificaFormatoPabx()
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select count(*) as total from importatxt"));
    // A count of zero warns and leaves the import off. A failed query or any count above zero
    // marks the import to run when the window shows.
    if (q.exec() && q.next() && q.value(0).toInt() == 0)
        Messages::warning(QStringLiteral("É preciso configurar o formato de importação do PABX no módulo administração!"));
    else
        importaPabxAoMostrar = true;
}

void TfmMain::preencheClassificacoes()
{
    cbClassificacao->clear();
    cbClassificacao->addItem(QStringLiteral("TODOS"));
    SqlQuery q(dmzDados->database(), QStringLiteral("select distinct descricao from precosimples order by descricao"));
    if (q.exec())
        while (q.next())
            cbClassificacao->addItem(q.value(0).toString().toUpper());
}

QDate TfmMain::fimFeriadosMapa(const QDate &hoje, int diasMapaHospedagem)
{
    // Zero configured days gives a 27-day span, so day 1 ends at day 28; otherwise the configured
    // count is added, so 10 days from day 1 ends at day 11.
    return hoje.addDays(diasMapaHospedagem == 0 ? 27 : diasMapaHospedagem);
}

void TfmMain::abreFeriadosMapa()
{
    const QDate hoje = Clock::today();
    const int dias = dmzDados->qyConfig->field(QStringLiteral("diasmapahospedagem")).asInteger();
    DataSet &feriados = *dmzDados->qyFeriadoMapa;
    // Closed before the new parameters are bound; both ends are passed as yyyy-MM-dd text and
    // count inclusively under the query's between.
    feriados.close();
    feriados.setParam(QStringLiteral("pini"), hoje.toString(QStringLiteral("yyyy-MM-dd")));
    feriados.setParam(QStringLiteral("pfim"), fimFeriadosMapa(hoje, dias).toString(QStringLiteral("yyyy-MM-dd")));
    feriados.open();
}

void TfmMain::restauraJanela()
{
    mostraConformeIni();
    DBGrid2->setFocus();  // the free rooms are where the desk starts
    // The call file waiting at start-up is imported once the window is up, a block per turn of
    // the event loop: however long it is, the desk shows and answers meanwhile.
    if (importaPabxAoMostrar) {
        // Cleared before scheduling, so a second restauraJanela does not queue another import.
        importaPabxAoMostrar = false;
        QTimer::singleShot(0, abaPabx, [this] { abaPabx->ImportaLigacoesTxt(CaminhoPABX); });
    }
}

void TfmMain::mostraConformeIni()
{
    const IniFile *ini = dmzDados->ArqIni.get();
    // Without an ini file the state is "M", so the N branch, the only one that reads ini, runs
    // only when an ini exists.
    const QString estado = ini ? ini->readString(IniFile::secaoConfig, QStringLiteral("WINDOWSTATE"), QStringLiteral("M")) : QStringLiteral("M");
    // Only the first letter counts, in either case: "max" acts as M and "normal" as N. An empty
    // value or any other letter shows the window at its current size.
    switch (estado.isEmpty() ? char16_t() : estado.at(0).toUpper().unicode()) {
    case u'L':
        showMinimized();
        return;
    case u'M':
        // The whole desktop, also where no window manager maximises the window.
        if (QScreen *tela = screen())
            setGeometry(tela->availableGeometry());
        showMaximized();
        return;
    case u'N': {
        const int altura = ini->readInteger(IniFile::secaoConfig, QStringLiteral("height"), height());
        const int largura = ini->readInteger(IniFile::secaoConfig, QStringLiteral("width"), width());
        resize(largura, altura);
        if (QScreen *tela = screen()) {
            const QSize s = tela->size();
            // Centred on the full screen size, not the available area: a 1920x1080 screen and a
            // 1000x700 window give 460, 190.
            move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
        }
        showNormal();
        return;
    }
    default:
        show();
    }
}

// --- tabs ---------------------------------------------------------------------------------------

void TfmMain::LeDiasBloqueio() { ProcessamentoReservas::LeDiasBloqueio(DiasBloqueio, DataBloqueio); }

void TfmMain::ProcessaReservas()
{
    // Reads the block days first, processes reservations up to DataBloqueio, then rebuilds three
    // lists with false. The reserved lists are refreshed only by the callers that also call
    // abreReservas.
    LeDiasBloqueio();
    ProcessamentoReservas::ProcessaReservas(DataBloqueio);
    listas->montaOcupado(false);
    listas->montaArrumando(false);
    listas->montaDesocupado(false);
}

void TfmMain::PageControl1Change()
{
    // Each check is a separate if. On TabSheet4, ProcessaReservas runs here and EntraNaAba at the
    // end, so the reservation map is entered after reservations are processed.
    if (PageControl1->currentWidget() == TabSheet2)
        AbaConsumo1->mostra();
    if (PageControl1->currentWidget() == TabSheet1) {
        ProcessaReservas();
        listas->abreReservas(DataBloqueio);
    }
    if (PageControl1->currentWidget() == TabSheet4)
        ProcessaReservas();
    if (PageControl1->currentWidget() == TabSheet6)
        abaCaixa->mostra();
    if (PageControl1->currentWidget() == TabSheet7) {
        cbClassificacao->setCurrentText(QStringLiteral("TODOS"));
        dmzDados->leConfiguracao();
        mapaHospedagem->PreencheMapaHospedagem();
    }
    if (PageControl1->currentWidget() == TabSheet4)
        mapaReserva->EntraNaAba();
}

// --- the lists' actions --------------------------------------------------------------------------

void TfmMain::ligaAcoesDasListas()
{
    connect(listas->Abrirconta1, &QAction::triggered, this, &TfmMain::btAbrirContaClick);
    connect(listas->Abriconta1, &QAction::triggered, this, &TfmMain::Abriconta1Click);
    // Reservations from the free list and the maps open the reservation dialog; cancel and transfer
    // from the two reserved lists.
    connect(listas->Reserva1, &QAction::triggered, this, [this] {
        mapaReserva->Reserva1Click();
        mapaHospedagem->EntraNaAba();
    });
    connect(mapaReserva, &MapaReserva::reservaNova, this, [this](int idQuarto, const QString &, const QDate &chegada) {
        TfmCadastraReserva::abreNovaReserva(this, idQuarto, chegada);
    });
    connect(mapaReserva, &MapaReserva::reservaExistente, this,
            [this](int idReserva) { TfmCadastraReserva::abreReserva(this, idReserva); });
    connect(mapaReserva, &MapaReserva::processaReservas, this, &TfmMain::ProcessaReservas);
    connect(mapaReserva, &MapaReserva::multiReserva, this, [this] { TFmMultiReserva::abre(this); });
    using AcoesReservaLista::Lista;
    // Binds an action to a reservation routine for one list; the lists are rebuilt only when the
    // routine returns true.
    auto acaoDaReserva = [this](QAction *acao, bool (*executa)(Lista), Lista lista) {
        connect(acao, &QAction::triggered, this, [this, executa, lista] {
            if (executa(lista))
                ProcessaReservas();
        });
    };
    acaoDaReserva(listas->CancelarReserva1, &AcoesReservaLista::CancelaReserva, Lista::Reservado);
    // The cancel and transfer of the ReservaAConfirmar list use the same routines as the reserved
    // list and differ only in the Lista passed.
    acaoDaReserva(listas->MenuItem2, &AcoesReservaLista::CancelaReserva, Lista::ReservaAConfirmar);
    acaoDaReserva(listas->ransferirReserva1, &AcoesReservaLista::TransfereReserva, Lista::Reservado);
    acaoDaReserva(listas->MenuItem3, &AcoesReservaLista::TransfereReserva, Lista::ReservaAConfirmar);
    // A stay's cancellation, change or room transfer moves rooms between the lists.
    auto acaoDaEstada = [this](QAction *acao, bool (*executa)(QWidget *)) {
        connect(acao, &QAction::triggered, this, [this, executa] {
            if (!executa(this))
                return;
            listas->montaOcupado(true);
            listas->montaDesocupado(true);
            listas->montaArrumando(true);
        });
    };
    acaoDaEstada(listas->Cancelar1, &AcoesHospedagem::cancela);
    acaoDaEstada(listas->Alterar1, &AcoesHospedagem::altera);
    acaoDaEstada(listas->TransferirQuarto1, &AcoesHospedagem::transfereQuarto);
    connect(listas->Acompanhantes1, &QAction::triggered, this, [this] { TfmAcompanha::Acompanhantes1Click(this); });
    connect(listas->LocalizarAcompanhantes1, &QAction::triggered, this,
            [this] { TfmListAcomp::LocalizarAcompanhantes1Click(this); });
    connect(listas->Despertador1, &QAction::triggered, this, [this] { TfmDespertador::Despertador1Click(this); });
    // An advance may have opened the cash box: the cash tab's buttons follow it.
    connect(listas->Adiantamento1, &QAction::triggered, this, [this] {
        TfmAdiantamento::Adiantamento1Click(this);
        abaCaixa->mostra();
    });
    connect(listas->Comprovante1, &QAction::triggered, this, [this] { TComprovanteHospedagem::Comprovante1Click(this); });
}

// --- check-in -----------------------------------------------------------------------------------

void TfmMain::Abriconta1Click()
{
    // Nothing happens unless a row of the reserved list is chosen.
    if (!AcoesReservaLista::ReservaEscolhida(AcoesReservaLista::Lista::Reservado))
        return;
    // The reserved list stays still while its row is being checked in.
    tmReservado->stop();
    tmDesocupado->stop();
    const bool entrou = AcoesHospedagem::checkIn(this);
    // Both timers start again whether or not the check-in went through; tmDesocupado is started
    // here even if it was idle before.
    tmReservado->start();
    tmDesocupado->start();
    if (!entrou)
        return;
    listas->montaOcupado(true);
    // After a check-in the occupied list and the reservations are rebuilt; ProcessaReservas also
    // rebuilds the free and unavailable lists.
    ProcessaReservas();
    listas->abreReservas(DataBloqueio);
}

// --- walk-in ------------------------------------------------------------------------------------

void TfmMain::btAbrirContaClick()
{
    // The free-room list stops polling while the walk-in dialog is open.
    tmDesocupado->stop();
    const bool aberta = AbreContaWalkin(this);
    // The free-room list polls again, whether or not the walk-in went through.
    tmDesocupado->start();
    if (!aberta)
        return;
    listas->montaOcupado(true);
    listas->montaDesocupado(true);
}

// --- exit ---------------------------------------------------------------------------------------

void TfmMain::Button7Click()
{
    // Only a yes reaches encerra; the window is not closed here.
    if (Messages::ask(QStringLiteral("Sair do sistema?")))
        encerra();
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // Once encerra has run, from Fechar or from an earlier accepted close, the window closes
    // without asking again.
    if (encerrado) {
        event->accept();
        return;
    }
    const Messages::Answer resposta =
        Messages::show({QStringLiteral("Sair do sistema?"), QStringLiteral("Aviso"), Messages::Icon::Information, Messages::Buttons::OkCancel});
    // Any answer other than Ok keeps the window open and the session running.
    if (resposta != Messages::Answer::Ok) {
        event->ignore();
        return;
    }
    encerra();
    event->accept();
}

void TfmMain::encerra()
{
    // Runs only once, since both Fechar and the close event can call it.
    if (encerrado)
        return;
    encerrado = true;
    // Without an ini file nothing is saved. Otherwise the size is saved with L for minimized, M
    // for maximized and N otherwise, the same letters mostraConformeIni reads back.
    if (IniFile *ini = dmzDados->ArqIni.get()) {
        ini->writeInteger(IniFile::secaoConfig, QStringLiteral("width"), width());
        ini->writeInteger(IniFile::secaoConfig, QStringLiteral("height"), height());
        const QString estado = isMinimized() ? QStringLiteral("L") : isMaximized() ? QStringLiteral("M") : QStringLiteral("N");
        ini->writeString(IniFile::secaoConfig, QStringLiteral("WINDOWSTATE"), estado);
    }
    // Code 2 ("Fechamento do programa") is logged before the SQL trace stops and dmzDados->Encerra
    // runs.
    Rotinas::RegistraAnormalidade(2);
    SqlTrace::stop();
    dmzDados->Encerra();
}
