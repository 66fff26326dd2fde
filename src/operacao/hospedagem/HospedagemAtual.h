#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One stay as the stay actions (cancel, change, room transfer) read it, with its room and
// guest. Read again with the row locked inside each action's transaction, because another
// workstation may have closed or moved it since the list showed it.
struct HospedagemAtual {
    int cntHospedagem = 0;
    int idQuarto = 0;
    QString nomeQuarto;
    int idPrecoSimples = 0;
    int idHospede = 0;
    QString nomeHospede;
    QString status;
    QDateTime entrada;
    QDateTime saida;
    QDateTime prevSaida;
    Money vlDiaria;
    int acompanhantes = 0;
    Money vlAltera;
    int diasAltera = 0;
    std::optional<Money> vlTransferencia;  // none: the stay was never moved
    int diasTransferencia = 0;
    QString observacao;

    bool aberta() const { return status == QLatin1String("A") && saida.isNull(); }
    // Days already billed at earlier rates (changes of rate and transfers).
    int diasJaCobrados() const { return diasAltera + diasTransferencia; }

    // nullopt when the stay is gone or the database refused: shown in a box, or handed back in
    // erro when one is given (inside a transaction, whose caller rolls back and tells it).
    // trava: SELECT ... FOR UPDATE, inside the caller's transaction.
    static std::optional<HospedagemAtual> le(int cntHospedagem, bool trava = false, DatabaseError *erro = nullptr);
};

// What a change of rate or a room transfer keeps of the period that just ended: its days at
// the rate in force. The first transfer keeps them in vltransferencia/diastransferencia; every
// other period is added to vlaltera/diasaltera, so each day is billed once at its own rate.
struct PeriodoEncerrado {
    int dias = 0;
    Money valor;
    bool naTransferencia = false;  // kept in vltransferencia/diastransferencia
    Money vlAltera;
    int diasAltera = 0;
    std::optional<Money> vlTransferencia;
    int diasTransferencia = 0;
};
PeriodoEncerrado EncerraPeriodo(const HospedagemAtual &hospedagem, int diasDecorridos, Money diariaDoPeriodo, bool transferencia);
