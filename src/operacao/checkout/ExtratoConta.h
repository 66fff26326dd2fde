#pragma once

#include "Money.h"
#include "impressao/ReciboHospedagem.h"
#include "Sql.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class TFFechaConta;
class QWidget;

// The account statement of a stay still open at the check-out: the guest, every figure of the
// check-out window as it stands, and the consumption lines. Previewed as a report, or sent as
// control text to the hotel's text printer (config.ImpressoraHotel) when one is set.
namespace ExtratoConta {

struct Hospede {
    QString nome, endereco, empresa, cnpj, ie;
    QDateTime entrada, prevSaida;
    QString nomeQuarto;
};

// The check-out window's figures as the statement prints them ("R$ 0,00" for amounts). Every
// total is the sum of the parts printed beside it: the periods closed by changes of rate are
// printed when the stay has them; the consumption is its lines plus the restaurant's surcharge
// and the waiter's commission, each with its rate; the surcharges are the lodging's and the
// general one, each with its rate; a discount in % is printed with what it takes off
// ("10 (R$ 5,98)").
struct Figuras {
    QString vlDiaria, quantDiarias, diariaAnterior, quantDiariasAnterior;
    bool temAlteradas = false;
    QString diariasAlteradas, quantDiariasAlteradas;
    QString itensConsumo, txRestaurante, vlRestaurante, txGarcon, vlGarcon, consumo;
    QString txAcrescimo, vlAcrescimoHospedagem, txAcrescimoGeral, vlAcrescimoGeral, vlAcrescimo;
    QString consumoP, consumoR, hospedagemP, hospedagemR, adiantamento;
    QString forma1, valor1, forma2, valor2;
    QString creditos, descontos, pagamentos, geral;
};

struct LinhaConsumo {
    QDateTime data;
    QString descricao;
    Money unitario;
    QVariant quantidade;
    Money total;
    QString pontoDeVenda;
};

std::optional<Hospede> LeHospede(int cntHospedagem, DatabaseError *erro = nullptr);
// By date then kind, or by kind then date.
std::optional<QVector<LinhaConsumo>> LeConsumo(int cntHospedagem, bool porData, DatabaseError *erro = nullptr);
Figuras FigurasDaJanela(const TFFechaConta &janela);

// The control text: header lines, title, the guest, credits, discounts, payments, totals, the
// consumption (with its point of sale when imprimePV) and the footer lines.
QByteArray controle(const Hospede &hospede, const Figuras &figuras, const QVector<LinhaConsumo> &consumo, bool imprimePV,
                    const ConfigRecibo &config);

// "&Extrato": asks the order, then previews the report or prints the control text.
void BtExtratoClick(const TFFechaConta &janela, QWidget *pai);

} // namespace ExtratoConta
