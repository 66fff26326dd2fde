/*
 * Reads everything the check-out window needs for one stay into a Dados, through a fixed run of
 * queries: the settings row, the stay joined with its room and guest, the loyalty rule when the
 * guest is VIP, the stay's consumption rows and advances, and the logged user's discount right.
 * Each query goes through executa, so the first database failure ends the read with nullopt and
 * the error. A missing config row, rule or permission only leaves the defaults. The consumption
 * and advance totals fill lido, the Conferencia that the closing later compares against the rows
 * as they stand.
 */
#include "checkout/LeituraCheckout.h"

#include "inicio/ModuloDados.h"

namespace LeituraCheckout {

namespace {
// Each query asks ModuloDados::atual() for its database at the moment it is built.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }

// Returns false on failure and copies the query's error only when the caller passed erro; every
// caller turns false into nullopt.
bool executa(SqlQuery &q, DatabaseError *erro)
{
    if (q.exec())
        return true;
    if (erro)
        *erro = q.error();
    return false;
}
} // namespace

std::optional<Dados> Le(int cntHospedagem, const QDateTime &agora, int diasVip, DatabaseError *erro)
{
    Dados d;
    // Only the first config row is read; with no row, the settings keep their defaults (empty
    // strings, zero percentages).
    SqlQuery config(conexao(), QStringLiteral("select fechamento, tolerancia, DescontoAntes, porcentagem, valorporcentagem,\n"
                                              "comissaogarcon, percentualacrescimo, TxAcrescimo from config"));
    if (!executa(config, erro))
        return std::nullopt;
    if (config.next()) {
        d.fechamento = config.value(0).toString();
        d.tolerancia = config.value(1).toString();
        d.descontoAntes = config.value(2).toString();
        d.porcentagem = config.value(3).toString();
        d.valorPorcentagem = config.value(4).toString();
        d.comissaoGarcon = Percentual::fromVariant(config.value(5));
        d.percentualAcrescimo = config.value(6).toInt();
        d.txAcrescimo = Percentual::fromVariant(config.value(7));
    }

    SqlQuery estada(conexao(), QStringLiteral("select h.status, h.entrada, h.vldiaria, h.diastransferencia, h.vltransferencia,\n"
                                              "h.idhospede, h.idquarto, h.recibonumero, q.nome, d.vip, d.desconto, d.descontohospedagem,\n"
                                              "h.vlaltera, h.diasaltera\n"
                                              "from hospedagem h join quarto q on q.idquarto = h.idquarto\n"
                                              "join hospede d on d.idhospede = h.idhospede where h.cnthospedagem = :pcnthospedagem"));
    estada.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!executa(estada, erro))
        return std::nullopt;
    // A stay that is not found is not an error: d returns with the settings alone and an empty
    // status, which is how the caller tells a missing stay.
    if (!estada.next())
        return d;
    d.status = estada.value(0).toString();
    d.entrada = estada.value(1).toDateTime();
    d.estada.vlDiaria = Money::fromVariant(estada.value(2));
    d.estada.diasTransferencia = estada.value(3).toInt();
    // vlTransferencia stays nullopt when the column is NULL, so EstadaLida's equality tells "no
    // transfer" apart from a transfer of 0,00.
    if (!estada.value(4).isNull())
        d.estada.vlTransferencia = Money::fromVariant(estada.value(4));
    d.idHospede = estada.value(5).toInt();
    d.estada.idQuarto = estada.value(6).toInt();
    // Columns are read by position; 12 and 13 are vlaltera and diasaltera, the last two of the
    // select.
    d.estada.vlAltera = Money::fromVariant(estada.value(12));
    d.estada.diasAltera = estada.value(13).toInt();
    d.reciboNumero = estada.value(7).toInt();
    d.quarto = estada.value(8).toString();
    // Only an exact "S" marks a VIP; any other value, or NULL, does not.
    d.vip = estada.value(9).toString() == QLatin1String("S");
    d.descontoConsumoHospede = estada.value(10).toInt();
    d.descontoHospedagemHospede = estada.value(11).toInt();

    if (d.vip) {
        // Counts the guest's stays that entered after agora minus diasVip days; with diasVip 30,
        // those that entered within the last 30 days.
        SqlQuery estadas(conexao(), QStringLiteral("select count(*) as total from hospedagem where idhospede = :pidhospede and entrada > :pentrada"));
        estadas.bind(QStringLiteral("pidhospede"), d.idHospede).bind(QStringLiteral("pentrada"), agora.addDays(-diasVip));
        if (!executa(estadas, erro))
            return std::nullopt;
        // The rule is looked up by the exact count: with 3 stays, only the desconto row whose
        // quantidade is 3 applies. When no row has that count, or the count is 0, both percentages
        // stay at 0.
        if (const int quantas = estadas.next() ? estadas.value(0).toInt() : 0; quantas > 0) {
            SqlQuery regra(conexao(), QStringLiteral("select descontohospedagem, descontoconsumo from desconto where quantidade = :pcampo"));
            regra.bind(QStringLiteral("pcampo"), quantas);
            if (!executa(regra, erro))
                return std::nullopt;
            if (regra.next()) {
                d.percDescontoHospedagem = Percentual::fromVariant(regra.value(0));
                d.percDescontoConsumo = Percentual::fromVariant(regra.value(1));
            }
        }
    }

    // The window's figures and the closing's check come from the same rows.
    SqlQuery consumo(conexao(), QStringLiteral("select tipo, total from consumo where cnthospedagem = :pcnthospedagem order by tipo, data"));
    consumo.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!executa(consumo, erro))
        return std::nullopt;
    // Every row adds to linhasConsumo and somaConsumo; a row whose tipo is exactly "RESTAURANTE"
    // also adds to somaRestaurante.
    while (consumo.next()) {
        const CalculoCheckout::LinhaConsumo linha{consumo.value(0).toString(), Money::fromVariant(consumo.value(1))};
        d.consumo << linha;
        ++d.lido.linhasConsumo;
        d.lido.somaConsumo += linha.total;
        if (linha.tipo == QLatin1String("RESTAURANTE"))
            d.lido.somaRestaurante += linha.total;
    }
    SqlQuery adiantamentos(conexao(), QStringLiteral("select count(*), coalesce(sum(valoradiantamento), 0) as soma\n"
                                                     "from adiantamento where cnthospedagem = :pcnthospedagem"));
    adiantamentos.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    // With coalesce the aggregate returns one row even with no advances (count 0, sum 0), so a
    // missing row counts as a failure; erro is then left untouched, because the query itself
    // succeeded.
    if (!executa(adiantamentos, erro) || !adiantamentos.next())
        return std::nullopt;
    d.lido.adiantamentos = adiantamentos.value(0).toInt();
    d.lido.somaAdiantamentos = Money::fromVariant(adiantamentos.value(1));

    // The right is looked up for the logged-in user's login; with no permisso row, direitoDesconto
    // stays empty.
    SqlQuery direito(conexao(), QStringLiteral("select desconto from permisso where login = :plogin"));
    direito.bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual);
    if (!executa(direito, erro))
        return std::nullopt;
    if (direito.next())
        d.direitoDesconto = direito.value(0).toString();
    return d;
}

} // namespace LeituraCheckout
