#include "LinhasLidas.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace MedicaoBench;

namespace {

QMap<QString, double> lidas(const char *json) { return linhasLidas(QJsonDocument::fromJson(json).object()); }

} // namespace

// Plans as ANALYZE FORMAT=JSON gives them, cut to what the count reads.
TEST(LinhasLidas, CountsRowsReadBeforeFiltersAndKeepsUniqueLookupsApart)
{
    // A room's postings by its index through a rowid filter on the date: the plan's r_rows is what
    // passed the filter (3 per room); the index read every posting of the 19 rooms.
    const auto filtro = lidas(R"({"query_block": {"nested_loop": [
        {"table": {"table_name": "q", "access_type": "range", "r_loops": 1, "r_rows": 19}},
        {"table": {"table_name": "c", "access_type": "ref", "r_loops": 19, "r_rows": 3.05,
                   "rowid_filter": {"r_rows": 982, "r_lookups": 31754}}}]}})");
    EXPECT_EQ(filtro.value("q"), 19);
    EXPECT_EQ(filtro.value("c"), 31754 + 982);

    // Stays of the period, each looking its room up by key, inside a derived table and a union;
    // temporary tables are not counted.
    const auto chave = lidas(R"({"query_block": {"nested_loop": [
        {"table": {"table_name": "<derived2>", "access_type": "ALL", "r_loops": 1, "r_rows": 50,
          "materialized": {"query_block": {"union_result": {"query_specifications": [
            {"query_block": {"nested_loop": [
              {"table": {"table_name": "hos", "access_type": "range", "r_loops": 1, "r_rows": 1622}},
              {"table": {"table_name": "qua", "access_type": "eq_ref", "r_loops": 1622, "r_rows": 1}}]}},
            {"query_block": {"nested_loop": [
              {"table": {"table_name": "hos", "access_type": "ref", "r_loops": 4, "r_rows": 2.5}}]}}]}}}}}]}})");
    EXPECT_EQ(chave.value("hos"), 1632);
    EXPECT_EQ(chave.value("qua por chave"), 1622);
    EXPECT_FALSE(chave.contains("<derived2>"));
    EXPECT_TRUE(julgadaPeloCrescimento("hos"));

    // A DELETE's own table has no loops (it is read once); its subquery that never ran reads nothing.
    const auto exclusao = lidas(R"({"query_block": {"table": {"delete": 1, "table_name": "consumo", "access_type": "ALL",
        "r_rows": 49873}, "subqueries": [{"query_block": {"nested_loop": [
        {"table": {"table_name": "hospedagem", "access_type": "unique_subquery", "r_loops": 0, "r_rows": null}}]}}]}})");
    EXPECT_EQ(exclusao.value("consumo"), 49873);
    EXPECT_EQ(exclusao.value("hospedagem"), 0);
    EXPECT_FALSE(julgadaPeloCrescimento("qua por chave"));
}

// The statement run lists what a statement read by table, not by the aliases its plan names: two
// aliases of one table add up, however the statement lists them (joins, commas after an index hint or
// a derived table), and a view merged into the statement is named by its own tables' aliases.
TEST(LinhasLidas, RowsAreCountedUnderTheTablesNamesNotTheirAliases)
{
    const auto plano = QJsonDocument::fromJson(R"({"query_block": {"nested_loop": [
        {"table": {"table_name": "h", "access_type": "range", "r_loops": 1, "r_rows": 1608}},
        {"table": {"table_name": "q", "access_type": "eq_ref", "r_loops": 1608, "r_rows": 1}},
        {"table": {"table_name": "anterior", "access_type": "ref", "r_loops": 1608, "r_rows": 2}}]}})").object();
    const QStringList comandos{
        QStringLiteral("select h.cnthospedagem from hospedagem h straight_join quarto q on q.idquarto = h.idquarto "
                       "straight_join hospedagem anterior on anterior.idquarto = q.idquarto"),
        QStringLiteral("select h.cnthospedagem from hospedagem h, quarto as q, hotel.hospedagem anterior "
                       "where q.idquarto = h.idquarto and anterior.idquarto = q.idquarto"),
        QStringLiteral("select h.cnthospedagem from hospedagem h force index (ix_saida), quarto q, `hospedagem` `anterior` "
                       "where q.idquarto = h.idquarto and anterior.idquarto in (q.idquarto, 0)"),
        QStringLiteral("select h.cnthospedagem from (select idquarto, nome from quarto) x, hospedagem h join quarto q on "
                       "q.idquarto = h.idquarto, hospedagem anterior where anterior.idquarto = x.idquarto"),
    };
    for (const QString &comando : comandos) {
        const auto lidas = linhasLidas(plano, comando);
        EXPECT_EQ(lidas.value("hospedagem"), 1608 + 2 * 1608) << comando.toStdString();
        EXPECT_EQ(lidas.value("quarto por chave"), 1608) << comando.toStdString();
        EXPECT_EQ(lidas.size(), 2) << QStringList(lidas.keys()).join(u',').toStdString() << " em " << comando.toStdString();
    }

    // The tables icons' view, as the server keeps its definition: its tables go by c, a and u.
    const QHash<QString, QString> visoes{
        {QStringLiteral("vw_mesa"), QStringLiteral("select `a`.`idmesa` AS `idmesa`,`c`.`Status` AS `situacao` from (`hotel`.`mesa` `a` "
                                                   "left join `hotel`.`regmesa` `c` on(`c`.`IdRegMesa` = (select `u`.`IdRegMesa` from "
                                                   "`hotel`.`regmesa` `u` where `u`.`IdMesa` = `a`.`idmesa` order by `u`.`IdRegMesa` desc limit 1)))")}};
    const auto visao = linhasLidas(QJsonDocument::fromJson(R"({"query_block": {"nested_loop": [
        {"table": {"table_name": "a", "access_type": "ALL", "r_loops": 1, "r_rows": 30}},
        {"table": {"table_name": "c", "access_type": "eq_ref", "r_loops": 30, "r_rows": 1}}],
        "subqueries": [{"query_block": {"nested_loop": [
        {"table": {"table_name": "u", "access_type": "ref", "r_loops": 30, "r_rows": 3}}]}}]}})").object(),
                                   QStringLiteral("select v.idmesa, v.situacao from vw_mesa v"), visoes);
    EXPECT_EQ(visao.value("mesa"), 30);
    EXPECT_EQ(visao.value("regmesa por chave"), 30);
    EXPECT_EQ(visao.value("regmesa"), 90);
    EXPECT_EQ(visao.size(), 3) << QStringList(visao.keys()).join(u',').toStdString();
}
