#pragma once

#include "conta/CalculoConta.h"
#include "conta/OperacoesConta.h"
#include "Money.h"
#include "Sql.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

// The receipt of a restaurant account (table, order, self-service): raw text with ESC/P codes
// for config.impressoraRestaurante, or, without that printer, the report layout of a table or an
// order (a self-service then gets none).
namespace ReciboRestaurante {

struct Item {
    QString descricao;
    Money unitario;
    qint64 quantidadeMilesimos = 0;  // the quantity in thousandths, as the line keeps it
    Money total;
};

struct Movimento {
    QDateTime dataHora;
    QString forma;
    Money valor;
};

struct Cliente {
    QString nome, endereco, telefone1, telefone2;
};

struct Recibo {
    OperacoesConta::Conta conta;
    QString topo[3];
    QString rodape[3];
    QDateTime impressao;             // the server's time
    QString prestador;               // orders
    std::optional<Cliente> cliente;  // orders with a client
    QList<Item> itens;
    QList<Movimento> pagamentos;
    QList<Movimento> adiantamentos;
    CalculoConta::Totais totais;
    QString impressora;              // config.impressoraRestaurante
};

// Reads what the receipt prints: the settings' header and footer and printer, the account's
// lines, payments and advances, an order's client and provider; the totals are the window's.
std::optional<Recibo> Le(const OperacoesConta::Conta &conta, const CalculoConta::Totais &totais, DatabaseError *erro = nullptr);

// The raw-text receipt's bytes.
QByteArray Texto(const Recibo &r);

// Prints the receipt: the raw text to the restaurant's printer, or the report preview. False
// (after the error box) when the printer refused it; nothing else changes, so it can be
// printed again.
bool Gera(const Recibo &r, QWidget *pai = nullptr);

// The three receipts as the closing window asks for them.
bool GeraReciboMesa(const Recibo &r, QWidget *pai = nullptr);
bool GeraReciboPedido(const Recibo &r, QWidget *pai = nullptr);
bool GeraReciboSelfService(const Recibo &r, QWidget *pai = nullptr);

// "0012,50": at least four whole digits, the comma, two decimals.
QString ZerosValor(Money valor);
// "002,50": the quantity rounded to hundredths, at least three whole digits.
QString ZerosQuantidade(qint64 milesimos);

} // namespace ReciboRestaurante
