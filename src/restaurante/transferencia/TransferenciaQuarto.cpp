/*
 * Moves a table's account to a hotel stay inside one transaction. First the occupation row is
 * locked and checked open, then checked for payments and advances. Then the stay row is locked and
 * checked open, so neither row can change while the rest runs. The table's total is checked
 * against the stay before one insert-select copies the lines into consumo; the occupation is then
 * set to "F" and the anomaly is recorded. The first step that fails ends the transaction, and its
 * query error or its refusal, built by motivo, is what Transfere returns.
 */
#include "transferencia/TransferenciaQuarto.h"
#include "Refusal.h"

#include "caixa/LimiteValor.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

namespace TransferenciaQuarto {

namespace {

DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// Locks the row and tells whether its state is still "A".
DatabaseError TravaAberto(QSqlDatabase db, const QString &sql, int id, const QString &recusa)
{
    SqlQuery q(db, sql);
    q.bind(QStringLiteral("pid"), id);
    if (!q.exec())
        return q.error();
    // A missing row is refused with the same message as a row that is no longer open.
    if (!q.next() || q.value(0).toString() != QLatin1String("A"))
        return motivo(recusa);
    return {};
}

// One posting per line, in the lines' order, with the line's own quantity (a fraction too: half
// a portion stays half), price and total. A line with a product posts the product, any other its dish.
const char *const copiaLinhas =
    "insert into consumo (quantidade, unitario, total, data, cntconsmesa, cnthospedagem, idquarto, idhospede,\n"
    "                     idestoque, idprato, tipo, descricao, login)\n"
    "select c.Quantidade, coalesce(c.VUnitario, 0), coalesce(c.VTotal, 0), c.DataHora, 0, s.cnthospedagem, s.idquarto, s.idhospede,\n"
    "       c.IdEstoque, case when c.IdEstoque is null then c.IdPrato end, 'RESTAURANTE', left(c.Descricao, 50), :plogin\n"
    "from consumorefeicao c\n"
    "join hospedagem s on s.cnthospedagem = :pcnthospedagem\n"
    "where c.IdRegMesa = :pidregmesa\n"
    "order by c.IdConsumoRefeicao";

} // namespace

DatabaseError RecusaPagamentos(int idRegMesa)
{
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select exists(select 1 from pagrefeicao where IdRegMesa = :pid)\n"
                                                                "    or exists(select 1 from adiantamento where idregmesa = :pid)"));
    q.bind(QStringLiteral("pid"), idRegMesa);
    // A failed query returns its own error, not a refusal.
    if (!q.exec() || !q.next())
        return q.error();
    if (q.value(0).toBool())
        return motivo(QStringLiteral("A mesa tem pagamentos ou adiantamentos.\n"
                                     "Exclua-os no fechamento da conta antes de transferir."));
    return {};
}

DatabaseError Transfere(int idRegMesa, int cntHospedagem, const QString &mesa)
{
    QSqlDatabase db = ModuloDados::atual()->database();
    return Transaction::run(db, [&]() -> DatabaseError {
        // The table's row is locked first; the stay's row is locked only after the table has
        // passed its checks.
        if (DatabaseError e = TravaAberto(db, QStringLiteral("select Status from regmesa where IdRegMesa = :pid for update"), idRegMesa,
                                          QStringLiteral("Conta já encerrada"));
            e.isValid())
            return e;
        if (DatabaseError e = RecusaPagamentos(idRegMesa); e.isValid())
            return e;
        if (DatabaseError e = TravaAberto(db, QStringLiteral("select status from hospedagem where cnthospedagem = :pid for update"),
                                          cntHospedagem, QStringLiteral("A hospedagem escolhida já foi encerrada."));
            e.isValid())
            return e;
        // The table's lines on top of what the stay owes must stay storable: its check-out would fail.
        SqlQuery soma(db, QStringLiteral("select coalesce(sum(VTotal), 0) from consumorefeicao where IdRegMesa = :pid"));
        soma.bind(QStringLiteral("pid"), idRegMesa);
        if (!soma.exec() || !soma.next())
            return soma.error();
        // With lines of 30.00 and 45.50 the amount checked is 75.50; a table with no lines checks
        // 0.
        if (DatabaseError e = LimiteValor::ConfereHospedagem(cntHospedagem, Money::fromVariant(soma.value(0))); e.isValid())
            return e;

        // In the copy, null prices count as 0, descriptions are cut to 50 characters and
        // cntconsmesa is written as 0; the room and the guest come from the stay's row.
        SqlQuery copia(db, QString::fromLatin1(copiaLinhas));
        copia.bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual)
            .bind(QStringLiteral("pcnthospedagem"), cntHospedagem)
            .bind(QStringLiteral("pidregmesa"), idRegMesa);
        if (!copia.exec())
            return copia.error();

        SqlQuery fecha(db, QStringLiteral("update regmesa set Status = 'F' where IdRegMesa = :pid and Status = 'A'"));
        fecha.bind(QStringLiteral("pid"), idRegMesa);
        if (!fecha.exec())
            return fecha.error();
        // The "A" condition together with the count of 1 refuses an occupation that is no longer
        // open, with the same message as the lock check.
        if (fecha.numRowsAffected() != 1)
            return motivo(QStringLiteral("Conta já encerrada"));
        // The audit record is the last write, and its error, if any, is what the transaction
        // returns.
        return Rotinas::RegistraAnormalidadeEm(db, 22, mesa);
    });
}

} // namespace TransferenciaQuarto
