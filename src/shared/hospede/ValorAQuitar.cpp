/*
 * Asks for the amount to pay: a zero or negative balance only shows a message, otherwise
 * TfmValorPago starts at the balance and its Valor is returned.
 */
#include "hospede/ValorAQuitar.h"

#include "Messages.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmValorPago.h"

std::optional<Money> PerguntaValorAQuitar(QWidget *pai, Money saldo)
{
    if (saldo <= Money()) {
        Messages::information(QStringLiteral("Hospedagem Ja Quitada"));
        return std::nullopt;
    }
    TfmValorPago valorPago(pai);
    valorPago.edVlPago->setValor(saldo);
    if (valorPago.exec() != QDialog::Accepted || valorPago.Valor <= Money())
        return std::nullopt;
    return valorPago.Valor;
}
