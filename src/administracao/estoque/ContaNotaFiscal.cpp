/*
 * Keeps the single despesa row that pays a purchase invoice. Lanca inserts it unpaid, Le reads it
 * back (optionally locking the row), Atualiza and AcompanhaNota rewrite its date, description and
 * amount, and Exclui removes it. Each update or delete of an existing row matches only rows whose
 * pagamentorealizado is 'N', so a paid payable is left unchanged. None of these functions opens a
 * transaction; any lock taken with for update lasts as long as the caller's transaction.
 */
#include "estoque/ContaNotaFiscal.h"
#include "Refusal.h"

#include "Clock.h"

namespace ContaNotaFiscal {

namespace {
// Refusals go through Refusal::of, so callers get a DatabaseError just as they would for a
// database failure.
DatabaseError recusa(const QString &texto) { return Refusal::of(texto); }
}

QString Descricao(const QString &numero) { return QStringLiteral("Pagamento da nota fiscal ") + numero; }

DatabaseError Lanca(QSqlDatabase db, const QString &numero, Money valor, const QDate &vencimento, const QString &login,
                    int *idDespesa)
{
    SqlQuery q(db, QStringLiteral("INSERT INTO despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) VALUES (\n"
                                  ":pdatagravacao, :pdata, :pdescricao, :pvalor, 'N', :plogin)"));
    q.bind(QStringLiteral("pdatagravacao"), Clock::now())
        .bind(QStringLiteral("pdata"), vencimento)
        .bind(QStringLiteral("pdescricao"), Descricao(numero))
        .bind(QStringLiteral("pvalor"), valor.toVariant())
        .bind(QStringLiteral("plogin"), login);
    if (!q.exec())
        return q.error();
    *idDespesa = q.lastInsertId().toInt();
    return {};
}

std::optional<Conta> Le(QSqlDatabase db, int idDespesa, bool trava, DatabaseError *erro)
{
    // With trava, the select adds for update and locks the row until the caller's transaction
    // ends.
    SqlQuery q(db, QStringLiteral("select valor, data, pagamentorealizado from despesa where iddespesa = :piddespesa") +
                       (trava ? QStringLiteral(" for update") : QString()));
    q.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!q.exec()) {
        *erro = q.error();
        return std::nullopt;
    }
    // A missing row gives nullopt with erro left untouched, so callers tell "gone" from "failed"
    // by whether erro was set.
    if (!q.next())
        return std::nullopt;
    // paga is true only for the text "S"; any other value, null included, reads as open.
    return Conta{idDespesa, Money::fromVariant(q.value(0)), q.value(1).toDate(), q.value(2).toString() == QLatin1String("S")};
}

DatabaseError Atualiza(QSqlDatabase db, int idDespesa, const QString &numero, Money valor, const QDate &vencimento)
{
    SqlQuery q(db, QStringLiteral("update despesa set data = :pdata, descricao = :pdescricao, valor = :pvalor\n"
                                  " where iddespesa = :piddespesa and pagamentorealizado = 'N'"));
    q.bind(QStringLiteral("pdata"), vencimento)
        .bind(QStringLiteral("pdescricao"), Descricao(numero))
        .bind(QStringLiteral("pvalor"), valor.toVariant())
        .bind(QStringLiteral("piddespesa"), idDespesa);
    // A paid row matches nothing here, and that still counts as success: no error is returned.
    return q.exec() ? DatabaseError() : q.error();
}

DatabaseError AcompanhaNota(QSqlDatabase db, int idNotaFiscal, int idDespesa)
{
    SqlQuery nota(db, QStringLiteral("select numeronota, valor, data from notafiscal where idnotafiscal = :pidnotafiscal for update"));
    nota.bind(QStringLiteral("pidnotafiscal"), idNotaFiscal);
    if (!nota.exec())
        return nota.error();
    if (!nota.next())
        return {};  // nothing was saved: the post itself reports the row gone
    // The payable takes the invoice's columns as they stand in the locked table row, not values
    // held by the caller.
    return Atualiza(db, idDespesa, nota.value(0).toString(), Money::fromVariant(nota.value(1)), nota.value(2).toDate());
}

DatabaseError Exclui(QSqlDatabase db, int idDespesa)
{
    SqlQuery q(db, QStringLiteral("delete from despesa where iddespesa = :piddespesa and pagamentorealizado = 'N'"));
    q.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!q.exec())
        return q.error();
    // Any count other than one, whether the row is paid or no longer there, gets the refusal
    // saying the payable is already paid.
    if (q.numRowsAffected() != 1)
        return recusa(QStringLiteral("A conta a pagar desta nota já foi paga: a nota não pode ser excluída."));
    return {};
}

} // namespace ContaNotaFiscal
