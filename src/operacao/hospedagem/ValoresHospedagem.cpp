/*
 * Shows one shared values dialog set up three ways and turns what the operator confirmed into a
 * ValoresHospedagem. The result starts as a copy of the caller's initial values, so whatever the
 * mode hides or fixes comes back unchanged. Check-in locks the departure and, when the advance is
 * fixed, also the advance, its payment form and the button beside it. A change hides the advance
 * fields; rate-only hides the whole values panel.
 */
#include "hospedagem/ValoresHospedagem.h"

#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace DialogoValores {

std::optional<ValoresHospedagem> pergunta(QWidget *pai, const PedidoValores &pedido)
{
    TfmPrecDir dialogo(pai);
    const ValoresHospedagem &inicial = pedido.inicial;
    dialogo.modoValores(inicial.diaria);
    dialogo.edit2->setText(QString::number(inicial.acompanhantes));
    dialogo.edPrevSaida->setText(inicial.prevSaida.toString(QStringLiteral("dd/MM/yyyy")));
    dialogo.edObs->setPlainText(inicial.observacao);
    switch (pedido.modo) {
    case ModoValores::CheckIn:
        dialogo.edentrada->setValor(inicial.adiantamento);
        dialogo.edentrada->setEnabled(!pedido.adiantamentoFixo);
        if (pedido.adiantamentoFixo) {
            dialogo.escolheFormaPagamento(inicial.idFormaPagamento, pedido.descricaoFormaPagamento);
            dialogo.BitBtn3->setEnabled(false);
        }
        // The departure is the reservation's: fixed, so the dialog's reservation warning stays off.
        dialogo.edPrevSaida->setEnabled(false);
        dialogo.lbQuarto->setText(pedido.nomeQuarto);
        break;
    case ModoValores::Alteracao:
        for (QWidget *w : std::initializer_list<QWidget *>{dialogo.Label4, dialogo.Label5, dialogo.edentrada, dialogo.Label8,
                                                           dialogo.EdTipoPagamento, dialogo.BitBtn3})
            w->setVisible(false);
        break;
    case ModoValores::SoDiaria:
        dialogo.pnValores->setVisible(false);
        break;
    }
    dialogo.adjustSize();
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only the rate is read back in every mode.
    ValoresHospedagem v = inicial;
    v.diaria = dialogo.Valor;
    if (pedido.modo != ModoValores::SoDiaria) {
        v.acompanhantes = dialogo.hospedes();
        // An invalid date from the dialog keeps the initial departure.
        if (const QDate saida = dialogo.prevSaida(); saida.isValid())
            v.prevSaida = saida;
        v.observacao = dialogo.edObs->toPlainText();
    }
    if (pedido.modo == ModoValores::CheckIn && !pedido.adiantamentoFixo) {
        // An empty advance field becomes a default Money.
        v.adiantamento = dialogo.edentrada->valor().value_or(Money());
        v.idFormaPagamento = dialogo.IdFormaPagamento;
    }
    return v;
}

} // namespace DialogoValores
