#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The delivery clients: their data, and under "Historico" their orders with the lines of the
// order chosen. Opened for a new order (IdPedido not 0), "Lançar Cliente" gives the order the
// client shown and closes.
class TFmClientes : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmClientes(QWidget *parent = nullptr);

    int IdPedido = 0;  // the order the registry was opened for; 0 as a plain registry

    // Before showing: the "Lançar Cliente" button follows IdPedido.
    void defineIdPedido(int idPedido);
    void BtLancaClienteClick();

    DataSet *qyClientes;
    DataSet *qyHistorico;      // the client's orders (:pidcliente)
    DataSet *qyItensHistorico; // the lines of the order chosen there (:pidrefeicao)
    QTabWidget *PageControl1;
    QWidget *historico;  // the "Historico" page
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;  // Nome, Endereco, Telefone1, Telefone2
    QTableView *DBGrid1, *DBGrid2;
    QPushButton *BtLancaCliente;

private:
    void clienteMudou();
    void pedidoMudou();
};
