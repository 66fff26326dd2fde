/*
 * Builds the orders tab: on the left, the panel of one open order or a logo in its place; on the
 * right, the open orders as a state-coloured grid and as icons, each with a context menu. Three
 * datasets feed it. PesquisaPedido drives the grid, the totals and the panel through its
 * currentChanged signal. RefreshPedidos only rebuilds the icons, and qyItensPedido holds the
 * chosen order's lines. Each panel action works on m_idPedido, passes any refusal to
 * AcoesConta::MostraRecusa, then re-reads the grid on that id, and the icons too when the state
 * may have changed. Nothing is read until inicia, which sets the fee parameter before the grid's
 * first open.
 */
#include "pedidos/AbaPedidos.h"
#include "Refusal.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "Sql.h"
#include "cadastros/TFmClientes.h"
#include "cadastros/TFmPrestadores.h"
#include "consumo/AcoesConta.h"
#include "consumo/EntradaConsumo.h"
#include "conta/CalculoConta.h"
#include "conta/TFmFechaConta.h"
#include "cozinha/ImpressaoCozinha.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"
#include "pedidos/OperacoesPedido.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Maps the state letters A, P and E to their background colours; any other letter gives an invalid
// QColor, which callers take to mean no colour.
QColor corEstado(const QString &status)
{
    if (status == QLatin1String("A"))
        return QColor(0xFF, 0x73, 0x2F);
    if (status == QLatin1String("P"))
        return QColor(0xA6, 0xCA, 0xF0);
    if (status == QLatin1String("E"))
        return QColor(0x30, 0xCB, 0x37);
    return {};
}

QIcon iconePedido(const QString &status)
{
    const QColor cor = corEstado(status);
    // An invalid colour means an unknown state, so the icon is left empty rather than drawn.
    return cor.isValid() ? GradesRestaurante::iconeEstado(cor, status) : QIcon();
}

// The order grid's rows on the colour of their state.
class CorDoEstado : public QStyledItemDelegate {
public:
    CorDoEstado(DataSet *pedidos, QObject *pai) : QStyledItemDelegate(pai), m_pedidos(pedidos) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // The colour comes from the Letra column of the same dataset row, not from the shown
        // Status text (ABERTO, PRONTO, ENTREGANDO). The view's row number indexes the dataset
        // directly, so grid rows and dataset rows must stay in the same order.
        const QColor cor = corEstado(m_pedidos->valueAt(indice.row(), m_pedidos->fieldIndex(QStringLiteral("Letra"))).toString());
        if (cor.isValid())
            opcao->backgroundBrush = cor;
    }

private:
    DataSet *m_pedidos;
};

// Builds one of the three bold total labels with its object name; the layout it is added to takes
// ownership.
QLabel *rotuloTotal(const QString &nome, const QString &texto)
{
    auto *rotulo = new QLabel(texto);
    rotulo->setObjectName(nome);
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    return rotulo;
}

// One lookup of the suite's search dialog; the chosen row's key, or nothing when cancelled.
std::optional<int> escolhe(QWidget *pai, const QString &colunas, const QString &tabela, const QString &campo, const QString &titulo,
                           const QString &chave)
{
    TfmPesquisa pesquisa(pai);
    pesquisa.MontaPesquisa(colunas, tabela, campo);
    pesquisa.lbDescricao->setText(titulo);
    // A cancelled dialog, a query that did not open and an empty result all give nullopt, so the
    // caller changes nothing.
    if (pesquisa.exec() != QDialog::Accepted || !pesquisa.qyPesquisa->isOpen() || pesquisa.qyPesquisa->isEmpty())
        return std::nullopt;
    // Reads the key column at the search query's current row.
    return pesquisa.qyPesquisa->value(chave).toInt();
}

} // namespace

AbaPedidos::AbaPedidos(QWidget *parent) : QWidget(parent)
{
    using GradesRestaurante::dinheiro;
    // Open orders through ix_refeicao_tipo_status: a finished past never reaches the polls.
    PesquisaPedido = dmzDados->novaConsulta(QStringLiteral(
        "select tabela.*, Consumos + TxEntrega as VlFinal from ("
        "select Ref.idrefeicao, Ref.Status as Letra, "
        "Case when Ref.status = 'A' then 'ABERTO' else Case when Ref.Status = 'P' Then 'PRONTO' Else 'ENTREGANDO' end end as Status, "
        "ROUND(COALESCE(Sum(Cons.VTotal),0),2) as Consumos, "
        "cast(:ptxentrega as decimal(15,2)) as TxEntrega, "
        "Cli.Nome as Cliente, Cli.Telefone1 as Telefone, Pres.Nome as Prestador, Cli.Endereco as Endereco "
        "from refeicao Ref "
        "left join prestadores Pres on Pres.idprestador = Ref.idprestador "
        "left join clientepedidos Cli on Cli.IdClienteRapido = Ref.idcliente "
        "left join consumorefeicao Cons on Cons.IdRefeicao = Ref.IdRefeicao "
        "where Ref.tipo = 'P' and Ref.Status in ('A', 'P', 'E') group by Ref.IdRefeicao) tabela order by idrefeicao"), this);
    // Read-only: its rows are joins and aggregates. Changes go through the actions below and are
    // seen by re-reading, as in AtualizaPedido.
    PesquisaPedido->setReadOnly(true);
    // The icons and their tooltips in one statement.
    RefreshPedidos = dmzDados->novaConsulta(QStringLiteral(
        "SELECT Ref.IdRefeicao, Ref.Status, Ref.Data, Cli.Nome as Cliente, Pre.Nome as Prestador, Gar.Nome as Garcon "
        "FROM refeicao Ref "
        "left join clientepedidos Cli on Cli.IdClienteRapido = Ref.idcliente "
        "left join prestadores Pre on Pre.idprestador = Ref.idprestador "
        "left join garcon Gar on Gar.idgarcon = Ref.idgarcon "
        "WHERE Ref.Tipo = 'P' and Ref.Status in ('A', 'P', 'E') order by Ref.IdRefeicao"), this);
    RefreshPedidos->setReadOnly(true);
    // Not opened here: pedidoAtualMudou binds :PIdRefeicao and re-reads it through
    // GradesRestaurante::releItens for each current order.
    qyItensPedido = dmzDados->novaConsulta(QStringLiteral("Select * from consumorefeicao where idrefeicao = :PIdRefeicao"), this);

    // --- left: the order's panel, or the logo in its place ---
    PainelRefeicao = new QWidget;
    PainelRefeicao->setObjectName(QStringLiteral("PainelRefeicao"));
    Label19 = new QLabel(PainelRefeicao);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setAlignment(Qt::AlignCenter);
    Label19->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #000080;"));
    DBGrid3 = GradesRestaurante::nova(QStringLiteral("DBGrid3"), PainelRefeicao);
    DataSetModel::attach(DBGrid3, qyItensPedido,
                         {{QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                          GradesRestaurante::colunaQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade")),
                          dinheiro(QStringLiteral("VTotal"), QStringLiteral("Total")),
                          {QStringLiteral("obs"), QStringLiteral("Obs")}});
    // Widens the description column, the first one attached above, to 260 pixels.
    DBGrid3->horizontalHeader()->resizeSection(0, 260);
    LbConsPedido = rotuloTotal(QStringLiteral("LbConsPedido"), QStringLiteral("Consumo R$ 0,00"));
    LbTxEntregaPedido = rotuloTotal(QStringLiteral("LbTxEntregaPedido"), QStringLiteral("Tx.Entrega R$ 0,00"));
    LbTotalPedido = rotuloTotal(QStringLiteral("LbTotalPedido"), QStringLiteral("Total R$ 0,00"));
    auto *totais = new QHBoxLayout;
    totais->addWidget(LbConsPedido);
    totais->addStretch();
    totais->addWidget(LbTxEntregaPedido);
    totais->addStretch();
    totais->addWidget(LbTotalPedido);
    // Built with the order rules; its lancar signal, connected to lancaItem below, is the only
    // path by which lines are added from this panel.
    Consumo = new EntradaConsumo(QStringLiteral("Módulo Restaurante"), EntradaConsumo::regrasPedido(), PainelRefeicao);

    // Builds a titled box holding a read-only name field and a "..." button, and hands both
    // pointers back through the out-parameters. The field's event filter is this widget, so a
    // double click on it reaches eventFilter and removes that link.
    auto grupoNome = [this](const QString &titulo, const char *nomeCampo, const char *nomeBotao, QLineEdit **campo, QPushButton **botao) {
        auto *grupo = new QGroupBox(titulo, PainelRefeicao);
        *campo = new QLineEdit(grupo);
        (*campo)->setObjectName(QString::fromLatin1(nomeCampo));
        (*campo)->setReadOnly(true);
        (*campo)->setToolTip(QStringLiteral("Clique duas vezes para retirar"));
        (*campo)->installEventFilter(this);
        *botao = new QPushButton(QStringLiteral("..."), grupo);
        (*botao)->setObjectName(QString::fromLatin1(nomeBotao));
        (*botao)->setFixedWidth(28);
        (*botao)->setAutoDefault(false);
        auto *linha = new QHBoxLayout(grupo);
        linha->addWidget(*campo, 1);
        linha->addWidget(*botao);
        return grupo;
    };
    QGroupBox *cliente = grupoNome(QStringLiteral("CLIENTE"), "EdCliente", "BotCliente", &EdCliente, &BotCliente);
    QGroupBox *prestador = grupoNome(QStringLiteral("PRESTADOR"), "EdPrestador", "BotPrestador", &EdPrestador, &BotPrestador);
    auto botao = [this](const char *nome, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), PainelRefeicao);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    BotImprimir = botao("BotImprimir", "Imprimir Itens");
    BotFechar = botao("BotFechar", "Fechar");
    BotCancelar = botao("BotCancelar", "Cancelar");
    auto *nomes = new QHBoxLayout;
    nomes->addWidget(cliente, 1);
    nomes->addWidget(prestador, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BotImprimir);
    rodape->addWidget(BotFechar);
    rodape->addWidget(BotCancelar);

    // Top to bottom: caption, lines grid (it takes the spare height), totals, entry group, client
    // and provider, buttons.
    corpoPainel = new QVBoxLayout(PainelRefeicao);
    corpoPainel->setContentsMargins(0, 0, 0, 0);
    corpoPainel->addWidget(Label19);
    corpoPainel->addWidget(DBGrid3, 1);
    corpoPainel->addLayout(totais);
    corpoPainel->addWidget(Consumo);
    corpoPainel->addLayout(nomes);
    corpoPainel->addLayout(rodape);
    // painelLogo hands back its caption label through &Label20, which FechaPedidoTela resets.
    PainelLogo = GradesRestaurante::painelLogo(QStringLiteral("PainelLogo"), QStringLiteral("Image7"), QStringLiteral("Label20"),
                                               QStringLiteral("SELECIONE UM PEDIDO"), &Label20);
    acCancelarItem = new QAction(QStringLiteral("Cancelar Item"), this);
    acCancelarItem->setObjectName(QStringLiteral("CancelarItemPedido"));
    // Parented to the lines grid, so the menu is deleted with it.
    auto *PopCancelaItemPedido = new QMenu(DBGrid3);
    PopCancelaItemPedido->setObjectName(QStringLiteral("PopCancelaItemPedido"));
    PopCancelaItemPedido->addAction(acCancelarItem);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object. Item views report the requested point in
    // viewport coordinates, hence the mapping from the viewport.
    connect(DBGrid3, &QWidget::customContextMenuRequested, PopCancelaItemPedido,
            [this, PopCancelaItemPedido](const QPoint &p) { PopCancelaItemPedido->popup(DBGrid3->viewport()->mapToGlobal(p)); });

    // --- right: the orders as a grid or as icons ---
    PageControl3 = new QTabWidget;
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    GridPedidos = GradesRestaurante::nova(QStringLiteral("GridPedidos"), PageControl3);
    DataSetModel::attach(GridPedidos, PesquisaPedido,
                         {{QStringLiteral("idrefeicao"), QStringLiteral("Codigo")}, {QStringLiteral("Status"), QStringLiteral("Status")},
                          dinheiro(QStringLiteral("Consumos"), QStringLiteral("Consumos")),
                          dinheiro(QStringLiteral("TxEntrega"), QStringLiteral("TxEntrega")),
                          dinheiro(QStringLiteral("VlFinal"), QStringLiteral("VlFinal")), {QStringLiteral("Cliente"), QStringLiteral("Cliente")},
                          {QStringLiteral("Telefone"), QStringLiteral("Telefone")}, {QStringLiteral("Prestador"), QStringLiteral("Prestador")},
                          {QStringLiteral("Endereco"), QStringLiteral("Endereco")}});
    // The delegate reads the state letter straight from PesquisaPedido, not from the model.
    GridPedidos->setItemDelegate(new CorDoEstado(PesquisaPedido, GridPedidos));
    GradesRestaurante::colunasAoConteudo(GridPedidos);
    // Nine columns are wider than the tab's half: the address, last, is reached by scrolling and
    // takes its whole width (stretched, it would get only what is left and be cut).
    GridPedidos->horizontalHeader()->setStretchLastSection(false);
    PageControl3->addTab(GridPedidos, QStringLiteral("Tabela"));
    ListPedidos = new QListWidget;
    ListPedidos->setObjectName(QStringLiteral("ListPedidos"));
    // Icon view: 48-pixel icons in 80x76 cells, re-laid out on resize and not draggable by the
    // user.
    ListPedidos->setViewMode(QListView::IconMode);
    ListPedidos->setIconSize(QSize(48, 48));
    ListPedidos->setGridSize(QSize(80, 76));
    ListPedidos->setResizeMode(QListView::Adjust);
    ListPedidos->setMovement(QListView::Static);
    PageControl3->addTab(ListPedidos, QStringLiteral("Icones"));

    // One menu serves both order views; its actions act on the grid's current order.
    pmPedidos = new QMenu(this);
    pmPedidos->setObjectName(QStringLiteral("pmPedidos"));
    acNovo = pmPedidos->addAction(QStringLiteral("Novo"));
    acClientes = pmPedidos->addAction(QStringLiteral("Cadastro De Clientes"));
    acPrestadores = pmPedidos->addAction(QStringLiteral("Cadastro De Prestadores"));
    QMenu *status = pmPedidos->addMenu(QStringLiteral("Status"));
    acAberto = status->addAction(QStringLiteral("Aberto"));
    acPronto = status->addAction(QStringLiteral("Pronto"));
    acEntregando = status->addAction(QStringLiteral("Entregando"));
    pmPedidos->addSeparator();
    acFechar = pmPedidos->addAction(QStringLiteral("Fechar"));
    acCancelar = pmPedidos->addAction(QStringLiteral("Cancelar"));
    // Both views report the click in their viewport's coordinates.
    for (QAbstractItemView *alvo : {static_cast<QAbstractItemView *>(GridPedidos), static_cast<QAbstractItemView *>(ListPedidos)}) {
        alvo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(alvo, &QWidget::customContextMenuRequested, pmPedidos,
                [this, alvo](const QPoint &p) { pmPedidos->popup(alvo->viewport()->mapToGlobal(p)); });
    }

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(PainelRefeicao, 1);
    esquerda->addWidget(PainelLogo, 1);
    // Panel and logo share the left column with equal stretch. AbrePedidoTela and FechaPedidoTela
    // show only one of the two at a time, so the shown one fills the column.
    auto *linha = new QHBoxLayout(this);
    linha->addLayout(esquerda, 1);
    linha->addWidget(PageControl3, 1);

    // Each change of the grid's current row goes to pedidoAtualMudou, which rewrites the totals
    // and the panel and sets dmzDados->IdPedidoAtual.
    connect(PesquisaPedido, &DataSet::currentChanged, this, &AbaPedidos::pedidoAtualMudou);
    // An open grid's new rows come with its current row (currentChanged follows): the order's
    // lines are read once a poll. Only a closed grid says nothing more.
    connect(PesquisaPedido, &DataSet::rowsReset, this, [this] {
        if (!PesquisaPedido->isOpen())
            pedidoAtualMudou();
    });
    // Choosing an icon moves the grid to that order; clearing the choice hides the panel.
    connect(ListPedidos, &QListWidget::itemSelectionChanged, this, &AbaPedidos::iconeEscolhido);
    // A double click anywhere on the grid, an empty one included, asks for a new order.
    GridPedidos->viewport()->installEventFilter(this);
    // An item entered in the consumption group is added to the order shown in the panel.
    connect(Consumo, &EntradaConsumo::lancar, this, &AbaPedidos::lancaItem);
    connect(acCancelarItem, &QAction::triggered, this, &AbaPedidos::CancelarItemClick);
    connect(BotCliente, &QPushButton::clicked, this, &AbaPedidos::BotClienteClick);
    connect(BotPrestador, &QPushButton::clicked, this, &AbaPedidos::BotPrestadorClick);
    connect(BotImprimir, &QPushButton::clicked, this, &AbaPedidos::BotImprimirClick);
    connect(BotFechar, &QPushButton::clicked, this, &AbaPedidos::BotFecharClick);
    connect(BotCancelar, &QPushButton::clicked, this, &AbaPedidos::BotCancelarClick);
    connect(acNovo, &QAction::triggered, this, &AbaPedidos::NovoPedido);
    connect(acClientes, &QAction::triggered, this, &AbaPedidos::abreClientes);
    connect(acPrestadores, &QAction::triggered, this, &AbaPedidos::abrePrestadores);
    // The menu acts on the grid's current order, which is the one the panel shows.
    for (const auto &[acao, letra] : {std::pair{acAberto, "A"}, std::pair{acPronto, "P"}, std::pair{acEntregando, "E"}})
        connect(acao, &QAction::triggered, this, [this, letra] {
            // With a closed or empty grid there is no current order, and the state menu does
            // nothing.
            if (PesquisaPedido->isOpen() && !PesquisaPedido->isEmpty())
                MudaEstadoPedido(PesquisaPedido->value(QStringLiteral("idrefeicao")).toInt(), QString::fromLatin1(letra));
        });
    connect(acFechar, &QAction::triggered, this, &AbaPedidos::BotFecharClick);
    connect(acCancelar, &QAction::triggered, this, &AbaPedidos::BotCancelarClick);
    // Starts with the logo shown and m_idPedido at 0, so each panel action returns early until an
    // order is chosen.
    FechaPedidoTela();
}

// The fee by the closing window's rule (CalculoConta::TaxaEntrega), so the grid, the panel and
// the closing agree on what an order costs.
bool AbaPedidos::leTaxaEntrega()
{
    // If config has no row, taxa keeps its default-constructed value.
    Money taxa;
    SqlQuery q(dmzDados->database(), QStringLiteral("select UsaTxEntrega, TxEntrega from config limit 1"));
    // A failed read returns false and leaves the parameter untouched, so the grid keeps the fee it
    // last used.
    if (!q.execOrReport())
        return false;
    if (q.next())
        taxa = CalculoConta::TaxaEntrega(q.value(0).toString(), Money::fromVariant(q.value(1)));
    // The new fee takes effect only when PesquisaPedido is next opened.
    PesquisaPedido->setParam(QStringLiteral("ptxentrega"), taxa.toVariant());
    return true;
}

void AbaPedidos::inicia()
{
    // The icons are read first; they do not depend on the fee.
    TmPedidosTimer();
    // Orders are not listed without their fee (a fee that could not be read is no fee of 0).
    if (leTaxaEntrega())
        PesquisaPedido->open();
    // Called in both cases: with the grid closed it clears IdPedidoAtual and shows the logo.
    pedidoAtualMudou();
}

QString AbaPedidos::MontaDicaPedido(int idPedido, const QDateTime &data, const QString &cliente, const QString &prestador,
                                    const QString &garcon)
{
    // The extra spaces in the labels line the colons up by eye. Example: order 15 at 19:42 gives
    // "Pedido      : 15" and "Hora         : 19:42" on its first two lines; only hours and minutes
    // are shown.
    return QStringLiteral("Pedido      : %1\nHora         : %2\nCliente      : %3\nPrestador : %4\nGarçon     : %5")
        .arg(QString::number(idPedido), data.toString(QStringLiteral("hh:mm")), cliente, prestador, garcon);
}

void AbaPedidos::TmPedidosTimer()
{
    // If the query cannot be opened, the icon list is left as it was.
    if (!RefreshPedidos->openAt({}))
        return;
    // Column indices are looked up once per poll, not once per row.
    auto coluna = [this](const char *nome) { return RefreshPedidos->fieldIndex(QString::fromLatin1(nome)); };
    const int colId = coluna("IdRefeicao"), colStatus = coluna("Status"), colData = coluna("Data"), colCliente = coluna("Cliente"),
              colPrestador = coluna("Prestador"), colGarcon = coluna("Garcon");
    struct Icone {
        QString legenda, estado, dica;
    };
    QVector<Icone> icones;
    // One string per order joins its caption, state and tooltip. An order going from A to P, or a
    // new client name, changes its string and forces a rebuild.
    QStringList mostrados;
    for (int linha = 0; linha < RefreshPedidos->recordCount(); ++linha) {
        const int id = RefreshPedidos->valueAt(linha, colId).toInt();
        Icone icone{QString::number(id), RefreshPedidos->valueAt(linha, colStatus).toString(),
                    MontaDicaPedido(id, RefreshPedidos->valueAt(linha, colData).toDateTime(),
                                    RefreshPedidos->valueAt(linha, colCliente).toString(),
                                    RefreshPedidos->valueAt(linha, colPrestador).toString(),
                                    RefreshPedidos->valueAt(linha, colGarcon).toString())};
        mostrados << icone.legenda + u'\n' + icone.estado + u'\n' + icone.dica;
        icones.append(std::move(icone));
    }
    // The same orders in the same states: the icons shown are already these (and the user's
    // choice stays where it is).
    if (mostrados == m_iconesMostrados && ListPedidos->count() == icones.size())
        return;
    m_iconesMostrados = mostrados;
    // The choice is kept by caption, the order number, because clear() deletes the items.
    const QString escolhido = ListPedidos->currentItem() ? ListPedidos->currentItem()->text() : QString();
    // Blocking signals keeps clear() and setCurrentItem from firing itemSelectionChanged.
    // Otherwise iconeEscolhido would hide the panel in the middle of the rebuild.
    const QSignalBlocker bloqueio(ListPedidos);
    ListPedidos->clear();
    for (const Icone &icone : icones) {
        auto *item = new QListWidgetItem(iconePedido(icone.estado), icone.legenda, ListPedidos);
        item->setToolTip(icone.dica);
        // If the chosen order is gone, no item becomes current; with signals blocked, the panel
        // stays as it was.
        if (item->text() == escolhido)
            ListPedidos->setCurrentItem(item);
    }
}

void AbaPedidos::TimerPedidoTimer()
{
    // If the current key is not a number, toInt gives 0, and AtualizaPedido reopens with no order
    // to keep.
    AtualizaPedido(PesquisaPedido->currentKey(QStringLiteral("idrefeicao")).toInt());
}

void AbaPedidos::AtualizaPedido(int idPedido)
{
    if (!leTaxaEntrega())
        return;  // the list keeps what it showed
    // A null key for an id of 0 or less reopens with no order to position on. Example:
    // AtualizaPedido(15) re-reads the grid and puts the current row on order 15 if it is still
    // listed.
    PesquisaPedido->openAtKey(QStringLiteral("idrefeicao"), idPedido > 0 ? QVariant(idPedido) : QVariant());
}

// Scans the rows already loaded, so the answer is the state at the grid's last read, not the state
// now in the database.
QString AbaPedidos::estadoMostrado(int idPedido) const
{
    if (!PesquisaPedido->isOpen())
        return {};
    const int colId = PesquisaPedido->fieldIndex(QStringLiteral("idrefeicao"));
    const int colLetra = PesquisaPedido->fieldIndex(QStringLiteral("Letra"));
    for (int linha = 0; linha < PesquisaPedido->recordCount(); ++linha)
        if (PesquisaPedido->valueAt(linha, colId).toInt() == idPedido)
            return PesquisaPedido->valueAt(linha, colLetra).toString();
    return {};
}

void AbaPedidos::MudaEstadoPedido(int idPedido, const QString &letra)
{
    const QString mostrado = estadoMostrado(idPedido);
    // An empty state means the order is not in the grid. It is refused as contaAlterada with no
    // database call; otherwise MudaEstado gets the shown state as the one to change from.
    AcoesConta::MostraRecusa(mostrado.isEmpty() ? Refusal::of(LancamentoRestaurante::contaAlterada)
                                                : LancamentoRestaurante::MudaEstado({LancamentoRestaurante::TipoConta::Pedido, idPedido},
                                                                                    mostrado, letra));
    // Both views are re-read whatever the outcome, so a refused change ends up showing the state
    // now stored.
    TmPedidosTimer();
    AtualizaPedido(idPedido);
}

void AbaPedidos::iconeEscolhido()
{
    QListWidgetItem *item = ListPedidos->currentItem();
    // An empty list or a cleared selection hides the panel.
    if (!item || !item->isSelected()) {
        FechaPedidoTela();
        return;
    }
    // locate moves the grid's current row only when the id is already loaded.
    if (!PesquisaPedido->locate(QStringLiteral("idrefeicao"), item->text().toInt()))
        AtualizaPedido(item->text().toInt());  // an order the grid did not have yet
    // Called directly so the panel follows the icon even when the grid's current row did not
    // change.
    pedidoAtualMudou();
}

void AbaPedidos::AbrePedidoTela()
{
    // Clears the entry fields. pedidoAtualMudou calls this only when a different order is shown,
    // or when the panel was hidden.
    Consumo->limpa();
    PainelLogo->hide();
    PainelRefeicao->show();
}

void AbaPedidos::FechaPedidoTela()
{
    // With m_idPedido at 0, each panel action returns at once.
    m_idPedido = 0;
    Consumo->limpa();
    PainelRefeicao->hide();
    PainelLogo->show();
    Label20->setText(QStringLiteral("SELECIONE UM PEDIDO"));
}

// For example "Pedido nº 15"; it is the label passed to CancelaItem and CancelaConta.
QString AbaPedidos::rotulo() const { return QStringLiteral("Pedido nº %1").arg(m_idPedido); }

void AbaPedidos::escreveTotais()
{
    // With no current row, every label shows zero instead of reading a field.
    const bool vazio = !PesquisaPedido->isOpen() || PesquisaPedido->isEmpty();
    auto texto = [&](const char *rotulo, const char *campo) {
        // Each value comes from the grid's current row. Example: Consumos 42.50 and TxEntrega 5.00
        // give VlFinal 47.50, the sum the grid query computes.
        return QString::fromUtf8(rotulo) + u' ' + GradesRestaurante::reais(vazio ? QVariant(0) : PesquisaPedido->value(QString::fromLatin1(campo)));
    };
    LbConsPedido->setText(texto("Consumo", "Consumos"));
    LbTxEntregaPedido->setText(texto("Tx.Entrega", "TxEntrega"));
    LbTotalPedido->setText(texto("Total", "VlFinal"));
}

void AbaPedidos::pedidoAtualMudou()
{
    // Written before the early return, so the totals drop to zero along with the panel.
    escreveTotais();
    if (!PesquisaPedido->isOpen() || PesquisaPedido->isEmpty()) {
        // IdPedidoAtual shares the current order through dmzDados; 0 means none.
        dmzDados->IdPedidoAtual = 0;
        FechaPedidoTela();
        return;
    }
    const int id = PesquisaPedido->value(QStringLiteral("idrefeicao")).toInt();
    dmzDados->IdPedidoAtual = id;
    Label19->setText(QStringLiteral("Pedido Nº %1").arg(id));
    // The lines are re-read on each call, including each poll that lands on the same order.
    GradesRestaurante::releItens(*qyItensPedido, QStringLiteral("PIdRefeicao"), id);
    // A poll that reads the same order again keeps what the user is typing.
    if (id != m_idPedido || PainelRefeicao->isHidden())
        AbrePedidoTela();
    // Set after the comparison above, so that comparison sees the previous order.
    m_idPedido = id;
    // The names are re-read each time, so a link changed at another workstation shows up.
    EdCliente->setText(PesquisaPedido->value(QStringLiteral("Cliente")).toString());
    EdPrestador->setText(PesquisaPedido->value(QStringLiteral("Prestador")).toString());
}

// --- new order, registries ------------------------------------------------------------------

void AbaPedidos::NovoPedido()
{
    if (!Messages::ask(QStringLiteral("Deseja Abrir Um Novo Pedido ??"), QStringLiteral("AVISO")))
        return;
    DatabaseError erro;
    // AbreConta gives the new order's id, or nullopt with erro filled in.
    const std::optional<int> id = LancamentoRestaurante::AbreConta(LancamentoRestaurante::TipoConta::Pedido, &erro);
    if (!id) {
        AcoesConta::MostraRecusa(erro);
        return;
    }
    // Both views are read before the client dialog opens, so the new order is current behind it.
    TmPedidosTimer();
    AtualizaPedido(*id);
    TFmClientes clientes(this);
    // The dialog is given the new order's id; once it closes, both views are read again to pick up
    // what it changed.
    clientes.defineIdPedido(*id);
    clientes.exec();
    TmPedidosTimer();
    AtualizaPedido(*id);
}

void AbaPedidos::abreClientes()
{
    TFmClientes clientes(this);
    clientes.exec();
    // Re-reads the grid on its current order, whose names may have changed in the registry.
    TimerPedidoTimer();
}

void AbaPedidos::abrePrestadores()
{
    TFmPrestadores prestadores(this);
    prestadores.exec();
    TimerPedidoTimer();
}

// --- the order's lines, client, provider, slips, closing and cancelling ---------------------

void AbaPedidos::lancaItem(const LancamentoRestaurante::Item &item)
{
    // With no order in the panel, the entry is dropped.
    if (m_idPedido == 0)
        return;
    DatabaseError erro;
    if (!LancamentoRestaurante::LancaItem(conta(), item, &erro)) {
        AcoesConta::MostraRecusa(erro);
        // Re-read even on refusal, so an order closed elsewhere drops out of the grid.
        AtualizaPedido(m_idPedido);
        return;
    }
    // Clears the entry, then puts focus back on the dish code after a dish, or on the item code
    // after an item, ready for the next line.
    Consumo->limpa();
    (item.idPrato != 0 ? Consumo->EdCodPrato : Consumo->EdCodItem)->setFocus();
    // The re-read brings the new line into the totals.
    AtualizaPedido(m_idPedido);
}

void AbaPedidos::CancelarItemClick()
{
    if (m_idPedido == 0)
        return;
    // CancelaItem works on the lines in qyItensPedido, under this order's label.
    AcoesConta::CancelaItem(conta(), rotulo(), *qyItensPedido);
    AtualizaPedido(m_idPedido);
}

void AbaPedidos::BotClienteClick()
{
    if (m_idPedido == 0)
        return;
    // The id is copied before the modal search dialog, since other events can change m_idPedido
    // while it runs.
    const int id = m_idPedido;
    // Searches clientepedidos by Endereco; a cancelled search leaves the order as it was.
    if (const auto cliente = escolhe(this, QStringLiteral("idclienterapido:Codigo:S,Endereco:Endereco:S,Nome:Nome:S"),
                                     QStringLiteral("clientepedidos"), QStringLiteral("Endereco"), QStringLiteral("Pesquisa De Clientes"),
                                     QStringLiteral("idclienterapido")))
        AcoesConta::MostraRecusa(OperacoesPedido::DefineCliente(id, *cliente));
    // Read again even when nothing was chosen.
    AtualizaPedido(id);
}

void AbaPedidos::BotPrestadorClick()
{
    if (m_idPedido == 0)
        return;
    const int id = m_idPedido;
    if (const auto prestador = escolhe(this, QStringLiteral("idprestador:Codigo:S,Nome:Nome:S"), QStringLiteral("prestadores"),
                                       QStringLiteral("Nome"), QStringLiteral("Pesquisa De Prestadores"), QStringLiteral("idprestador"))) {
        bool entregando = false;
        AcoesConta::MostraRecusa(OperacoesPedido::DefinePrestador(id, *prestador, &entregando));
        // The order moved to state E, so the icons need their new colour; the grid is re-read
        // below in any case.
        if (entregando)
            TmPedidosTimer();
    }
    AtualizaPedido(id);
}

void AbaPedidos::removeCliente()
{
    if (m_idPedido == 0)
        return;
    const int id = m_idPedido;
    // nullopt clears the order's client link.
    AcoesConta::MostraRecusa(OperacoesPedido::DefineCliente(id, std::nullopt));
    AtualizaPedido(id);
}

void AbaPedidos::removePrestador()
{
    if (m_idPedido == 0)
        return;
    const int id = m_idPedido;
    AcoesConta::MostraRecusa(OperacoesPedido::DefinePrestador(id, std::nullopt));
    AtualizaPedido(id);
}

bool AbaPedidos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        // A double click on the orders grid's viewport is consumed, so the view does not act on it
        // as well.
        if (objeto == GridPedidos->viewport()) {
            NovoPedido();
            return true;
        }
        // After removing a name, the event still goes on to the default handling.
        if (objeto == EdCliente)
            removeCliente();
        else if (objeto == EdPrestador)
            removePrestador();
    }
    return QWidget::eventFilter(objeto, evento);
}

void AbaPedidos::BotImprimirClick()
{
    if (m_idPedido == 0)
        return;
    // AvisaFalhasCozinha reports whatever the kitchen print of this order's items returns; the
    // lines are re-read afterwards.
    Rotinas::AvisaFalhasCozinha(Rotinas::ImprimeItensPedido(m_idPedido, this));
    qyItensPedido->refresh();
}

void AbaPedidos::BotFecharClick()
{
    if (m_idPedido == 0)
        return;
    const int id = m_idPedido;
    Money consumo;
    // The consumption is summed fresh from the database rather than taken from the grid, which may
    // be a poll out of date.
    SqlQuery soma(dmzDados->database(), QStringLiteral("select coalesce(sum(VTotal), 0) from consumorefeicao where IdRefeicao = :pid"));
    soma.bind(QStringLiteral("pid"), id);
    // An order whose consumption could not be read is not closed as one of 0,00.
    if (!soma.execOrReport())
        return;
    if (soma.next())
        consumo = Money::fromVariant(soma.value(0));
    // Passes FechaPedidoTela as the callback for the closing window to run.
    TFmFechaConta::abre(this, QStringLiteral("Pedido"), id, consumo, QString(), [this] { FechaPedidoTela(); });
    // Both views are read again after the window returns, whatever it did.
    TmPedidosTimer();
    AtualizaPedido(id);
}

void AbaPedidos::BotCancelarClick()
{
    if (m_idPedido == 0)
        return;
    const int id = m_idPedido;
    // The shown state goes with the cancel request. The panel is hidden only when CancelaConta
    // returns true; the views are re-read in either case.
    if (AcoesConta::CancelaConta(conta(), rotulo(), estadoMostrado(id)))
        FechaPedidoTela();
    TmPedidosTimer();
    AtualizaPedido(id);
}
