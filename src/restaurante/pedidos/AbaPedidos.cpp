#include "pedidos/AbaPedidos.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QIcon iconePedido(const QString &status)
{
    if (status == QLatin1String("A"))
        return GradesRestaurante::iconeEstado(QColor(0x30, 0x60, 0xC0), QStringLiteral("A"));
    if (status == QLatin1String("P"))
        return GradesRestaurante::iconeEstado(QColor(0x30, 0x90, 0x40), QStringLiteral("P"));
    if (status == QLatin1String("E"))
        return GradesRestaurante::iconeEstado(QColor(0xD0, 0x80, 0x20), QStringLiteral("E"));
    return {};
}

} // namespace

AbaPedidos::AbaPedidos(QWidget *parent) : QWidget(parent)
{
    using GradesRestaurante::dinheiro;
    // Open orders through ix_refeicao_tipo_status: a finished past never reaches the polls.
    PesquisaPedido = dmzDados->novaConsulta(QStringLiteral(
        "select tabela.*, ROUND(COALESCE(Consumos + TxEntrega, 0), 2) as VlFinal from ("
        "select Ref.idrefeicao, "
        "Case when Ref.status = 'A' then 'ABERTO' else Case when Ref.Status = 'P' Then 'PRONTO' Else 'ENTREGANDO' end end as Status, "
        "ROUND(COALESCE(Sum(Cons.VTotal),0),2) as Consumos, "
        "case when (Select UsaTxEntrega from config limit 1) <> 'S' Then Round(0,2) else Round((Select txentrega from config limit 1),2) end as TxEntrega, "
        "Cli.Nome as Cliente, Cli.Telefone1 as Telefone, Pres.Nome as Prestador, Cli.Endereco as Endereco "
        "from refeicao Ref "
        "left join prestadores Pres on Pres.idprestador = Ref.idprestador "
        "left join clientepedidos Cli on Cli.IdClienteRapido = Ref.idcliente "
        "left join consumorefeicao Cons on Cons.IdRefeicao = Ref.IdRefeicao "
        "where Ref.tipo = 'P' and Ref.Status in ('A', 'P', 'E') group by Ref.IdRefeicao) tabela order by idrefeicao"), this);
    PesquisaPedido->setReadOnly(true);
    RefreshPedidos = dmzDados->novaConsulta(
        QStringLiteral("SELECT IdRefeicao, Status FROM refeicao WHERE Tipo = 'P' and Status in ('A', 'P', 'E') order by IdRefeicao"), this);
    RefreshPedidos->setReadOnly(true);
    qyItensPedido = dmzDados->novaConsulta(QStringLiteral("Select * from consumorefeicao where idrefeicao = :PIdRefeicao"), this);

    PainelRefeicao = new QWidget;
    PainelRefeicao->setObjectName(QStringLiteral("PainelRefeicao"));
    Label19 = new QLabel(PainelRefeicao);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setAlignment(Qt::AlignCenter);
    Label19->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #000080;"));
    DBGrid3 = GradesRestaurante::nova(QStringLiteral("DBGrid3"), PainelRefeicao);
    DataSetModel::attach(DBGrid3, qyItensPedido,
                         {{QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                          {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                          dinheiro(QStringLiteral("VTotal"), QStringLiteral("Total")),
                          {QStringLiteral("obs"), QStringLiteral("Obs")}});
    corpoPainel = new QVBoxLayout(PainelRefeicao);
    corpoPainel->setContentsMargins(0, 0, 0, 0);
    corpoPainel->addWidget(Label19);
    corpoPainel->addWidget(DBGrid3, 1);
    PainelLogo = GradesRestaurante::painelLogo(QStringLiteral("PainelLogo"), QStringLiteral("Image7"), QStringLiteral("Label20"),
                                               QStringLiteral("Selecione Um Pedido"));
    acCancelarItem = new QAction(QStringLiteral("Cancelar Item"), this);
    auto *PopCancelaItemPedido = new QMenu(DBGrid3);
    PopCancelaItemPedido->setObjectName(QStringLiteral("PopCancelaItemPedido"));
    PopCancelaItemPedido->addAction(acCancelarItem);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, PopCancelaItemPedido,
            [this, PopCancelaItemPedido](const QPoint &p) { PopCancelaItemPedido->popup(DBGrid3->viewport()->mapToGlobal(p)); });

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
    PageControl3->addTab(GridPedidos, QStringLiteral("Tabela"));
    ListPedidos = new QListWidget;
    ListPedidos->setObjectName(QStringLiteral("ListPedidos"));
    ListPedidos->setViewMode(QListView::IconMode);
    ListPedidos->setIconSize(QSize(48, 48));
    ListPedidos->setGridSize(QSize(80, 76));
    ListPedidos->setResizeMode(QListView::Adjust);
    ListPedidos->setMovement(QListView::Static);
    PageControl3->addTab(ListPedidos, QStringLiteral("Icones"));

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
    for (QWidget *alvo : {static_cast<QWidget *>(GridPedidos), static_cast<QWidget *>(ListPedidos)}) {
        alvo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(alvo, &QWidget::customContextMenuRequested, pmPedidos,
                [this, alvo](const QPoint &p) { pmPedidos->popup(alvo->mapToGlobal(p)); });
    }

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(PainelRefeicao, 1);
    esquerda->addWidget(PainelLogo, 1);
    auto *linha = new QHBoxLayout(this);
    linha->addLayout(esquerda, 3);
    linha->addWidget(PageControl3, 2);

    connect(PesquisaPedido, &DataSet::currentChanged, this, &AbaPedidos::pedidoAtualMudou);
    connect(PesquisaPedido, &DataSet::rowsReset, this, &AbaPedidos::pedidoAtualMudou);
    connect(ListPedidos, &QListWidget::itemSelectionChanged, this, &AbaPedidos::iconeEscolhido);
    PainelRefeicao->hide();
}

void AbaPedidos::inicia()
{
    TmPedidosTimer();
    PesquisaPedido->open();
}

void AbaPedidos::TmPedidosTimer()
{
    const QString escolhido = ListPedidos->currentItem() ? ListPedidos->currentItem()->text() : QString();
    const QSignalBlocker bloqueio(ListPedidos);
    ListPedidos->clear();
    RefreshPedidos->close();
    if (!RefreshPedidos->open())
        return;
    const int colId = RefreshPedidos->fieldIndex(QStringLiteral("IdRefeicao"));
    const int colStatus = RefreshPedidos->fieldIndex(QStringLiteral("Status"));
    for (int linha = 0; linha < RefreshPedidos->recordCount(); ++linha) {
        const QString id = RefreshPedidos->valueAt(linha, colId).toString();
        auto *item = new QListWidgetItem(iconePedido(RefreshPedidos->valueAt(linha, colStatus).toString()), id, ListPedidos);
        if (id == escolhido)
            ListPedidos->setCurrentItem(item);
    }
}

void AbaPedidos::TimerPedidoTimer()
{
    AtualizaPedido(GradesRestaurante::chaveAtual(*PesquisaPedido, QStringLiteral("idrefeicao")).toInt());
}

void AbaPedidos::AtualizaPedido(int idPedido)
{
    GradesRestaurante::releNaChave(*PesquisaPedido, QStringLiteral("idrefeicao"), idPedido > 0 ? QVariant(idPedido) : QVariant());
}

void AbaPedidos::iconeEscolhido()
{
    QListWidgetItem *item = ListPedidos->currentItem();
    if (!item || !item->isSelected()) {
        PainelRefeicao->hide();
        PainelLogo->show();
        return;
    }
    PesquisaPedido->locate(QStringLiteral("idrefeicao"), item->text().toInt());
    pedidoAtualMudou();
}

void AbaPedidos::pedidoAtualMudou()
{
    if (!PesquisaPedido->isOpen() || PesquisaPedido->isEmpty()) {
        dmzDados->IdPedidoAtual = 0;
        PainelRefeicao->hide();
        PainelLogo->show();
        return;
    }
    const int id = PesquisaPedido->value(QStringLiteral("idrefeicao")).toInt();
    dmzDados->IdPedidoAtual = id;
    Label19->setText(QStringLiteral("Pedido Nº %1").arg(id));
    qyItensPedido->close();
    qyItensPedido->setParam(QStringLiteral("PIdRefeicao"), id);
    qyItensPedido->open();
    PainelLogo->hide();
    PainelRefeicao->show();
}
