#pragma once

#include "Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

// What the chart monitor reads, one function per tab. A period is whole days (from the first
// day's midnight to the midnight after the last one), read through the indexes of its date
// columns; every filter value is bound. A function that the server refuses shows the error box
// and gives nothing, so the tab keeps what it showed.
namespace ConsultasMonitor {

struct Periodo {
    QDate ini;
    QDate fim;
};

// One bar or one slice: the category shown and its value.
struct Ponto {
    QString rotulo;
    double valor = 0;
};

struct EntradaSaida {
    int hora = 0;
    int entradas = 0;
    int saidas = 0;
};

struct SaldoDia {
    QDate data;
    Money movimento;  // the day's entries less its exits
    Money anterior;   // gathered in the period before the day
    Money atual;      // after the day
};

struct EstatisticasHospedagem {
    qint64 quartos = 0, pontosDeVenda = 0, hospedes = 0, hospedagens = 0, consumos = 0, sangrias = 0,
           reservas = 0, reservasCanceladas = 0, diasHospedados = 0, acompanhantes = 0;
    Money valorMedio, consumo, adiantamentos, descontos, valorSangrias, despesas;
};

struct EstatisticasRestaurante {
    qint64 pratos = 0, produtos = 0, mesas = 0, clientes = 0, garcons = 0, prestadores = 0, pedidos = 0,
           aberturasMesas = 0;
    Money vendasMesas, vendasPedidos, mediaMesa, mediaPedido, taxaEntrega, taxaGarcon, descontos;
    QString pratosVendidos, produtosVendidos;  // quantities, fractions kept ("12", "2,5")
};

// Filter lists: the text shown and the value passed on; the "all" row first.
struct Opcao {
    QString texto;
    QVariant valor;
};
QVector<Opcao> ClassesDeQuarto(QSqlDatabase db);  // "TODOS" = 0, then the price classes
QVector<Opcao> Logins(QSqlDatabase db);           // "TODOS" = "", then the logins (descending)
QVector<Opcao> GruposEstoque(QSqlDatabase db);    // "TODOS" = 0, then the stock groups by key
QVector<Opcao> TiposPrato(QSqlDatabase db);       // "TODOS" = "", then the dish types
QVector<Opcao> Mesas(QSqlDatabase db);            // "TODAS" = 0, then the restaurant tables

// Stays that began and ended within the period, per room (ordered by the room's name).
std::optional<QVector<Ponto>> HospedagensPorQuarto(QSqlDatabase db, const Periodo &p, int idPrecoSimples);
// Stays begun in the period per weekday, "DOMINGO" to "SABADO" (weekdays without stays left out).
std::optional<QVector<Ponto>> HospedagensPorDiaDaSemana(QSqlDatabase db, const Periodo &p, int idPrecoSimples);
// Check-ins and check-outs of the period per hour, the 24 hours.
std::optional<QVector<EntradaSaida>> EntradasSaidas(QSqlDatabase db, const Periodo &p, int idPrecoSimples);
// The period's cash flow per day of one login ("" for every login).
std::optional<QVector<SaldoDia>> FluxoCaixa(QSqlDatabase db, const Periodo &p, const QString &login);
// The best-selling products (restaurant lines of orders or table occupations of the period plus
// the front desk's postings), at most limite, of one stock group (0: all); products without a
// sale count 0 and fill the list when fewer were sold.
std::optional<QVector<Ponto>> VendaProdutos(QSqlDatabase db, const Periodo &p, int idGrupoEstoque, int limite);
// The same for dishes of one type ("" for every type).
std::optional<QVector<Ponto>> VendaPratos(QSqlDatabase db, const Periodo &p, const QString &tipo, int limite);
// Table occupations (of one table, 0: all) and orders opened in the period, per hour (24 rows).
std::optional<QVector<Ponto>> AberturaMesas(QSqlDatabase db, const Periodo &p, int idMesa);
std::optional<QVector<Ponto>> AberturaPedidos(QSqlDatabase db, const Periodo &p);

std::optional<EstatisticasHospedagem> LeEstatisticasHospedagem(QSqlDatabase db, const Periodo &p);
std::optional<EstatisticasRestaurante> LeEstatisticasRestaurante(QSqlDatabase db, const Periodo &p);

// A quantity as the panels show it: "12", "2,5".
QString TextoQuantidade(const QVariant &valor);

} // namespace ConsultasMonitor
