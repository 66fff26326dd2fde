/*
 * Writes a walk-in stay. Grava runs every step inside one Transaction::run: verify the room, draw
 * the receipt number, open the stay, write the advance with its cash entry, mark the room occupied
 * and post the room's fees. Each helper returns a DatabaseError, and the first valid one ends the
 * lambda. Refusals are built with Refusal::of from desk texts. The database and room description
 * come from ModuloDados::atual().
 */
#include "hospedagem/GravacaoWalkin.h"
#include "Refusal.h"

#include "Clock.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "consumo/LancamentoConsumo.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"

#include <QList>

namespace GravacaoWalkin {
namespace {
ModuloDados &modulo() { return *ModuloDados::atual(); }
QSqlDatabase banco() { return modulo().database(); }
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }
QString palavra() { return modulo().DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : modulo().DescricaoQuarto; }

// The reservation in the way, as the desk tells it.
DatabaseError reservadoNoPeriodo(int idReserva)
{
    DatabaseError erro;
    const std::optional<QString> texto = Rotinas::TextoReservadoNoPeriodo(idReserva, erro);
    return texto ? motivo(*texto) : erro;
}

// Locks the room (through the availability rule) and checks that nothing stands in the way.
DatabaseError VerificaQuarto(const Dados &d)
{
    DatabaseError erro;
    // Checks from today to the expected departure date. nullopt means the availability query
    // failed, and erro carries it.
    const auto livre = Rotinas::VerificaDisponibilidadeQuarto(d.idQuarto, Clock::today(), d.prevSaida.date(), 0, 0, &erro);
    if (!livre)
        return erro;
    if (livre->ocupacao == Rotinas::OcupacaoQuarto::Reservado)
        return reservadoNoPeriodo(livre->id);
    const QString quarto = palavra() + u' ' + d.nomeQuarto;
    if (livre->ocupacao == Rotinas::OcupacaoQuarto::Hospedado)
        return motivo(quarto + QStringLiteral(" já tem uma hospedagem aberta.\rNada foi gravado."));
    // Besides bookings, the room's own situacao must still be "D". A missing room row is refused
    // with the same text.
    SqlQuery situacao(banco(), QStringLiteral("select situacao from quarto where idquarto = :pidquarto"));
    situacao.bind(QStringLiteral("pidquarto"), d.idQuarto);
    if (!situacao.exec())
        return situacao.error();
    if (!situacao.next() || situacao.value(0).toString() != QLatin1String("D"))
        return motivo(quarto + QStringLiteral(" não está livre.\rNada foi gravado."));
    return {};
}

DatabaseError falhou(const QString &oQue) { return motivo(QStringLiteral("Erro ao gravar ") + oQue + QStringLiteral(".\rNada foi gravado.")); }

DatabaseError LancaAdiantamento(const Dados &d, int cntHospedagem, const QDateTime &agora)
{
    // A nullopt id comes with no server error, so it becomes the generic refusal text.
    const auto id = Rotinas::LancaAdiantamento(QStringLiteral("Pagamento antecipado na data da entrada do hóspede"), d.idQuarto,
                                               d.idHospede, agora, d.adiantamento, cntHospedagem);
    if (!id)
        return falhou(QStringLiteral("o adiantamento"));
    SqlQuery forma(banco(), QStringLiteral("update adiantamento set tipopagamento = :ptipopagamento where idadiantamento = :pid"));
    // A form id of 0 is written as NULL, not 0.
    forma.bind(QStringLiteral("ptipopagamento"), d.idFormaPagamento != 0 ? QVariant(d.idFormaPagamento) : QVariant())
        .bind(QStringLiteral("pid"), *id);
    if (!forma.exec())
        return forma.error();
    DatabaseError erro;
    // The cash entry is posted only after GaranteCaixaAberto succeeds, using the opening amount
    // asked earlier in d.abertura.
    if (!Rotinas::GaranteCaixaAberto(d.abertura, agora, &erro))
        return erro;
    const QString memorando = QStringLiteral("Pagamento antecipado ") + palavra().toLower() + u' ' + d.nomeQuarto;
    // The cash entry carries the same amount and instant as the advance row.
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, QStringLiteral("E"), QStringLiteral("+"), agora, d.adiantamento, &erro))
        return erro;
    return {};
}

DatabaseError LancaTaxas(const Dados &d, int cntHospedagem)
{
    SqlQuery taxas(banco(), QStringLiteral("Select descricao, preco from taxa where idquarto = :pidquarto order by idtaxa"));
    taxas.bind(QStringLiteral("pidquarto"), d.idQuarto);
    if (!taxas.exec())
        return taxas.error();
    // All fee rows are read into the list first, so the taxa result is fully consumed before any
    // insert runs.
    QList<LancamentoConsumo::Item> itens;
    while (taxas.next()) {
        LancamentoConsumo::Item taxa;
        taxa.tipo = QStringLiteral("TAXA");
        taxa.descricao = taxas.value(0).toString();
        taxa.unitario = Money::fromVariant(taxas.value(1));
        itens.append(taxa);
    }
    for (const LancamentoConsumo::Item &taxa : itens) {
        DatabaseError erro;
        // The first failed line stops the loop. Its error ends the transaction along with the
        // lines already inserted.
        if (!LancamentoConsumo::InsereLinha(cntHospedagem, d.idQuarto, d.idHospede, taxa, &erro))
            return erro;
    }
    return {};
}
} // namespace

std::optional<Resultado> Grava(const Dados &d, DatabaseError *erro)
{
    Resultado r;
    const DatabaseError e = Transaction::run(banco(), [&]() -> DatabaseError {
        // One instant shared by the advance and its cash entry.
        const QDateTime agora = Clock::now();
        if (DatabaseError falha = VerificaQuarto(d); falha.isValid())
            return falha;
        DatabaseError doServidor;
        const auto recibo = Rotinas::ProximoReciboNumero(&doServidor);
        if (!recibo)
            return doServidor.isValid() ? doServidor : falhou(QStringLiteral("o número do recibo"));
        r.reciboNumero = *recibo;
        // Audit code 19 is written only when the operator's rate differs from the proposed table
        // rate.
        if (d.vlDiaria != d.diariaProposta)
            if (DatabaseError falha = Rotinas::RegistraAnormalidadeEm(banco(), 19, d.nomeQuarto); falha.isValid())
                return falha;
        // An empty discount is passed as "0".
        const auto estadia = Rotinas::AbreHospedagem(d.desconto.isEmpty() ? QStringLiteral("0") : d.desconto, r.reciboNumero,
                                                     d.idQuarto, d.idHospede, d.acompanhantes, d.prevSaida, d.vlDiaria,
                                                     d.observacao, 0, &doServidor);
        if (!estadia)
            return doServidor.isValid() ? doServidor : falhou(QStringLiteral("a hospedagem"));
        r.cntHospedagem = *estadia;
        if (DatabaseError falha = Rotinas::RegistraAnormalidadeEm(banco(), 9, d.nomeQuarto); falha.isValid())
            return falha;
        // A zero advance skips both the advance row and the cash box.
        if (d.adiantamento != Money())
            if (DatabaseError falha = LancaAdiantamento(d, r.cntHospedagem, agora); falha.isValid())
                return falha;
        // The room becomes "O" until the expected departure only after the stay and any advance
        // are written.
        if (DatabaseError falha; !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("O"), d.idQuarto, d.prevSaida, &falha))
            return falha;
        return LancaTaxas(d, r.cntHospedagem);
    });
    // On failure r is dropped, and erro is filled only when the caller passed one.
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return r;
}

} // namespace GravacaoWalkin
