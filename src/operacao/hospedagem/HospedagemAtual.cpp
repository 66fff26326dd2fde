/*
 * Loads one stay with its room and guest names, and works out what closing a billing period adds.
 * le fills a HospedagemAtual from one joined select, optionally locking the row. EncerraPeriodo
 * takes the stay's already-counted days and a rate. It returns the new altera or transfer totals
 * without writing anything; callers such as the rate change write them.
 */
#include "hospedagem/HospedagemAtual.h"

#include "inicio/ModuloDados.h"
#include "Sql.h"

#include <algorithm>

std::optional<HospedagemAtual> HospedagemAtual::le(int cntHospedagem, bool trava, DatabaseError *erro)
{
    // The inner joins mean a stay whose room or guest row is missing reads as no stay. trava
    // appends "for update", which locks the row for the rest of the caller's transaction.
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select h.cnthospedagem, h.idquarto, q.nome, q.idprecosimples, h.idhospede, d.nome, h.status, "
                              "h.entrada, h.saida, h.prevsaida, h.vldiaria, h.acompanhantes, h.vlaltera, h.diasaltera, "
                              "h.vltransferencia, h.diastransferencia, h.observacao from hospedagem h "
                              "inner join quarto q on q.idquarto = h.idquarto inner join hospede d on d.idhospede = h.idhospede "
                              "where h.cnthospedagem = :pcnthospedagem")
                   + (trava ? QStringLiteral(" for update") : QString()));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    // With erro given, the failure goes back to the caller. Without it, execOrReport reports the
    // failure. Either way the result is nullopt, the same as no row, so callers that need the
    // difference pass erro.
    if (erro ? !q.exec() : !q.execOrReport()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    HospedagemAtual h;
    h.cntHospedagem = q.value(0).toInt();
    h.idQuarto = q.value(1).toInt();
    h.nomeQuarto = q.value(2).toString();
    h.idPrecoSimples = q.value(3).toInt();
    h.idHospede = q.value(4).toInt();
    h.nomeHospede = q.value(5).toString();
    h.status = q.value(6).toString();
    h.entrada = q.value(7).toDateTime();
    h.saida = q.value(8).toDateTime();
    h.prevSaida = q.value(9).toDateTime();
    h.vlDiaria = Money::fromVariant(q.value(10));
    h.acompanhantes = q.value(11).toInt();
    h.vlAltera = Money::fromVariant(q.value(12));
    h.diasAltera = q.value(13).toInt();
    // A null column leaves vlTransferencia empty, which EncerraPeriodo reads as no transfer billed
    // yet.
    if (!q.value(14).isNull())
        h.vlTransferencia = Money::fromVariant(q.value(14));
    h.diasTransferencia = q.value(15).toInt();
    h.observacao = q.value(16).toString();
    return h;
}

PeriodoEncerrado EncerraPeriodo(const HospedagemAtual &h, int diasDecorridos, Money diariaDoPeriodo, bool transferencia)
{
    PeriodoEncerrado p;
    // Days already counted by diasJaCobrados are not billed again, and a negative difference
    // becomes 0.
    p.dias = std::max(0, diasDecorridos - h.diasJaCobrados());
    // Computed in cents: 3 days at 120.50 give 36150 cents, which is 361.50.
    p.valor = Money::fromCents(diariaDoPeriodo.cents() * p.dias);
    p.vlAltera = h.vlAltera;
    p.diasAltera = h.diasAltera;
    p.vlTransferencia = h.vlTransferencia;
    p.diasTransferencia = h.diasTransferencia;
    // Only the first transfer fills the transfer fields. A later transfer, or any rate change,
    // adds to the altera totals instead: for example, vlAltera 200.00 plus 361.50 gives 561.50.
    if (transferencia && !h.vlTransferencia) {
        p.naTransferencia = true;
        p.vlTransferencia = diariaDoPeriodo;
        p.diasTransferencia = p.dias;
    } else {
        p.vlAltera += p.valor;
        p.diasAltera += p.dias;
    }
    return p;
}
