#pragma once

#include "checkout/CalculoCheckout.h"
#include "checkout/FechamentoConta.h"
#include "Sql.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// What the check-out reads when it opens: the settings, the stay with its room and guest, the
// stay's own postings and advances, the loyalty rule and the user's right to give discounts.
// Only the stay's rows are read (by its key), however long the hotel's history.
namespace LeituraCheckout {

struct Dados {
    // Settings, as stored.
    QString fechamento, tolerancia, descontoAntes, porcentagem, valorPorcentagem;
    Percentual comissaoGarcon;
    int percentualAcrescimo = 0;
    Percentual txAcrescimo;
    // The stay.
    QString status;
    QDateTime entrada;
    FechamentoConta::EstadaLida estada;  // room, rate, transfer and closed periods
    int idHospede = 0, reciboNumero = 0;
    QString quarto;
    bool vip = false;
    int descontoConsumoHospede = 0, descontoHospedagemHospede = 0;
    // Its rows.
    QVector<CalculoCheckout::LinhaConsumo> consumo;
    FechamentoConta::Conferencia lido;
    // The loyalty rule for the guest's stays within the VIP window (0 when none or not VIP).
    Percentual percDescontoHospedagem, percDescontoConsumo;
    QString direitoDesconto;  // the user's right "desconto" as stored
};

// nullopt with erro on a database error; a stay that does not exist has an empty status.
std::optional<Dados> Le(int cntHospedagem, const QDateTime &agora, int diasVip, DatabaseError *erro = nullptr);

} // namespace LeituraCheckout
