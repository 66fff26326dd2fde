#pragma once

#include "Money.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The receipt of a stay whose account the check-out window has just closed: what is read from
// the closed stay, what the window hands over, and the amounts and label texts every layout of
// the receipt prints. Nothing here writes to the database.

// The check-out window's figures after the closing that the stay's own columns do not keep.
struct FigurasCheckout {
    Money consumo;              // EdConsumo: consumption, restaurant surcharge and waiter commission included
    Money adiantamento;         // EdAdiantamento: the stay's advances
    Money taxaReal;             // EdTaxaReal (ValorAcrescimo): every surcharge in money
    Money acrescimoGeral;       // the general surcharge on every credit, part of taxaReal
    Money totalCreditos;        // TotalCreditos
    Money totalGeral;           // TotalGeral: the amount due
    Percentual comissaoGarcon;  // ComissaoGarcon: the waiter rate in %, 0 when the stay has no restaurant rows
    Percentual percRestaurante; // the restaurant surcharge rate the window charged, 0 when off
    Money restaurante;          // the restaurant surcharge inside consumo, as the window charged it
    Money comissao;             // the waiter commission inside consumo, as the window charged it
};

// One consumption row as the receipts print it.
struct LinhaRecibo {
    QString tipo;
    QString descricao;
    QVariant quantidade;  // DECIMAL as text
    Money unitario;
    Money total;
    QDateTime data;
};

// The settings the receipt prints (re-read from config for each receipt).
struct ConfigRecibo {
    QString topo[3];
    QString rodape[3];
    QString descricaoQuarto;  // the house's word for a room
    bool porcentagem = false; // the restaurant surcharge is on
    int valorPorcentagem = 0; // its whole percentage
};

// What the closing stored beyond the lodging columns; empty on stays closed before the
// suite kept it.
struct FechamentoGravado {
    Percentual taxaGeral;                     // the general surcharge % on every credit
    std::optional<Percentual> percRestaurante;
    std::optional<Percentual> comissaoGarcon;
    std::optional<Money> totalGeral;          // the amount due
};

struct ReciboFechado {
    // The closed stay, its room and its guest.
    int cntHospedagem = 0;
    QVariant reciboNumero;
    QString nome;
    QString quarto;
    QString endereco, empresa, cnpj, ie, documento;
    QDateTime entrada, saida;
    Money vlDiaria;           // EdPrecoDiaria: the stay's rate
    int diarias = 0;          // EdQuantDiaria: days charged in the current room
    bool transferencia = false;
    Money vlTransferencia;    // EdPrecoDiariaAntiga: the previous room's rate after a transfer
    int diasTransferencia = 0;// EdQuantDiariaAntiga
    Money vlAltera;           // the periods closed by changes of rate
    int diasAltera = 0;
    bool temAlteradas() const { return diasAltera > 0 || vlAltera != Money(); }
    QVariant taxaHospedagem;  // EdTaxa: the lodging surcharge % the closing applied
    Money vlDesconto;         // discounts in money, advances excluded
    QString obsDesconto;      // EdObs
    // Every consumption row of the stay, by kind and then date (as the front desk lists them).
    QVector<LinhaRecibo> consumo;

    FechamentoGravado gravado;
    FigurasCheckout figuras;
    ConfigRecibo config;
    // A note the reprint adds when the stored amounts cannot tell the whole closing.
    QString aviso;

    // Restaurant surcharge and waiter commission over the "RESTAURANTE" rows: the amounts charged.
    Money restaurante() const;
    Money comissao() const;
    // Lodging: rate × days, plus the periods closed by changes of rate, plus the previous room's
    // rate × days after a transfer.
    Money diariasValor() const;
    // The discount lines print when the closing took anything off the credits: a discount or
    // an advance. Each prints its own amount, the advance on its line and never in the discount.
    bool temDescontoOuAdiantamento() const { return vlDesconto != Money() || figuras.adiantamento != Money(); }
    // A stay closed before the restaurant rates were kept prints its amounts without them.
    bool taxasRestauranteGravadas = true;
    // "RESTAURANTE (10%)....:" and "COMISSÃO (10%).......:" out of the caption of a layout,
    // its width kept; the caption as it is when the rates are not known.
    QString legendaRestaurante(const QString &legendaDoLayout) const;
    QString legendaComissao(const QString &legendaDoLayout) const;
    // The lodging surcharge % as the window showed it ("0" when none).
    QString textoTaxa() const;
    Percentual taxa() const;
    // A stay charged the general surcharge prints it on a line of its own with its rate, and
    // the service charge line keeps the lodging surcharge alone; any other stay prints one line.
    bool temAcrescimoGeral() const { return figuras.acrescimoGeral != Money(); }
    Money acrescimoHospedagem() const { return figuras.taxaReal - figuras.acrescimoGeral; }
    QString textoTaxaGeral() const;
    // "TAXA DE SERVIÇO (10%).:" with a lodging surcharge above 0, else the plain line.
    QString rotuloTaxaServico() const;
    // "ACRÉSCIMO GERAL (5%)..:"
    QString rotuloAcrescimoGeral() const;
    // The receipt's last line: the amount due, or, when the advances exceed the bill, the change
    // given back; a positive amount either way, under the layout's own caption with "TOTAL"
    // turned into "TROCO" (same width, so every layout keeps its columns).
    bool devolveTroco() const { return figuras.totalGeral < Money(); }
    Money valorTotal() const { return devolveTroco() ? -figuras.totalGeral : figuras.totalGeral; }
    QString legendaTotal(QString legendaDoLayout) const;
};

// The texts of receipt layout "0"'s labels, which the hotel's text printer copies too.
struct RotulosRecibo {
    QString QRLabelDiaria, QRLabelValor;
    // The periods closed by changes of rate, which the lodging amount holds beside rate × days:
    // "Alteradas:" and "3 (R$ 990,00)"; empty when the stay has none.
    QString lbAlteradas, QRLabelAlteradas;
    QString lbDesconto, qrDesconto, lbObs;
    QString lbSubTotal, qrTotalConsumo, qrRestaurante, qrAdiantamento, qrTotal, qrTotalDiarias, qrComissao;
    QString lbTaxaAcresc, qrTaxaAcresc;
    // Empty unless the stay was charged the general surcharge.
    QString lbAcrescimoGeral, qrAcrescimoGeral;
};

namespace ReciboHospedagem {

// "R$ 0,00": the money pattern of the receipts (two decimals, comma, no grouping).
QString reais(Money valor);

// "TAXA DE SERVIÇO (10%)....." : the caption with its rate, filled with dots to largura.
QString legendaComTaxa(const QString &legenda, const QString &taxa, int largura);

// The settings row as the receipt reads it; nullopt, after the conversion error box, when the
// restaurant surcharge is on and its percentage is not a whole number.
std::optional<ConfigRecibo> configRecibo();

// The closed stay with its rows; nullopt with erro (in the user's words) when the stay does not
// exist, is not closed, or the database fails.
std::optional<ReciboFechado> le(QSqlDatabase db, int cntHospedagem, const FigurasCheckout &figuras,
                                const ConfigRecibo &config, QString *erro = nullptr);

RotulosRecibo rotulosModelo0(const ReciboFechado &recibo);

// The check-out window's figures rebuilt from what the closing stored: the consumption rows
// with the restaurant rates charged then, the advances and the amount due. A stay closed
// before the rates and the amount due were kept is rebuilt from its stored rates, discount
// and rows, without restaurant surcharge or commission (avisoSemTaxasRestaurante tells
// when that leaves something out). Never today's settings.
FigurasCheckout figurasGravadas(const ReciboFechado &recibo, Money adiantamentos);
inline const QString avisoSemTaxasRestaurante =
    QStringLiteral("Sem taxa do restaurante e comissão: não gravadas.");

// The closed stay with the figures its closing stored, for a receipt printed again later.
std::optional<ReciboFechado> leGravado(QSqlDatabase db, int cntHospedagem, const ConfigRecibo &config,
                                       QString *erro = nullptr);

} // namespace ReciboHospedagem
