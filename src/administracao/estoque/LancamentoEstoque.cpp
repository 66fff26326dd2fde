/*
 * Turns a quantity typed with a decimal comma into the database's decimal text, and writes a stock
 * posting inside one Transaction::run: the logestoque row, an audit entry and the product's new
 * quantity. The quantity stays text from the user's input to the SQL cast, so its three decimals
 * never pass through floating point. Lanca returns at the first failing step, and Transaction::run
 * receives that error.
 */
#include "estoque/LancamentoEstoque.h"
#include "Refusal.h"

#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QRegularExpression>

namespace LancamentoEstoque {

std::optional<QString> QuantidadeDigitada(const QString &texto)
{
    // Accepts up to twelve integer digits, optionally followed by a comma and up to three
    // decimals, after surrounding spaces are trimmed.
    static const QRegularExpression numero(QStringLiteral("^(\\d{1,12})(?:,(\\d{0,3}))?$"));
    const auto achado = numero.match(texto.trimmed());
    if (!achado.hasMatch())
        return std::nullopt;
    QString inteiros = achado.captured(1);
    QString decimais = achado.captured(2);
    // Trailing decimal zeros and leading integer zeros are dropped, keeping one integer digit:
    // "007,250" becomes "7.25" and "5," becomes "5". "0,000" ends as "0" with no decimals and is
    // refused.
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    while (inteiros.size() > 1 && inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    if (inteiros == u'0' && decimais.isEmpty())
        return std::nullopt;
    return decimais.isEmpty() ? inteiros : inteiros + u'.' + decimais;
}

QString TextoAuditoria(const Lancamento &l)
{
    // An entry's audit text names the product and the quantity as typed; an exit's text quotes the
    // quantity and adds the observation.
    if (l.entrada)
        return QStringLiteral("Lançamento de produto no estoque ") + l.produto + QStringLiteral(" - Qtdade: ") +
               l.textoQuantidade;
    return QStringLiteral("Saída de \"") + l.textoQuantidade + QStringLiteral("\" produto(s) no estoque - ") + l.produto +
           u' ' + l.observacao;
}

DatabaseError Lanca(QSqlDatabase db, const Lancamento &l, QVariant *novaQuantidade)
{
    return Transaction::run(db, [&]() -> DatabaseError {
        SqlQuery registro(db, l.entrada ? QStringLiteral("insert into logestoque (idestoque, idnotafiscal,\n"
                                                         " tipoentradasaida, data, observacao, quantidade, login\n"
                                                         ", datavencimento)\n"
                                                         " values (:pidestoque, :pnotafiscal, :ptipoentradasaida, \n"
                                                         " :pdata, :pobservacao, :pquantidade, :plogin\n"
                                                         ", :pdatavencimento)")
                                        : QStringLiteral("insert into logestoque (idestoque, tipoentradasaida, data, "
                                                         "observacao, quantidade, login)\n"
                                                         " values (:pidestoque, :ptipoentradasaida, :pdata, :pobservacao, "
                                                         ":pquantidade, :plogin)"));
        registro.bind(QStringLiteral("pidestoque"), l.idEstoque)
            .bind(QStringLiteral("ptipoentradasaida"), l.entrada ? QStringLiteral("E") : QStringLiteral("S"))
            .bind(QStringLiteral("pdata"), l.data)
            .bind(QStringLiteral("pobservacao"), l.observacao)
            .bind(QStringLiteral("pquantidade"), l.quantidade)
            .bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual);
        // Only an entry carries the invoice and the goods' expiry date; the exit statement has no
        // such parameters.
        if (l.entrada)
            registro.bind(QStringLiteral("pnotafiscal"), l.idNotaFiscal).bind(QStringLiteral("pdatavencimento"), l.vencimento);
        if (!registro.exec())
            return registro.error();

        // The audit row is written inside the same transaction as the posting.
        if (const DatabaseError erro = Rotinas::RegistraAnormalidadeEm(db, 16, TextoAuditoria(l)); erro.isValid())
            return erro;

        // Relative to what the row holds when the update runs: a sale on another desk meanwhile stays counted.
        SqlQuery move(db, QStringLiteral("update estoque set quantidade = coalesce(quantidade, 0) + cast(:pmovimento as decimal(15,3))\n"
                                         " where idestoque = :pidestoque"));
        // An exit uses the same update with a minus sign put in front of the text, so "2.5" moves
        // the stock by "-2.5". coalesce counts a null quantity as zero.
        move.bind(QStringLiteral("pmovimento"), l.entrada ? l.quantidade : u'-' + l.quantidade)
            .bind(QStringLiteral("pidestoque"), l.idEstoque);
        if (!move.exec())
            return move.error();
        // If no row is updated, no estoque row has this idEstoque, and the posting is refused.
        if (move.numRowsAffected() != 1)
            return Refusal::of(QStringLiteral("O produto não está mais cadastrado."));

        SqlQuery atual(db, QStringLiteral("select quantidade from estoque where idestoque = :pidestoque"));
        atual.bind(QStringLiteral("pidestoque"), l.idEstoque);
        if (!atual.exec())
            return atual.error();
        // novaQuantidade may be null; it is filled only when the row is read back.
        if (atual.next() && novaQuantidade)
            *novaQuantidade = atual.value(0);
        return {};
    });
}

} // namespace LancamentoEstoque
