/*
 * Builds the column lists that the restaurant's meal and order listings hand to LayoutLista. Each
 * entry gives a heading, the data column it reads, a width, and optionally an alignment and a
 * formatter. All amounts share one money formatter, and dates print as day/month/year.
 */
#include "relatorios/restaurante/ColunasContas.h"

// campoData lets the simple meal listing read "data" and the detailed one read "dataHora".
// tituloGarcon heads the waiter column and, prefixed with "Tx.", its fee column.
QVector<ColunaLista> ColunasRefeicao(const QString &campoData, const QString &tituloGarcon)
{
    const auto dinheiro = ReportFormat::money();
    return {
        {QStringLiteral("Código"), QStringLiteral("IdRefeicao"), 16, Qt::AlignRight},
        {QStringLiteral("Data"), campoData, 22, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
        {tituloGarcon, QStringLiteral("Garcon"), 42},
        {QStringLiteral("Tx.") + tituloGarcon, QStringLiteral("TxGarcon"), 22, Qt::AlignRight, dinheiro},
        {QStringLiteral("Consumo"), QStringLiteral("consumo"), 24, Qt::AlignRight, dinheiro},
        {QStringLiteral("Desconto"), QStringLiteral("PDesconto"), 22, Qt::AlignRight, dinheiro},
        {QStringLiteral("Total"), QStringLiteral("Vfinal"), 24, Qt::AlignRight, dinheiro},
    };
}

QVector<ColunaLista> ColunasPedido()
{
    const auto dinheiro = ReportFormat::money();
    return {
        {QStringLiteral("Código"), QStringLiteral("IdRefeicao"), 16, Qt::AlignRight},
        {QStringLiteral("Data"), QStringLiteral("Data"), 22, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Cliente"), QStringLiteral("Cliente"), 60},
        {QStringLiteral("Prestador"), QStringLiteral("Prestador"), 44},
        {QStringLiteral("Tx.Entrega"), QStringLiteral("TxEntrega"), 24, Qt::AlignRight, dinheiro},
        {QStringLiteral("Consumo"), QStringLiteral("Consumos"), 26, Qt::AlignRight, dinheiro},
        {QStringLiteral("Desconto"), QStringLiteral("Descontos"), 24, Qt::AlignRight, dinheiro},
        {QStringLiteral("Total"), QStringLiteral("ValorTotal"), 26, Qt::AlignRight, dinheiro},
    };
}
