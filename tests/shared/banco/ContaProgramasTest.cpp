#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The programs' account (the fixture's connection has exactly its rights) changes rows, never
// the schema, the accounts or the database itself; the database is whole afterwards.
TEST(ContaProgramas, RefusesWhatChangesTheSchema)
{
    const char *const recusados[] = {
        "drop table anormal",
        "truncate table anormal",
        "alter table anormal add column apagado int",
        "rename table anormal to anormal_velho",
        "create table novidade (id int)",
        "create index ix_novo on anormal (datahora)",
        "create or replace view vw_novo as select 1",
        "drop view vw_quitacao_hospedagem",
        "create procedure novo() select 1",
        "drop procedure Fluxocaixa",
        "create trigger apaga before insert on anormal for each row set new.datahora = null",
        "grant all on *.* to current_user()",
        "create user intruso",
        "delete from mysql.proc",
        "drop database",
    };
    for (const char *sql : recusados) {
        QString texto = QString::fromLatin1(sql);
        if (texto == QLatin1String("drop database"))
            texto += QStringLiteral(" `%1`").arg(TestDatabase::name());
        QSqlQuery q(TestDatabase::connection());
        EXPECT_FALSE(q.exec(texto)) << sql;
        // Refused for want of the right, not for another reason.
        EXPECT_TRUE(QStringList({"1044", "1045", "1142", "1227", "1370"}).contains(q.lastError().nativeErrorCode()))
            << sql << ": " << q.lastError().text().toStdString();
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from information_schema.routines where routine_schema = database()").toInt(), 5);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from information_schema.columns where table_schema = database() "
                                   "and table_name = 'anormal' and column_name = 'apagado'").toInt(), 0);
}

} // namespace
