#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVector>

// The arithmetic of a check-out, apart from the window and the database: the days charged,
// the consumption with the restaurant's surcharge and the waiter's commission, and the totals.
namespace CalculoCheckout {

// Days charged for a stay: the count starts at the daily-rate hour of the check-in day (of the
// day before when the guest arrived earlier) and ends at that hour of the check-out day (of the
// next day once the tolerance after it has passed); never less than 1. Whole-day arithmetic.
int QuantidadeDiarias(const QDateTime &entrada, const QDateTime &saida, const QTime &fechamento, const QTime &tolerancia);

// A "hh:mm" setting as a time of day; invalid when the text is not one.
QTime HoraDoTexto(const QString &texto);

struct LinhaConsumo {
    QString tipo;
    Money total;
};

// The consumption charged: every row's total, and on the rows of kind exactly "RESTAURANTE"
// also the restaurant's surcharge (percRestaurante %) and the waiter's commission (%).
Money ValorConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, double comissaoGarcon);

// What the operator and the settings give the totals.
struct Entrada {
    Money precoDiaria;
    int quantDiaria = 0;
    Money precoDiariaAntiga;     // previous room after a transfer
    int quantDiariaAntiga = 0;
    Money consumo;               // ValorConsumo
    double taxaHospedagem = 0;   // lodging surcharge %
    double txAcrescimo = 0;      // general surcharge % on every credit
    bool descontoAntes = false;  // discounts taken before the lodging surcharge
    double descontoConsumoP = 0;
    Money descontoConsumoR;
    double descontoHospedagemP = 0;
    Money descontoHospedagemR;
    Money adiantamento;
    Money valor1, valor2;
};

struct Totais {
    Money valorHospedagem;          // current room with its surcharge
    Money valorHospedagemAnterior;  // previous room with its surcharge
    Money valorAcrescimo;           // every surcharge in money
    Money totalCreditos;
    Money descontos;                // the discounts in money, advances excluded
    Money totalDescontos;           // discounts plus advances
    Money totalPagamentos;
    Money totalGeral;               // credits minus discounts and advances: negative when the advances exceed the bill
    // Payments minus what is due: above zero the change to give back, below zero what is missing.
    Money saldo() const { return totalPagamentos - totalGeral; }
};

Totais CalculaTotalizadores(const Entrada &e);

// "Troco R$ 50,00", "Faltam R$ 20,00" or "Liquidado".
QString TextoSaldo(const Totais &t);
// "R$ 1234,50": no grouping, two decimals, the comma.
QString FormataReais(Money valor);

// The kinds of payment forms, read from the start of the form's description.
enum class TipoForma { Cartao, Cheque, Dinheiro, Outra };
TipoForma TipoDaForma(const QString &descricao);

// Upper or lower case of the letters A to Z only (accented letters stay as they are).
QString MaiusculasAZ(const QString &texto);
QString MinusculasAZ(const QString &texto);

} // namespace CalculoCheckout
