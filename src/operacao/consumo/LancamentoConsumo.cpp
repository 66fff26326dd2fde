/*
 * Carries out the consumption operations, each inside Transaction::run. Every operation that
 * changes a stay's lines first locks the stay row with FOR UPDATE through TravaEstadiaAberta and
 * checks that it is still open. Only then are the lines locked or read again, and stock moved.
 * Posting checks the stay's limit, takes the stock out and inserts the line. Deleting reads the
 * line again under its lock and gives its stock back through MovimentaLinha with "+". Refusals are
 * built as DatabaseError through Refusal::of, so they reach callers through the same return value
 * as server errors.
 */
#include "consumo/LancamentoConsumo.h"
#include "Refusal.h"

#include "Clock.h"
#include "caixa/LimiteValor.h"
#include "inicio/ModuloDados.h"
#include "inicio/RotinasOperacao.h"

#include <QList>
#include <cmath>

namespace LancamentoConsumo {
namespace {
QSqlDatabase banco() { return ModuloDados::doPrograma().database(); }

DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

struct Estadia {
    int idQuarto = 0;
    int idHospede = 0;
};

// Locks the stay's row for the rest of the transaction and checks that it is still open.
std::optional<Estadia> TravaEstadiaAberta(int cntHospedagem, DatabaseError &erro)
{
    SqlQuery q(banco(), QStringLiteral("select status, idquarto, idhospede from hospedagem "
                                       "where cnthospedagem = :pcnthospedagem for update"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec()) {
        erro = q.error();
        return std::nullopt;
    }
    // A missing row is refused like a row whose status is "I", so a stay deleted elsewhere gets
    // the same message as one closed elsewhere.
    if (!q.next() || q.value(0).toString() == QLatin1String("I")) {
        erro = motivo(QStringLiteral("Esta hospedagem foi encerrada em outra estação.\rNada foi gravado."));
        return std::nullopt;
    }
    return Estadia{q.value(1).toInt(), q.value(2).toInt()};
}

// The line's total, unit price × quantity; nullopt when no amount holds it.
std::optional<Money> TotalDaLinha(const Item &item) { return item.unitario.timesThousandths(qint64(item.quantidade) * 1000); }

DatabaseError linhaExcluida() { return motivo(QStringLiteral("Este consumo foi excluído em outra estação.")); }

struct Linha {
    int cntHospedagem = 0;
    int quantidade = 0;
    int idEstoque = 0;
    int idPrato = 0;
};

// trava: FOR UPDATE, to read the line again once its stay is locked (another desk may have
// deleted it or turned it into a courtesy meanwhile).
std::optional<Linha> LeLinha(int idConsumo, DatabaseError &erro, bool trava = false)
{
    SqlQuery q(banco(), QStringLiteral("select cnthospedagem, quantidade, idestoque, idprato from consumo "
                                       "where idconsumo = :pidconsumo")
                            + (trava ? QStringLiteral(" for update") : QString()));
    q.bind(QStringLiteral("pidconsumo"), idConsumo);
    if (!q.exec()) {
        erro = q.error();
        return std::nullopt;
    }
    if (!q.next()) {
        erro = linhaExcluida();
        return std::nullopt;
    }
    // The quantity column is read as a double and rounded to a whole number: 2.0 gives 2 and 2.6
    // gives 3.
    return Linha{q.value(0).toInt(), int(std::lround(q.value(1).toDouble())), q.value(2).toInt(), q.value(3).toInt()};
}

// Takes out ("-") or gives back ("+") what the line moves: the product, or each ingredient of
// the dish times the number of dishes.
DatabaseError MovimentaLinha(int quantidade, int idEstoque, int idPrato, const QString &sinal)
{
    // A product key wins over a dish key: such a line moves only that product, by the line's own
    // quantity.
    if (idEstoque != 0)
        return Rotinas::MovimentaEstoque(quantidade, idEstoque, sinal);
    // A line with neither key moves no stock and succeeds.
    if (idPrato == 0)
        return {};
    SqlQuery itens(banco(), QStringLiteral("select idestoque, quantidade from itemprato where idprato = :pidprato"));
    itens.bind(QStringLiteral("pidprato"), idPrato);
    if (!itens.exec())
        return itens.error();
    // All ingredient rows are read before the first movement, so each MovimentaEstoque runs after
    // this select has finished.
    QList<std::pair<int, int>> movimentos;
    while (itens.next())
        movimentos.append({itens.value(0).toInt(), int(std::lround(itens.value(1).toDouble() * quantidade))});
    for (const auto &[produto, unidades] : movimentos)
        if (unidades != 0)
            if (DatabaseError falha = Rotinas::MovimentaEstoque(unidades, produto, sinal); falha.isValid())
                return falha;
    return {};
}

// The line's stay locked first (the order every posting takes), then the line itself read again
// under its lock: what the first read found may have been deleted by another desk since.
std::optional<Linha> TravaLinha(int idConsumo, DatabaseError &erro)
{
    // The first read takes no lock; it only finds the stay's key. A line already gone is refused
    // with linhaExcluida.
    const auto vista = LeLinha(idConsumo, erro);
    if (!vista || !TravaEstadiaAberta(vista->cntHospedagem, erro))
        return std::nullopt;
    // The same read again with FOR UPDATE. Between the two reads another desk may have deleted the
    // line, which then gives nullopt and linhaExcluida.
    return LeLinha(idConsumo, erro, true);
}

DatabaseError ExcluiLinha(int idConsumo, const Linha &linha)
{
    SqlQuery q(banco(), QStringLiteral("delete from consumo where idconsumo = :pidconsumo"));
    q.bind(QStringLiteral("pidconsumo"), idConsumo);
    if (!q.exec())
        return q.error();
    // No affected row means the line was deleted elsewhere after it was read. Returning here keeps
    // its stock from being given back a second time.
    if (q.numRowsAffected() != 1)
        return linhaExcluida();
    // The stock goes back only after the delete removed exactly one row.
    return MovimentaLinha(linha.quantidade, linha.idEstoque, linha.idPrato, QStringLiteral("+"));
}
} // namespace

std::optional<int> InsereLinha(int cntHospedagem, int idQuarto, int idHospede, const Item &item, DatabaseError *erro)
{
    // Texts are cut to their columns: the server refuses longer ones.
    SqlQuery q(banco(), QStringLiteral(
        "INSERT INTO consumo (quantidade, unitario, total, data, cnthospedagem, idquarto, idhospede, tipo, login, descricao, "
        "idestoque, idfrigobar, idprato, idPontoDeVenda) VALUES (:pquantidade, :punitario, :ptotal, :pdata, :pcnthospedagem, "
        ":pidquarto, :pidhospede, :ptipo, :plogin, :pdescricao, :pidestoque, :pidfrigobar, :pidprato, :PIdPV)"));
    // A total that cannot be computed, or does not fit the column, is refused before anything
    // runs. The message comes from LimiteValor::Confere, given the total or, when no amount holds
    // it, the limit itself.
    const auto total = TotalDaLinha(item);
    if (!total || !total->fitsColumn()) {
        if (erro)
            *erro = LimiteValor::Confere(Money(), total.value_or(Money::fromCents(Money::limit())), QStringLiteral("O total da hospedagem"),
                                         QStringLiteral("esta hospedagem"));
        return std::nullopt;
    }
    // A key of 0 is bound as NULL: a dish line stores idestoque and idfrigobar as NULL, not 0.
    auto ouNulo = [](int id) { return id != 0 ? QVariant(id) : QVariant(); };
    // Lines of type "TAXA" store no login. tipo and login are cut to 15 characters and descricao
    // to 50. The point of sale is stored only when comPontoDeVenda is set.
    q.bind(QStringLiteral("pquantidade"), item.quantidade)
        .bind(QStringLiteral("punitario"), item.unitario.toVariant())
        .bind(QStringLiteral("ptotal"), total->toVariant())
        .bind(QStringLiteral("pdata"), Clock::now())
        .bind(QStringLiteral("pcnthospedagem"), cntHospedagem)
        .bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pidhospede"), idHospede)
        .bind(QStringLiteral("ptipo"), item.tipo.left(15))
        .bind(QStringLiteral("plogin"), item.tipo == QLatin1String("TAXA") ? QVariant() : QVariant(ModuloDados::doPrograma().LoginAtual.left(15)))
        .bind(QStringLiteral("pdescricao"), item.descricao.left(50))
        .bind(QStringLiteral("pidestoque"), ouNulo(item.idEstoque))
        .bind(QStringLiteral("pidfrigobar"), ouNulo(item.idFrigobar))
        .bind(QStringLiteral("pidprato"), ouNulo(item.idPrato))
        .bind(QStringLiteral("PIdPV"), item.comPontoDeVenda ? QVariant(item.idPontoDeVenda) : QVariant());
    if (!q.exec()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    return q.lastInsertId().toInt();
}

std::optional<int> Lanca(int cntHospedagem, const Item &item, DatabaseError *erro)
{
    std::optional<int> id;
    const DatabaseError e = Transaction::run(banco(), [&]() -> DatabaseError {
        // Cleared on entry, so a key is returned only when the body reached a successful insert.
        id.reset();
        DatabaseError falha;
        const auto estadia = TravaEstadiaAberta(cntHospedagem, falha);
        if (!estadia)
            return falha;
        // What the stay owes with this line must stay storable: its check-out would fail otherwise.
        if (falha = LimiteValor::ConfereHospedagem(cntHospedagem, TotalDaLinha(item).value_or(Money::fromCents(Money::limit())));
            falha.isValid())
            return falha;
        // The stock first, locked for update before the line's foreign key takes a shared lock
        // on the product that another desk's update would wait for.
        if (falha = MovimentaLinha(item.quantidade, item.idEstoque, item.idPrato, QStringLiteral("-")); falha.isValid())
            return falha;
        // Room and guest come from the locked stay row, not from the caller.
        id = InsereLinha(cntHospedagem, estadia->idQuarto, estadia->idHospede, item, &falha);
        return id ? DatabaseError() : falha;
    });
    // On failure any key is dropped: the caller gets nullopt, with the error in erro when it
    // passed one.
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return id;
}

DatabaseError Cortesia(int idConsumo)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        DatabaseError falha;
        // Only the line is changed: quantity and unit price stay, and no stock moves.
        if (!TravaLinha(idConsumo, falha))
            return falha;
        SqlQuery q(banco(), QStringLiteral("update consumo set total = 0, tipo = :ptipo where idconsumo = :pidconsumo"));
        q.bind(QStringLiteral("ptipo"), QStringLiteral("CORTESIA")).bind(QStringLiteral("pidconsumo"), idConsumo);
        if (!q.exec())
            return q.error();
        // No affected row means the line disappeared after it was locked, which is refused like a
        // deleted line.
        return q.numRowsAffected() == 1 ? DatabaseError() : linhaExcluida();
    });
}

DatabaseError Exclui(int idConsumo)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        DatabaseError falha;
        const auto linha = TravaLinha(idConsumo, falha);
        if (!linha)
            return falha;
        return ExcluiLinha(idConsumo, *linha);
    });
}

DatabaseError ExcluiTodos(int cntHospedagem)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        DatabaseError falha;
        // The stay is locked before its lines, the same order TravaLinha uses.
        if (!TravaEstadiaAberta(cntHospedagem, falha))
            return falha;
        // Every line of the stay is locked, in the order of tipo and then data.
        SqlQuery q(banco(), QStringLiteral("select idconsumo, quantidade, idestoque, idprato from consumo "
                                           "where cnthospedagem = :pcnthospedagem order by tipo, data for update"));
        q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
        if (!q.exec())
            return q.error();
        // All rows are collected before the first delete, so each ExcluiLinha runs after this
        // select has finished.
        QList<std::pair<int, Linha>> linhas;
        while (q.next())
            linhas.append({q.value(0).toInt(),
                           Linha{cntHospedagem, int(std::lround(q.value(1).toDouble())), q.value(2).toInt(), q.value(3).toInt()}});
        // The first failing delete or stock return stops the loop and is returned. A stay with no
        // lines succeeds with nothing done.
        for (const auto &[id, linha] : linhas)
            if (DatabaseError e = ExcluiLinha(id, linha); e.isValid())
                return e;
        return {};
    });
}

std::optional<Money> Total(int cntHospedagem)
{
    SqlQuery q(banco(), QStringLiteral("select sum(total) as total from consumo where cnthospedagem = :pcnthospedagem"));
    q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!q.exec())
        return std::nullopt;
    // With no lines, sum yields SQL NULL, which is handed to Money::fromVariant. No row at all
    // gives zero. A failed read gives nullopt, never zero.
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

QString AvisoEstoqueMinimo(int idEstoque)
{
    SqlQuery q(banco(), QStringLiteral("select quantidade, minimo from estoque where idestoque = :pidestoque"));
    q.bind(QStringLiteral("pidestoque"), idEstoque);
    if (!q.exec())
        return QStringLiteral("Não foi possível verificar o estoque mínimo do produto.");
    if (!q.next())
        return {};
    // Both values are rounded before comparing: a stock of 4.6 becomes 5 against a minimum of 5,
    // which gives "está com estoque mínimo". A product that is not found gives no warning.
    const long estoque = std::lround(q.value(0).toDouble());
    const long minimo = std::lround(q.value(1).toDouble());
    if (estoque == minimo)
        return QStringLiteral("Produto está com estoque mínimo.");
    if (estoque < minimo)
        return QStringLiteral("Produto está abaixo do estoque mínimo.");
    return {};
}

} // namespace LancamentoConsumo
