#pragma once

#include "LetrasAZ.h"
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

// The consumption charged: every row's total, plus the restaurant's surcharge (percRestaurante %)
// and the waiter's commission, each taken once, to the centavo, on the sum of the rows of kind
// exactly "RESTAURANTE" (as the receipt prints them).
struct Consumo {
    Money linhas;        // every row's total
    Money restaurante;   // the restaurant's surcharge
    Money comissao;      // the waiter's commission
    Money total() const { return linhas + restaurante + comissao; }
};
Consumo CalculaConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, Percentual comissaoGarcon);
Money ValorConsumo(const QVector<LinhaConsumo> &linhas, int percRestaurante, Percentual comissaoGarcon);

// Lodging of the periods a stay's changes of rate already closed (vlaltera over diasaltera) and
// of the days still to charge at the current rate: each day is billed once at its own rate.
struct Diarias {
    int diasAtuais = 0;     // days at the current rate
    Money valorAlterado;    // the closed periods' amount
    int diasAlterados = 0;
};
Diarias DivideDiarias(int quantDias, int diasTransferencia, int diasAltera, Money vlAltera);

// What the operator and the settings give the totals.
struct Entrada {
    Money precoDiaria;
    int quantDiaria = 0;
    Money valorAlterado;         // periods closed by changes of rate, billed at their own rates
    Money precoDiariaAntiga;     // previous room after a transfer
    int quantDiariaAntiga = 0;
    Money consumo;               // ValorConsumo
    Percentual taxaHospedagem;   // lodging surcharge %
    Percentual txAcrescimo;      // general surcharge % on every credit
    bool descontoAntes = false;  // discounts taken before the lodging surcharge
    Percentual descontoConsumoP;
    Money descontoConsumoR;
    Percentual descontoHospedagemP;
    Money descontoHospedagemR;
    Money adiantamento;
    Money valor1, valor2;
};

// Every amount in centavos, each part rounded once; every total is the sum of the parts it shows:
// totalCreditos = the lodging without surcharges + the previous room's + consumo + valorAcrescimo.
struct Totais {
    Money valorHospedagem;          // current room (closed periods included) with its surcharge
    Money valorHospedagemAnterior;  // previous room with its surcharge
    Money acrescimoHospedagem;      // the lodging surcharge of both rooms, at taxaHospedagem %
    Money acrescimoGeral;           // the general surcharge on every credit, at txAcrescimo %
    Money valorAcrescimo;           // every surcharge in money: acrescimoHospedagem + acrescimoGeral
    Money totalCreditos;
    Money descontos;                // the discounts in money, advances excluded
    Money descontoConsumoPercentual;     // what the consumption's % takes off, part of descontos
    Money descontoHospedagemPercentual;  // what the lodging's % takes off, part of descontos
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

// The kinds of payment forms, read from the start of the form's description; "CONVENIO" is the
// form of a stay a company pays afterwards.
enum class TipoForma { Cartao, Cheque, Dinheiro, Convenio, Outra };
TipoForma TipoDaForma(const QString &descricao);

// Upper or lower case of the letters A to Z only (accented letters stay as they are).
using LetrasAZ::MaiusculasAZ;
using LetrasAZ::MinusculasAZ;

} // namespace CalculoCheckout
