/*
 * Writes one despesa row for a card fee, stamped with datagravacao and its date, marked paid and
 * owned by the current login. When idDespesa is given it receives the row's new key.
 */
#include "caixa/DespesaTarifa.h"

#include "inicio/ModuloDados.h"
#include "TextCut.h"

namespace {
// The descricao column's width in characters; longer descriptions are cut before binding.
constexpr int larguraDescricaoDespesa = 200;
}

DatabaseError LancaDespesaTarifa(const QString &descricao, Money tarifa, const QDateTime &datagravacao, int *idDespesa)
{
    ModuloDados *dados = ModuloDados::atual();
    SqlQuery despesa(dados->database(), QStringLiteral("INSERT INTO despesa (datagravacao, data, descricao, valor, pagamentorealizado, login)\n"
                                                       "VALUES (:pdatagravacao, :pdata, :pdescricao, :pvalor, :ppagamentorealizado, :plogin)"));
    despesa.bind(QStringLiteral("pdatagravacao"), datagravacao)
        .bind(QStringLiteral("pdata"), datagravacao.date())
        .bind(QStringLiteral("pdescricao"), cutToCharacters(descricao, larguraDescricaoDespesa))
        .bind(QStringLiteral("pvalor"), tarifa.toVariant())
        .bind(QStringLiteral("ppagamentorealizado"), QStringLiteral("S"))
        .bind(QStringLiteral("plogin"), dados->LoginAtual);
    if (!despesa.exec())
        return despesa.error();
    if (idDespesa)
        *idDespesa = despesa.lastInsertId().toInt();
    return {};
}
