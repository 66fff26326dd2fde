/*
 * Reads each base table's row count and a sum of per-row hashes through a client, then compares
 * two such readings by table. somasDasTabelas first lists the current database's base tables with
 * their columns in ordinal order. For each table it then builds one select that hashes every row's
 * values, cast to bytes, together with that row's null flags. tabelasMudadas takes the union of
 * keys from two readings and reports each table whose figure differs.
 */
#include "SomasTabelas.h"

#include "MedicaoBench.h"

namespace MedicaoBench {

QMap<QByteArray, QByteArray> somasDasTabelas(ClienteNu &cliente)
{
    const QByteArray banco = cliente.executa("select database()").value(0);
    QMap<QByteArray, QList<QByteArray>> colunas;
    for (const QList<QByteArray> &linha :
         cliente.linhas("select c.table_name, c.column_name from information_schema.columns c join information_schema.tables t "
                        "on t.table_schema = c.table_schema and t.table_name = c.table_name "
                        "where c.table_schema = database() and t.table_type = 'BASE TABLE' order by 1, c.ordinal_position"))
        colunas[linha.value(0)] << linha.value(1);
    QMap<QByteArray, QByteArray> somas;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        // Each value as its bytes, and which of them are null (concat_ws skips a null).
        QByteArray valores, nulos;
        for (const QByteArray &coluna : it.value()) {
            valores += ", cast(`" + coluna + "` as binary)";
            nulos += (nulos.isEmpty() ? "" : ", ") + QByteArray("isnull(`") + coluna + "`)";
        }
        // With no rows the sum is null and coalesce gives 0, so an empty table reads as "0 0".
        somas[banco + '.' + it.key()] =
            cliente.executa("select concat(count(*), ' ', coalesce(sum(crc32(concat_ws(0x1f" + valores + ", concat(" + nulos +
                            ")))), 0)) from `" + it.key() + '`')
                .value(0);
    }
    return somas;
}

QStringList tabelasMudadas(const QMap<QByteArray, QByteArray> &antes, const QMap<QByteArray, QByteArray> &depois)
{
    QStringList mudaram;
    QMap<QByteArray, QByteArray> todas = antes;
    todas.insert(depois);
    // A table found in only one reading compares against an empty value, so it counts as changed.
    for (auto it = todas.cbegin(); it != todas.cend(); ++it)
        if (antes.value(it.key()) != depois.value(it.key()))
            mudaram << QString::fromUtf8(it.key());
    return mudaram;
}

} // namespace MedicaoBench
