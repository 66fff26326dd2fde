#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// What a walk-in writes, apart from its forms: the stay with everything that belongs to it,
// written in one transaction. Its proposed rate is the room's table rate (Rotinas::DiariaTabela).
namespace GravacaoWalkin {

struct Dados {
    int idQuarto = 0;
    QString nomeQuarto;
    int idHospede = 0;
    QString desconto;          // the guest's discount as text ("" counts as 0)
    int acompanhantes = 1;
    QDateTime prevSaida;
    Money diariaProposta;
    Money vlDiaria;
    QString observacao;
    Money adiantamento;
    int idFormaPagamento = 0;  // payment form of the advance
    std::optional<Money> abertura;  // the cash opening asked before, when the box looked closed
};

struct Resultado {
    int cntHospedagem = 0;
    int reciboNumero = 0;
};

// In one transaction, the room locked and checked again: no reservation or open stay in the way
// from today to the expected departure, the receipt number, the stay, audit codes 19 (rate
// changed) and 9, the advance with its cash entry (the box opened first when it was closed),
// the room "O" until the expected departure and its fixed fees as "TAXA" lines. Nothing is
// written when any step fails; erro says why (a text of ours when its code is empty).
std::optional<Resultado> Grava(const Dados &dados, DatabaseError *erro = nullptr);

} // namespace GravacaoWalkin
