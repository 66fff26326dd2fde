#pragma once

#include <QWidget>

class DataSet;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QTableView;
class QVBoxLayout;

// The "Pedidos" tab: the open delivery and counter orders (not finished, not cancelled) as a
// grid and as icons by state, and the panel of the order chosen. The polls re-read the icons
// (10 s) and the grid (20 s, keeping the user's order by its id).
class AbaPedidos : public QWidget {
    Q_OBJECT
public:
    explicit AbaPedidos(QWidget *parent = nullptr);

    void inicia();

    // The 10-second poll: the icon list rebuilt from the open orders.
    void TmPedidosTimer();
    // The 20-second poll: the grid read again on the user's order.
    void TimerPedidoTimer();
    // Re-reads the grid and puts it on that order.
    void AtualizaPedido(int idPedido);

    DataSet *PesquisaPedido;   // open orders with consumption, delivery fee, total, client, provider
    DataSet *RefreshPedidos;   // open orders for the icons
    DataSet *qyItensPedido;    // the lines of one order (:PIdRefeicao)

    QWidget *PainelRefeicao;   // the order's panel
    QWidget *PainelLogo;       // "Selecione Um Pedido"
    QLabel *Label19;           // "Pedido Nº ..."
    QTableView *DBGrid3;       // the order's lines
    QTableView *GridPedidos;
    QListWidget *ListPedidos;
    QTabWidget *PageControl3;
    QVBoxLayout *corpoPainel;

    // pmPedidos: "Novo", "Cadastro De Clientes", "Cadastro De Prestadores", "Status" ("Aberto",
    // "Pronto", "Entregando"), "Fechar", "Cancelar"; PopCancelaItemPedido: "Cancelar Item".
    QMenu *pmPedidos;
    QAction *acNovo, *acClientes, *acPrestadores, *acAberto, *acPronto, *acEntregando, *acFechar, *acCancelar;
    QAction *acCancelarItem;

private:
    void pedidoAtualMudou();
    void iconeEscolhido();
};
