/*
 * Builds the chart monitor dialog: ten tabs, each with its own pair of period dates and optional
 * filters above a chart or two statistic panels. Each tab is tied to one Pesquisa member that
 * reads its rows through ConsultasMonitor and draws them through GraficosMonitor. A tab's index
 * selects its DataIni/DataFim pair, so the order of the abas table must match the index each
 * Pesquisa method passes to periodo. A change of date, filter or quantity reruns only its own tab,
 * and the constructor runs all ten once after everything is connected. Panel values are labels
 * found by object name in Rotulos, and a double click on any chart's viewport opens its print
 * preview through the event filter.
 */
#include "monitor/TFmMonitorGraficos.h"

#include "Clock.h"
#include "inicio/ModuloDados.h"
#include "monitor/GraficosMonitor.h"
#include "monitor/PreviaGrafico.h"
#include "Reais.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ConsultasMonitor;

namespace {

// Asks ModuloDados for the current connection on every call instead of keeping one.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }

// Passed to Barras by the two per-hour charts, which makes them a single set of bars in one
// colour.
const QColor corDosHorarios(72, 145, 145);

} // namespace

TFmMonitorGraficos::TFmMonitorGraficos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMonitorGraficos"));
    setWindowTitle(QStringLiteral("Vesquim"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Ten captions side by side within a 1366-pixel screen.
    // (a little smaller than the window's text; still scrolling on a narrower screen).
    QFont letraDasAbas = PageControl1->tabBar()->font();
    // Captions at 85% of the tab bar's font size.
    letraDasAbas.setPointSizeF(letraDasAbas.pointSizeF() * 0.85);
    PageControl1->tabBar()->setFont(letraDasAbas);

    const QSqlDatabase db = conexao();
    // The filter lists are read only here, when the dialog is built. The three class boxes share
    // one list so their indices match, which escolheClasse relies on when it copies an index
    // across them.
    const QVector<Opcao> classes = ClassesDeQuarto(db);
    BoxClassif1 = novaLista(QStringLiteral("BoxClassif1"), classes);
    BoxClassif2 = novaLista(QStringLiteral("BoxClassif2"), classes);
    BoxClassif3 = novaLista(QStringLiteral("BoxClassif3"), classes);
    BoxLogin = novaLista(QStringLiteral("BoxLogin"), Logins(db));
    BoxTipoEstoque = novaLista(QStringLiteral("BoxTipoEstoque"), GruposEstoque(db));
    BoxTipoPrato = novaLista(QStringLiteral("BoxTipoPrato"), TiposPrato(db));
    BoxPesqMesas = novaLista(QStringLiteral("BoxPesqMesas"), Mesas(db));
    // A quantity from 1 to 100, starting at 1; it becomes the limit of rows read for the products
    // and dishes pies.
    for (QSpinBox **campo : {&EdQuantidade1, &EdQuantidade2}) {
        *campo = new QSpinBox(this);
        (*campo)->setRange(1, 100);
        (*campo)->setValue(1);
    }
    // Named after the loop so each spin box gets its own name.
    EdQuantidade1->setObjectName(QStringLiteral("EdQuantidade1"));
    EdQuantidade2->setObjectName(QStringLiteral("EdQuantidade2"));

    GrafQtdHospedagem = novoGrafico(QStringLiteral("GrafQtdHospedagem"));
    GrafDiasSemana = novoGrafico(QStringLiteral("GrafDiasSemana"));
    GrafEntradasSaidas = novoGrafico(QStringLiteral("GrafEntradasSaidas"));
    GrafFluxoCaixa = novoGrafico(QStringLiteral("GrafFluxoCaixa"));
    GrafVendasProduto = novoGrafico(QStringLiteral("GrafVendasProduto"));
    GrafVendaPratos = novoGrafico(QStringLiteral("GrafVendaPratos"));
    GrafHorarioMesas = novoGrafico(QStringLiteral("GrafHorarioMesas"));
    GrafHorariosPedidos = novoGrafico(QStringLiteral("GrafHorariosPedidos"));

    // Each label comes before its widget; montaAba adds spacing before every label, which
    // separates the filter groups.
    auto classificacao = [this](QComboBox *caixa) {
        return QList<QWidget *>{new QLabel(QStringLiteral("Classificação :"), this), caixa};
    };
    auto quantidade = [this](QSpinBox *campo) {
        return QList<QWidget *>{new QLabel(QStringLiteral("Quantidade A Exibir :"), this), campo};
    };
    // The rooms' chart scrolls sideways when a hotel has more rooms than the window shows.
    auto *rolagemQuartos = new QScrollArea(this);
    rolagemQuartos->setObjectName(QStringLiteral("RolagemQuartos"));
    // With resizable content the chart fills the area while its minimum width is 0, and grows past
    // the window, scrolling, once LarguraMinima sets one.
    rolagemQuartos->setWidgetResizable(true);
    rolagemQuartos->setFrameShape(QFrame::NoFrame);
    rolagemQuartos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagemQuartos->setWidget(GrafQtdHospedagem);
    // The title stays in sight above a chart that scrolls (its own title is in the middle).
    TituloQuartos = new QLabel(this);
    TituloQuartos->setObjectName(QStringLiteral("TituloQuartos"));
    TituloQuartos->setAlignment(Qt::AlignCenter);
    // Hidden until PesquisaHospedagemPorPeriodo gives the chart a minimum width.
    TituloQuartos->setVisible(false);
    auto *quartos = new QWidget(this);
    auto *colunaQuartos = new QVBoxLayout(quartos);
    colunaQuartos->setContentsMargins(0, 0, 0, 0);
    colunaQuartos->addWidget(TituloQuartos);
    colunaQuartos->addWidget(rolagemQuartos, 1);
    auto *hospedagem = new QWidget(this);
    auto *linhaHospedagem = new QHBoxLayout(hospedagem);
    // The first element of each pair is the label's object name, which the Pesquisa methods use to
    // find it through escreve, and the second is the caption shown beside it.
    linhaHospedagem->addWidget(novoPainel(QStringLiteral("Estatisticas"),
                                          {{QStringLiteral("VlrHospedagens"), QStringLiteral("Vlr.Hospedagem")},
                                           {QStringLiteral("QtddiasHospedados"), QStringLiteral("Dias Hospedados")},
                                           {QStringLiteral("QtdAcompanhantes"), QStringLiteral("Qtd. Acompanhantes")},
                                           {QStringLiteral("VlrConsumo"), QStringLiteral("Vlr. Consumo")},
                                           {QStringLiteral("VlrAdiantamento"), QStringLiteral("Vlr. Adiantamento")},
                                           {QStringLiteral("VlrDesconto"), QStringLiteral("Vlr. Descontos")},
                                           {QStringLiteral("VlrSangrias"), QStringLiteral("Vlr. Sangrias")},
                                           {QStringLiteral("VlrDespesas"), QStringLiteral("Vlr. Despesas")}}));
    linhaHospedagem->addWidget(novoPainel(QStringLiteral("Contadores"),
                                          {{QStringLiteral("QtdQuartos"), QStringLiteral("Qtd. Quartos")},
                                           {QStringLiteral("QtdPontosVendas"), QStringLiteral("Qtd. Pontos de Venda")},
                                           {QStringLiteral("QtdHospedes"), QStringLiteral("Qtd. Hospedes")},
                                           {QStringLiteral("QtdHospedagens"), QStringLiteral("Qtd. Hospedagens")},
                                           {QStringLiteral("QtdConsumo"), QStringLiteral("Qtd. Consumos")},
                                           {QStringLiteral("QtdSangrias"), QStringLiteral("Qtd. Sangrias")},
                                           {QStringLiteral("QtdReservas"), QStringLiteral("Qtd. Reservas")},
                                           {QStringLiteral("QtdReservasCanceladas"), QStringLiteral("Qtd. Reservas Canceladas")}}));
    auto *restaurante = new QWidget(this);
    auto *linhaRestaurante = new QHBoxLayout(restaurante);
    // The restaurant panel puts its counters first, the reverse of the hosting tab's order.
    linhaRestaurante->addWidget(novoPainel(QStringLiteral("Contadores"),
                                           {{QStringLiteral("QtdPratos"), QStringLiteral("Qtd. Pratos")},
                                            {QStringLiteral("QtdProdutos"), QStringLiteral("Qtd. Produtos")},
                                            {QStringLiteral("QtdMesas"), QStringLiteral("Qtd. Mesas")},
                                            {QStringLiteral("QtdClientes"), QStringLiteral("Qtd. Clientes")},
                                            {QStringLiteral("QtdGarcon"), QStringLiteral("Qtd. Garçons")},
                                            {QStringLiteral("QtdPrestador"), QStringLiteral("Qtd. Prestadores")},
                                            {QStringLiteral("QtdPedidos"), QStringLiteral("Qtd. Pedidos")},
                                            {QStringLiteral("QtdAbertMesas"), QStringLiteral("Qtd. Abertura\\Fechamento Mesas")},
                                            {QStringLiteral("QtdVendPratos"), QStringLiteral("Qtd. Pratos Vendidos")},
                                            {QStringLiteral("QtdVendProdutos"), QStringLiteral("Qtd. Produtos Vendidos")}}));
    linhaRestaurante->addWidget(novoPainel(QStringLiteral("Estatisticas"),
                                           {{QStringLiteral("VlrTotalMesas"), QStringLiteral("Vlr. Vendas Mesas")},
                                            {QStringLiteral("VlrTotalPedidos"), QStringLiteral("Vlr. Vendas Pedidos")},
                                            {QStringLiteral("VlrMediaMesas"), QStringLiteral("Vlr. Por Mesa")},
                                            {QStringLiteral("VlrMediaPedidos"), QStringLiteral("Vlr. Por Pedido")},
                                            {QStringLiteral("VlrEntrega"), QStringLiteral("Vlr. Tx Entrega")},
                                            {QStringLiteral("VlrGarcon"), QStringLiteral("Vlr. Tx Garçon")},
                                            {QStringLiteral("VlrDescontos"), QStringLiteral("Vlr. Descontos")}}));

    // Recalculo holds a pointer to the member function that reruns the tab.
    struct Aba {
        QString titulo;
        QList<QWidget *> filtros;
        QWidget *conteudo;
        Recalculo recalculo;
    };
    const QList<QWidget *> mesa{new QLabel(QStringLiteral("Mesa :"), this), BoxPesqMesas};
    // The position here is the tab index: montaAba stores this tab's dates at that index, and each
    // Pesquisa method reads them through the same hard-coded number.
    const Aba abas[10] = {
        {QStringLiteral("Hosp. No Periodo"), classificacao(BoxClassif1), quartos,
         &TFmMonitorGraficos::PesquisaHospedagemPorPeriodo},
        {QStringLiteral("Hosp. Dias Da Semana"), classificacao(BoxClassif2), GrafDiasSemana,
         &TFmMonitorGraficos::PesquisaHospedagemSemanal},
        {QStringLiteral("Check-IN && Check-OUT"), classificacao(BoxClassif3), GrafEntradasSaidas,
         &TFmMonitorGraficos::PesquisaEntradasXSaidas},
        {QStringLiteral("Fluxo De Caixa"), {new QLabel(QStringLiteral("Login : "), this), BoxLogin}, GrafFluxoCaixa,
         &TFmMonitorGraficos::PesquisaFluxoCaixa},
        {QStringLiteral("Venda De Produtos"), classificacao(BoxTipoEstoque) + quantidade(EdQuantidade1), GrafVendasProduto,
         &TFmMonitorGraficos::PesquisaVendaItens},
        {QStringLiteral("Venda De Pratos"), classificacao(BoxTipoPrato) + quantidade(EdQuantidade2), GrafVendaPratos,
         &TFmMonitorGraficos::PesquisaVendaPrato},
        {QStringLiteral("Ocupação de Mesa"), mesa, GrafHorarioMesas, &TFmMonitorGraficos::PesquisaHorariosMesas},
        {QStringLiteral("Abertura De Pedidos"), {}, GrafHorariosPedidos, &TFmMonitorGraficos::PesquisaHorariosPedidos},
        {QStringLiteral("Estatisticas De Hospedagem"), {}, hospedagem, &TFmMonitorGraficos::PesquisaEstatisticasHospedagem},
        {QStringLiteral("Estatisticas De Restaurante"), {}, restaurante, &TFmMonitorGraficos::PesquisaEstatisticasRestaurante},
    };
    for (int i = 0; i < 10; ++i) {
        // Each page is created before the tab is added, so its DataIni/DataFim slots are filled
        // before anything can call periodo.
        PageControl1->addTab(montaAba(i, abas[i].titulo, abas[i].filtros, abas[i].conteudo, abas[i].recalculo),
                             abas[i].titulo);
        // Captions use "&&" so the tab bar shows a literal ampersand instead of a mnemonic; the
        // tooltip is plain text and needs the single "&".
        PageControl1->setTabToolTip(i, QString(abas[i].titulo).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }

    // A filter recomputes its own tab; a class chosen on one of the first three tabs shows on
    // the other two, which use it at their next recomputation.
    const std::pair<QComboBox *, Recalculo> filtros[] = {
        {BoxClassif1, &TFmMonitorGraficos::PesquisaHospedagemPorPeriodo},
        {BoxClassif2, &TFmMonitorGraficos::PesquisaHospedagemSemanal},
        {BoxClassif3, &TFmMonitorGraficos::PesquisaEntradasXSaidas},
        {BoxLogin, &TFmMonitorGraficos::PesquisaFluxoCaixa},
        {BoxTipoEstoque, &TFmMonitorGraficos::PesquisaVendaItens},
        {BoxTipoPrato, &TFmMonitorGraficos::PesquisaVendaPrato},
        {BoxPesqMesas, &TFmMonitorGraficos::PesquisaHorariosMesas},
    };
    // Connected only after novaLista's setCurrentIndex(0), so building the boxes triggers no
    // query.
    for (const auto &[caixa, recalculo] : filtros)
        connect(caixa, &QComboBox::currentIndexChanged, this, [this, caixa = caixa, recalculo = recalculo] {
            // Copies the class to the other two boxes first, then reruns this tab.
            escolheClasse(caixa);
            (this->*recalculo)();
        });
    // Each step of the spin box reruns the query.
    connect(EdQuantidade1, &QSpinBox::valueChanged, this, &TFmMonitorGraficos::PesquisaVendaItens);
    connect(EdQuantidade2, &QSpinBox::valueChanged, this, &TFmMonitorGraficos::PesquisaVendaPrato);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    // Every tab's caption in sight on a 1366x768 screen.
    const QRect tela = screen()->availableGeometry();
    // At most 1340 by 700, shrunk on smaller screens by the margins subtracted here.
    resize(std::min(1340, tela.width() - 16), std::min(700, tela.height() - 48));

    // The first fill comes last, when every widget and connection exists. A query the server
    // refuses leaves its chart empty and its panel labels at "000".
    for (const Aba &aba : abas)
        (this->*aba.recalculo)();
}

// Builds one tab page: the period row, then the tab's filters, then the content, which takes the
// rest of the height.
QWidget *TFmMonitorGraficos::montaAba(int indice, const QString &titulo, const QList<QWidget *> &filtros, QWidget *conteudo,
                                      Recalculo recalculo)
{
    auto *pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabSheet%1").arg(indice + 1));
    pagina->setAccessibleName(titulo);
    auto *painel = new QHBoxLayout;
    painel->addWidget(new QLabel(QStringLiteral("Periodo :"), pagina));
    // Dates default to the last seven days up to today. They are set in the constructor, before
    // the dateChanged connection, so no query runs here.
    const QDate hoje = Clock::today();
    // Stores the new editors in this tab's slots of DataIni and DataFim, which periodo reads by
    // the same index.
    QDateEdit **datas[] = {&DataIni[indice], &DataFim[indice]};
    for (int lado = 0; lado < 2; ++lado) {
        auto *data = new QDateEdit(lado == 0 ? hoje.addDays(-7) : hoje, pagina);
        data->setObjectName((lado == 0 ? QStringLiteral("DataIni%1") : QStringLiteral("DataFim%1")).arg(indice + 1));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        // Either date reruns only this tab; nothing keeps the start date before the end date.
        connect(data, &QDateEdit::dateChanged, this, recalculo);
        *datas[lado] = data;
        painel->addWidget(data);
        if (lado == 0)
            painel->addWidget(new QLabel(QStringLiteral("ate"), pagina));
    }
    for (QWidget *filtro : filtros) {
        // The spacing goes only before labels, so each label starts a new group and stays next to
        // its own widget.
        if (qobject_cast<QLabel *>(filtro))
            painel->addSpacing(16);
        painel->addWidget(filtro);
    }
    painel->addStretch();
    auto *coluna = new QVBoxLayout(pagina);
    coluna->addLayout(painel);
    coluna->addWidget(conteudo, 1);
    return pagina;
}

// The view takes ownership of the chart. The filter is installed on the viewport because that
// widget receives the mouse events, and eventFilter finds the view as the viewport's parent.
QChartView *TFmMonitorGraficos::novoGrafico(const QString &nome)
{
    auto *grafico = new QChart;
    grafico->setObjectName(nome);
    // Without animation, a redraw shows the new values at once.
    grafico->setAnimationOptions(QChart::NoAnimation);
    auto *vista = new QChartView(grafico, this);
    vista->setObjectName(nome);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setToolTip(QStringLiteral("Duplo clique para imprimir o gráfico"));
    vista->viewport()->installEventFilter(this);
    return vista;
}

// Each item carries its value as item data, which the Pesquisa methods read through currentData.
// The first row is the "all" option the query functions put first.
QComboBox *TFmMonitorGraficos::novaLista(const QString &nome, const QVector<Opcao> &opcoes)
{
    auto *caixa = new QComboBox(this);
    caixa->setObjectName(nome);
    for (const Opcao &o : opcoes)
        caixa->addItem(o.texto, o.valor);
    caixa->setCurrentIndex(0);
    caixa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caixa->setMinimumContentsLength(12);
    caixa->setMaxVisibleItems(20);
    return caixa;
}

// Each value label starts as "000" until its first read and is registered in Rotulos under its
// object name, which is how escreve and valorDe find it later.
QGroupBox *TFmMonitorGraficos::novoPainel(const QString &titulo, const QList<std::pair<QString, QString>> &rotulos)
{
    auto *grupo = new QGroupBox(titulo, this);
    auto *grade = new QGridLayout(grupo);
    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    int linha = 0;
    for (const auto &[nome, legenda] : rotulos) {
        auto *valor = new QLabel(QStringLiteral("000"), grupo);
        valor->setObjectName(nome);
        valor->setFont(negrito);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grade->addWidget(new QLabel(legenda, grupo), linha, 0);
        grade->addWidget(valor, linha, 1);
        Rotulos.insert(nome, valor);
        ++linha;
    }
    // An empty stretching row after the last one keeps the rows packed at the top of the box.
    grade->setRowStretch(linha, 1);
    grade->setColumnStretch(1, 1);
    return grupo;
}

// Reads the two editors of tab indice as they stand; the order of the dates is not checked.
Periodo TFmMonitorGraficos::periodo(int indice) const { return {DataIni[indice]->date(), DataFim[indice]->date()}; }

void TFmMonitorGraficos::escreve(const QString &nome, const QString &texto)
{
    // A name missing from Rotulos writes nothing.
    if (QLabel *rotulo = Rotulos.value(nome))
        rotulo->setText(texto);
}

QString TFmMonitorGraficos::valorDe(const QString &nome) const
{
    const QLabel *rotulo = Rotulos.value(nome);
    // An unknown name gives an empty string.
    return rotulo ? rotulo->text() : QString();
}

// Only the three class boxes are kept in step. The QSignalBlocker stops the copied index from
// firing their own recomputation, so the other tabs use the new class at their next recomputation.
void TFmMonitorGraficos::escolheClasse(QComboBox *origem)
{
    const QList<QComboBox *> classes{BoxClassif1, BoxClassif2, BoxClassif3};
    if (!classes.contains(origem))
        return;
    for (QComboBox *outra : classes) {
        if (outra == origem)
            continue;
        const QSignalBlocker quieta(outra);
        outra->setCurrentIndex(origem->currentIndex());
    }
}

bool TFmMonitorGraficos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter sits on each chart's viewport, whose parent is the QChartView. Returning true
    // swallows the double click, and every other event passes on unchanged.
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *vista = qobject_cast<QChartView *>(objeto->parent())) {
            PreviaGrafico(*vista, this);
            return true;
        }
    return QDialog::eventFilter(objeto, evento);
}

void TFmMonitorGraficos::PesquisaHospedagemPorPeriodo()
{
    const Periodo p = periodo(0);
    if (const auto linhas = HospedagensPorQuarto(conexao(), p, BoxClassif1->currentData().toInt())) {
        GraficosMonitor::Barras(*GrafQtdHospedagem->chart(), *linhas);
        const int largura = GraficosMonitor::LarguraMinima(int(linhas->size()));
        // A width of 0 lets the chart shrink to the scroll area; a positive width makes it scroll
        // sideways.
        GrafQtdHospedagem->setMinimumWidth(largura);
        GrafQtdHospedagem->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Quantidade De Hospedagens - De "), p));
        TituloQuartos->setText(GrafQtdHospedagem->chart()->title());
        // The label shows only when the chart can scroll, since the chart's own centred title
        // would move out of sight with it.
        TituloQuartos->setVisible(largura > 0);
    }
}

void TFmMonitorGraficos::PesquisaHospedagemSemanal()
{
    const Periodo p = periodo(1);
    if (const auto linhas = HospedagensPorDiaDaSemana(conexao(), p, BoxClassif2->currentData().toInt())) {
        GraficosMonitor::Barras(*GrafDiasSemana->chart(), *linhas);
        GrafDiasSemana->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Hospedagem Por Dia Da Semana - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaEntradasXSaidas()
{
    const Periodo p = periodo(2);
    if (const auto horas = EntradasSaidas(conexao(), p, BoxClassif3->currentData().toInt())) {
        GraficosMonitor::EntradasSaidas(*GrafEntradasSaidas->chart(), *horas);
        GrafEntradasSaidas->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Entradas & Saidas Por Horario - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaFluxoCaixa()
{
    const Periodo p = periodo(3);
    if (const auto dias = FluxoCaixa(conexao(), p, BoxLogin->currentData().toString())) {
        GraficosMonitor::FluxoCaixa(*GrafFluxoCaixa->chart(), *dias);
        GrafFluxoCaixa->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Fluxo De Caixa Efetuadas - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaVendaItens()
{
    const Periodo p = periodo(4);
    // The spin box value is the limit on the number of slices.
    if (const auto linhas = VendaProdutos(conexao(), p, BoxTipoEstoque->currentData().toInt(), EdQuantidade1->value())) {
        GraficosMonitor::Pizza(*GrafVendasProduto->chart(), *linhas);
        GrafVendasProduto->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Venda De Produtos - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaVendaPrato()
{
    const Periodo p = periodo(5);
    if (const auto linhas = VendaPratos(conexao(), p, BoxTipoPrato->currentData().toString(), EdQuantidade2->value())) {
        GraficosMonitor::Pizza(*GrafVendaPratos->chart(), *linhas);
        GrafVendaPratos->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Venda De Pratos - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaHorariosMesas()
{
    const Periodo p = periodo(6);
    if (const auto linhas = AberturaMesas(conexao(), p, BoxPesqMesas->currentData().toInt())) {
        // A single colour keeps the 24 hourly bars in one set.
        GraficosMonitor::Barras(*GrafHorarioMesas->chart(), *linhas, corDosHorarios);
        GrafHorarioMesas->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Ocupação De Mesas Por Horario - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaHorariosPedidos()
{
    const Periodo p = periodo(7);
    if (const auto linhas = AberturaPedidos(conexao(), p)) {
        // The orders chart has no filter and uses the same colour as the tables chart.
        GraficosMonitor::Barras(*GrafHorariosPedidos->chart(), *linhas, corDosHorarios);
        GrafHorariosPedidos->chart()->setTitle(GraficosMonitor::Titulo(QStringLiteral("Abertura De Pedidos Por Horario - De "), p));
    }
}

void TFmMonitorGraficos::PesquisaEstatisticasHospedagem()
{
    // On failure the panel keeps the values of its last successful read.
    const auto e = LeEstatisticasHospedagem(conexao(), periodo(8));
    if (!e)
        return;
    // Each name must match one given to novoPainel; a name that does not match writes nothing.
    const std::pair<const char *, qint64> contagens[] = {
        {"QtdQuartos", e->quartos},         {"QtdPontosVendas", e->pontosDeVenda},
        {"QtdHospedes", e->hospedes},       {"QtdHospedagens", e->hospedagens},
        {"QtdConsumo", e->consumos},        {"QtdSangrias", e->sangrias},
        {"QtdReservas", e->reservas},       {"QtdReservasCanceladas", e->reservasCanceladas},
        {"QtddiasHospedados", e->diasHospedados}, {"QtdAcompanhantes", e->acompanhantes}};
    for (const auto &[nome, n] : contagens)
        escreve(QString::fromLatin1(nome), QString::number(n));
    const std::pair<const char *, Money> valores[] = {
        {"VlrHospedagens", e->valorMedio}, {"VlrConsumo", e->consumo},         {"VlrAdiantamento", e->adiantamentos},
        {"VlrDesconto", e->descontos},     {"VlrSangrias", e->valorSangrias}, {"VlrDespesas", e->despesas}};
    for (const auto &[nome, v] : valores)
        escreve(QString::fromLatin1(nome), reais(v));
}

void TFmMonitorGraficos::PesquisaEstatisticasRestaurante()
{
    // Tab 9 is the last entry of abas.
    const auto e = LeEstatisticasRestaurante(conexao(), periodo(9));
    if (!e)
        return;
    const std::pair<const char *, qint64> contagens[] = {
        {"QtdPratos", e->pratos},   {"QtdProdutos", e->produtos},       {"QtdMesas", e->mesas},
        {"QtdClientes", e->clientes}, {"QtdGarcon", e->garcons},        {"QtdPrestador", e->prestadores},
        {"QtdPedidos", e->pedidos}, {"QtdAbertMesas", e->aberturasMesas}};
    for (const auto &[nome, n] : contagens)
        escreve(QString::fromLatin1(nome), QString::number(n));
    // Sold quantities come as ready-made text because they may hold fractions such as "2,5".
    escreve(QStringLiteral("QtdVendPratos"), e->pratosVendidos);
    escreve(QStringLiteral("QtdVendProdutos"), e->produtosVendidos);
    const std::pair<const char *, Money> valores[] = {
        {"VlrTotalMesas", e->vendasMesas}, {"VlrTotalPedidos", e->vendasPedidos}, {"VlrMediaMesas", e->mediaMesa},
        {"VlrMediaPedidos", e->mediaPedido}, {"VlrEntrega", e->taxaEntrega},     {"VlrGarcon", e->taxaGarcon},
        {"VlrDescontos", e->descontos}};
    // The restaurant discount goes to "VlrDescontos", a label separate from the hosting tab's
    // "VlrDesconto".
    for (const auto &[nome, v] : valores)
        escreve(QString::fromLatin1(nome), reais(v));
}
