#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

// The values of a stay that the front desk's values dialog collects.
struct ValoresHospedagem {
    Money diaria;
    Money adiantamento;
    int idFormaPagamento = 0;  // payment form of the advance (formapagamento.idformapag)
    int acompanhantes = 1;
    QDate prevSaida;
    QString observacao;
};

// How the dialog is set up for each caller.
enum class ModoValores {
    CheckIn,    // rate, advance (fixed when the reservation brought one), guests, departure (fixed), notes
    Alteracao,  // rate, guests, departure, notes; no advance
    SoDiaria,   // the rate alone
};

struct PedidoValores {
    ModoValores modo = ModoValores::CheckIn;
    QString nomeQuarto;
    int idQuarto = 0;
    ValoresHospedagem inicial;
    bool adiantamentoFixo = false;       // check-in of a reservation that brought an advance
    QString descricaoFormaPagamento;     // its payment form
};

// Shows the front desk's values dialog (TfmPrecDir) set up for the mode and gives what was
// confirmed; nullopt when the operator closed it.
namespace DialogoValores {
std::optional<ValoresHospedagem> pergunta(QWidget *pai, const PedidoValores &pedido);
} // namespace DialogoValores
