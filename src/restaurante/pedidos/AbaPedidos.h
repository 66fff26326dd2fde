#pragma once

#include "Money.h"
#include "consumo/LancamentoRestaurante.h"

#include <QWidget>

class DataSet;
class EntradaConsumo;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

// The "Pedidos" tab: the open delivery and counter orders (not finished, not cancelled) as a
// grid and as icons by state, and the panel of the order chosen: its lines, totals with the
// delivery fee, client and delivery person, kitchen slips, closing and cancelling. The polls
// re-read the icons (10 s) and the grid (20 s, keeping the user's order by its id). A state is
// changed only from the one the grid shows: a change made meanwhile at another workstation is
// reported and shown, never overwritten.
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
    // The order goes from the state the grid shows to letra ("A", "P", "E"); the icons and the
    // grid are read again either way.
    void MudaEstadoPedido(int idPedido, const QString &letra);
    // The state letter the grid shows for the order (empty when it is not in the grid).
    QString estadoMostrado(int idPedido) const;

    // The icon's tooltip: order, time, client, provider, waiter, one per line.
    static QString MontaDicaPedido(int idPedido, const QDateTime &data, const QString &cliente, const QString &prestador,
                                   const QString &garcon);

    // The panel's and the menu's actions on the current order.
    void NovoPedido();
    void lancaItem(const LancamentoRestaurante::Item &item);
    void CancelarItemClick();
    void BotClienteClick();
    void BotPrestadorClick();
    void removeCliente();
    void removePrestador();
    void BotImprimirClick();
    void BotFecharClick();
    void BotCancelarClick();
    void abreClientes();
    void abrePrestadores();

    // Shows the panel (entry fields cleared) / hides it behind the logo.
    void AbrePedidoTela();
    void FechaPedidoTela();

    DataSet *PesquisaPedido;   // open orders with consumption, delivery fee, total, client, provider
    DataSet *RefreshPedidos;   // open orders for the icons, with the tooltip's names
    DataSet *qyItensPedido;    // the lines of one order (:PIdRefeicao)

    QWidget *PainelRefeicao;   // the order's panel
    QWidget *PainelLogo;       // "Selecione Um Pedido"
    QLabel *Label19;           // "Pedido Nº ..."
    QLabel *Label20;           // the logo panel's caption
    QTableView *DBGrid3;       // the order's lines
    QLabel *LbConsPedido, *LbTxEntregaPedido, *LbTotalPedido;
    EntradaConsumo *Consumo;   // the group "CONSUMO"
    QLineEdit *EdCliente, *EdPrestador;
    QPushButton *BotCliente, *BotPrestador;
    QPushButton *BotImprimir;  // "Imprimir Itens"
    QPushButton *BotFechar;    // "Fechar"
    QPushButton *BotCancelar;  // "Cancelar"
    QTableView *GridPedidos;
    QListWidget *ListPedidos;
    QTabWidget *PageControl3;
    QVBoxLayout *corpoPainel;

    // pmPedidos: "Novo", "Cadastro De Clientes", "Cadastro De Prestadores", "Status" ("Aberto",
    // "Pronto", "Entregando"), "Fechar", "Cancelar"; PopCancelaItemPedido: "Cancelar Item".
    QMenu *pmPedidos;
    QAction *acNovo, *acClientes, *acPrestadores, *acAberto, *acPronto, *acEntregando, *acFechar, *acCancelar;
    QAction *acCancelarItem;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool leTaxaEntrega();
    void pedidoAtualMudou();
    void iconeEscolhido();
    void escreveTotais();
    LancamentoRestaurante::Conta conta() const { return {LancamentoRestaurante::TipoConta::Pedido, m_idPedido}; }
    QString rotulo() const;

    int m_idPedido = 0;  // the order the panel shows
    QStringList m_iconesMostrados;  // per icon of ListPedidos: its caption, state and tip
};
