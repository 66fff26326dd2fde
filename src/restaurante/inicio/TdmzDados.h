#pragma once

#include "inicio/ModuloDados.h"

#include <QDateTime>

// The restaurant's data module: the shared data module plus the restaurant's audit texts, the
// state of the run (the current table, order and self-service the main window shows) and the
// named queries its windows share. One instance (dmzDados) lives for the whole run; every
// query carries the two database-error handlers.
class TdmzDados : public ModuloDados {
    Q_OBJECT
public:
    explicit TdmzDados(QObject *parent = nullptr);

    QString textoAnormalidade(int codigo, const QString &texto) const override;
    bool leConfiguracao() override;

    // --- what the main window shows now -----------------------------------------------------
    // Windows that act on a table, order or self-service take its id when they open: a poll
    // that moves these while a dialog is open changes nothing under the dialog.
    QString MesaAtual;
    int IdMesaAtual = 0;
    int IdPedidoAtual = 0;
    int IdSelfServiceAtual = 0;

    // --- scratch queries without a fixed statement -----------------------------------------
    DataSet *qySQL;
    DataSet *qyExecSQL;

    // --- queries with a fixed statement -----------------------------------------------------
    DataSet *qyMesa;              // every table with its derived state (vw_pesquisa_mesa)
    DataSet *qyCaixa;             // the current login's cash rows (:plogin)
    DataSet *qyRefeicao;
    DataSet *qyClientePedidos;
    DataSet *qyPrestadores;
    DataSet *qyGarcon;
    DataSet *qyCartao;
    DataSet *qyFormaPagamento;
    DataSet *qyPesquisaPedido;    // client, provider and waiter names of one order (:PIdRefeicao)
    DataSet *qySangria;
    DataSet *qyAdiantamento;
    DataSet *qyPagRefeicao;
    DataSet *QyRegMesa;
    DataSet *qySelfService;

private:
    DataSet *consulta(const QString &sql);
};

extern TdmzDados *dmzDados;
