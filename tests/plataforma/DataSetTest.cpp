/*
 * Exercises DataSet against a test database that is reset before each test and seeded with one
 * country and the two states RJ and SP. Each test opens a DataSet over a select, drives it through
 * append, edit, post, cancel, remove or a re-read, then checks the data set's state and the rows
 * as the database holds them. Hooks and error handlers are lambdas that capture local counters or
 * codes; a handler that sets ErrorAction::Abort keeps the data set from showing its own box.
 * ScriptedMessages is checked for the boxes that were shown. A second connection, "outra_estacao",
 * changes or locks rows behind the data set's back.
 */
#include "BusyCursor.h"
#include "CronometroSql.h"
#include "DataSet.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class DataSetTest : public ::testing::Test {
protected:
    // Runs before every test, so counts such as 2 states and the order RJ, SP hold at the start of
    // each test.
    void SetUp() override
    {
        TestDatabase::reset();
        TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL')");
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SP', 'SAO PAULO', 'BRA'), ('RJ', 'RIO', 'BRA')");
    }
    // Taken when the fixture is built, before SetUp resets the tables; every DataSet in a test
    // shares this connection.
    QSqlDatabase db = TestDatabase::connection();
    ScriptedMessages &boxes = ScriptedMessages::current();
};

TEST_F(DataSetTest, InsertEditDeleteThroughTheStates)
{
    DataSet cities(db, QStringLiteral("select * from cidade"));
    std::vector<std::string> events;
    cities.beforeInsert = [&](DataSet &) { events.push_back("beforeInsert"); };
    cities.afterInsert = [&](DataSet &ds) {
        events.push_back("afterInsert");
        ds.field("idpais").setValue("BRA");  // defaults of a new row
    };
    cities.beforePost = [&](DataSet &) { events.push_back("beforePost"); };
    cities.afterPost = [&](DataSet &) { events.push_back("afterPost"); };
    cities.beforeDelete = [&](DataSet &) { events.push_back("beforeDelete"); };
    cities.afterDelete = [&](DataSet &) { events.push_back("afterDelete"); };
    ASSERT_TRUE(cities.open());
    EXPECT_EQ(cities.state(), DataSetState::Browse);
    EXPECT_TRUE(cities.isEmpty());

    ASSERT_TRUE(cities.append());
    EXPECT_EQ(cities.state(), DataSetState::Insert);
    cities.field("nomecidade").setValue("CAMPINAS");
    cities.field("idestado").setValue("SP");
    ASSERT_TRUE(cities.post());
    EXPECT_EQ(cities.state(), DataSetState::Browse);
    // Read after post, so a positive key shows the data set fetched the server-assigned id into
    // its buffer.
    const int id = cities.field("idcidade").asInteger();
    EXPECT_GT(id, 0) << "the new key is read back from the server";
    EXPECT_EQ(TestDatabase::scalar("select idpais from cidade where idcidade = :id", {{"id", id}}).toString(), "BRA");

    // Assigning a field while browsing starts an edit; only the changed column is written.
    TestDatabase::otherWorkstation();
    QSqlQuery(QSqlDatabase::database("outra_estacao")).exec("update cidade set idpais = null");
    // No edit() call: assigning a field in Browse switches the data set to Edit.
    cities.field("idestado").setValue("RJ");
    EXPECT_EQ(cities.state(), DataSetState::Edit);
    ASSERT_TRUE(cities.post());
    EXPECT_EQ(TestDatabase::scalar("select idestado from cidade").toString(), "RJ");
    EXPECT_TRUE(TestDatabase::scalar("select idpais from cidade").isNull()) << "an unchanged column is not written back";

    cities.field("nomecidade").setValue("OUTRA");
    // Discards the unposted name, so the buffer returns to the last posted value, CAMPINAS.
    cities.cancel();
    EXPECT_EQ(cities.field("nomecidade").asString(), "CAMPINAS");

    ASSERT_TRUE(cities.remove());
    EXPECT_TRUE(cities.isEmpty());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from cidade").toInt(), 0);
    // The edit post fires beforePost and afterPost again but no insert hooks, and cancel fires
    // none.
    EXPECT_EQ(events, (std::vector<std::string>{"beforeInsert", "afterInsert", "beforePost", "afterPost", "beforePost",
                                                "afterPost", "beforeDelete", "afterDelete"}));
}

TEST_F(DataSetTest, HookThrowingAbortStopsTheOperationSilently)
{
    DataSet states(db, QStringLiteral("select * from estado order by idestado"));
    // Throwing Abort from a before-hook makes append and remove return false, leave the state at
    // Browse and show no box.
    states.beforeInsert = [](DataSet &) { throw Abort(); };
    states.beforeDelete = [](DataSet &) { throw Abort(); };
    ASSERT_TRUE(states.open());
    EXPECT_FALSE(states.append());
    EXPECT_EQ(states.state(), DataSetState::Browse);
    EXPECT_FALSE(states.remove());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from estado").toInt(), 2);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DataSetTest, DatabaseRefusalsReachTheHandlersWithTheirCodes)
{
    // A city that points at SP, so deleting SP is refused by the database.
    TestDatabase::exec("insert into cidade (nomecidade, idestado) values ('SANTOS', 'SP')");
    DataSet states(db, QStringLiteral("select * from estado order by idestado"));
    QString deleteCode, postCode;
    states.onDeleteError = [&](DataSet &, const DatabaseError &e, ErrorAction &action) {
        deleteCode = e.code;
        action = ErrorAction::Abort;
    };
    states.onPostError = [&](DataSet &, const DatabaseError &e, ErrorAction &action) {
        postCode = e.code;
        action = ErrorAction::Abort;
    };
    ASSERT_TRUE(states.open());
    ASSERT_TRUE(states.locate("idestado", "SP"));
    EXPECT_FALSE(states.remove());
    EXPECT_EQ(deleteCode, "1451");
    // A refused delete does not drop the row from the buffer.
    EXPECT_EQ(states.recordCount(), 2) << "the refused row stays in the data set";

    ASSERT_TRUE(states.append());
    states.field("idestado").setValue("rj");  // the same key in another case
    EXPECT_FALSE(states.post());
    EXPECT_EQ(postCode, "1062");
    // The typed row stays in Insert for correction, so cancel is needed before the next check.
    EXPECT_EQ(states.state(), DataSetState::Insert) << "a refused post keeps what was typed";
    states.cancel();
    EXPECT_TRUE(boxes.boxes().empty()) << "Abort means the handler has spoken";

    // Without a handler the error is shown.
    DataSet plain(db, QStringLiteral("select * from estado"));
    ASSERT_TRUE(plain.open());
    ASSERT_TRUE(plain.locate("idestado", "SP"));
    EXPECT_FALSE(plain.remove());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Este registro está ligado a outros e não pode ser excluído nem mudar de código: nada foi gravado.");
}

TEST_F(DataSetTest, RowDeletedByAnotherWorkstationIsNeverReportedSaved)
{
    DataSet states(db, QStringLiteral("select * from estado order by idestado"));
    int postErrors = 0, deleteErrors = 0;
    states.onPostError = [&](DataSet &, const DatabaseError &, ErrorAction &action) {
        ++postErrors;
        action = ErrorAction::Abort;
    };
    states.onDeleteError = [&](DataSet &, const DatabaseError &, ErrorAction &action) {
        ++deleteErrors;
        action = ErrorAction::Abort;
    };
    ASSERT_TRUE(states.open());
    ASSERT_TRUE(states.locate("idestado", "RJ"));
    // This QSqlQuery constructor runs the statement at once, on the other connection; the data set
    // still holds RJ in its buffer.
    QSqlQuery(QStringLiteral("delete from estado where idestado = 'RJ'"), TestDatabase::otherWorkstation());

    ASSERT_TRUE(states.edit());
    states.field("nome").setValue("RIO DE JANEIRO");
    // The update finds no row, and the data set counts that as a post error instead of reporting
    // the row saved.
    EXPECT_FALSE(states.post());
    EXPECT_EQ(postErrors, 1);
    EXPECT_EQ(states.state(), DataSetState::Edit) << "what was typed is kept";
    states.cancel();
    EXPECT_FALSE(states.remove());
    EXPECT_EQ(deleteErrors, 1);

    // Storing the value that is there already still counts the row (found rows, not changed rows).
    SqlQuery same(db, QStringLiteral("update estado set nome = 'SAO PAULO' where idestado = 'SP'"));
    ASSERT_TRUE(same.exec());
    EXPECT_EQ(same.numRowsAffected(), 1);
}

// A plain deletion of a row another desk holds waits under the busy cursor and, the row let go
// after the first wait, finishes on its second attempt: the person sees no box.
TEST_F(DataSetTest, ADeletionOfARowHeldElsewhereFinishesOnItsRetry)
{
    const QVariant espera = TestDatabase::scalar("select @@session.innodb_lock_wait_timeout");
    TestDatabase::exec("set session innodb_lock_wait_timeout = 1");
    QSqlQuery outra(TestDatabase::otherWorkstation());
    ASSERT_TRUE(outra.exec("start transaction"));
    // In an open transaction, this keeps a lock on the RJ row until the rollback.
    ASSERT_TRUE(outra.exec("select idestado from estado where idestado = 'RJ' for update"));
    DataSet states(db, QStringLiteral("select * from estado order by idestado"));
    ASSERT_TRUE(states.open());
    ASSERT_TRUE(states.locate("idestado", "RJ"));

    // The other desk lets the row go once the program's first delete has given up waiting.
    QList<bool> busy;
    // Called for each statement the program runs; for deletes it records whether a cursor override
    // is active, and on the first one it releases the lock so the second attempt can succeed.
    Sql::setStatementTimer([&](const QString &sql, qint64) {
        if (!sql.startsWith(QLatin1String("delete")))
            return;
        busy << (QGuiApplication::overrideCursor() != nullptr);
        if (busy.size() == 1)
            outra.exec("rollback");
    });
    BusyCursor::installForOperations();
    boxes.clear();
    const bool removed = states.remove();
    // The timer, the running indicator, the lock and the timeout are undone before any
    // expectation, so a failure cannot leave them set for later tests.
    Sql::setStatementTimer({});
    Transaction::setRunningIndicator({});
    outra.exec("rollback");
    TestDatabase::exec("set session innodb_lock_wait_timeout = :s", {{"s", espera}});

    // On failure, prints the texts of any boxes shown, joined by '|'.
    EXPECT_TRUE(removed) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(busy, QList<bool>({true, true})) << "two attempts, each under the busy cursor";
    EXPECT_TRUE(boxes.boxes().empty());
    // Only SP remains, so the RJ delete took effect.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(idestado) from estado").toString(), "SP");
}

TEST_F(DataSetTest, RequiredColumnLeftEmptyIsReportedByName)
{
    DataSet rules(db, QStringLiteral("select * from normas"));
    DatabaseError seen;
    rules.onPostError = [&](DataSet &, const DatabaseError &e, ErrorAction &action) {
        seen = e;
        action = ErrorAction::Abort;
    };
    ASSERT_TRUE(rules.open());
    ASSERT_TRUE(rules.append());
    // A null QString in the required column; the post is refused and the handler gets the column's
    // name and the server's message.
    rules.field("norma").setValue(QString());
    EXPECT_FALSE(rules.post());
    EXPECT_TRUE(seen.requiredField);
    EXPECT_EQ(seen.fieldName, "norma");
    EXPECT_TRUE(seen.message.toUpper().contains("MUST HAVE A VALUE"));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from normas").toInt(), 0);
}

TEST_F(DataSetTest, FieldsKnowTheirColumns)
{
    DataSet users(db, QStringLiteral("select * from permisso"));
    ASSERT_TRUE(users.open());
    EXPECT_EQ(users.field("login").size(), 15);
    EXPECT_TRUE(users.field("login").required());
    EXPECT_FALSE(users.field("senha").required());
    // The key is not required because the server supplies it.
    EXPECT_FALSE(users.field("cntpermisso").required()) << "the server gives the key";
    // Lookup ignores case, while name() keeps the column's own spelling.
    EXPECT_EQ(users.field("LOGIN").name(), "login") << "fields are found without regard to case";
}

TEST_F(DataSetTest, ParametersNavigationAndRefresh)
{
    DataSet states(db, QStringLiteral("select * from estado where idpais = :pidpais order by idestado"));
    // Bound to :pidpais before open; the select reads it when the data set opens.
    states.setParam("pidpais", "BRA");
    ASSERT_TRUE(states.open());
    ASSERT_EQ(states.recordCount(), 2);
    QStringList seen;
    for (states.first(); !states.eof(); states.next())
        seen << states.field("idestado").asString();
    EXPECT_EQ(seen, (QStringList{"RJ", "SP"}));

    // "sp" finds SP, so locate also ignores case.
    ASSERT_TRUE(states.locate("idestado", "sp"));
    TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('AC', 'ACRE', 'BRA')");
    // AC sorts before SP, so SP moves from position 1 to 2, yet the cursor follows the key and
    // stays on SP.
    ASSERT_TRUE(states.refresh());
    EXPECT_EQ(states.recordCount(), 3);
    EXPECT_EQ(states.field("idestado").asString(), "SP") << "refresh keeps the cursor on the same key";
}

TEST_F(DataSetTest, StatementsOverSeveralTablesAreReadOnlyUnlessTold)
{
    TestDatabase::exec("insert into cidade (nomecidade, idestado) values ('SANTOS', 'SP')");
    DataSet joined(db, QStringLiteral("select c.*, e.nome from cidade c join estado e on e.idestado = c.idestado"));
    ASSERT_TRUE(joined.open());
    // With a join, no update table is chosen, so the data set is read-only until one is set and it
    // is reopened.
    EXPECT_TRUE(joined.updateTable().isEmpty());
    joined.setUpdateTable("cidade");
    joined.close();
    ASSERT_TRUE(joined.open());
    // The edit posts to cidade only; e.nome is not written.
    joined.field("nomecidade").setValue("SANTOS DUMONT");
    ASSERT_TRUE(joined.post());
    EXPECT_EQ(TestDatabase::scalar("select nomecidade from cidade").toString(), "SANTOS DUMONT");
}


// A list read again keeps the row its user is on by the row's key, whatever rows came or went
// before it; where the cursor goes when that row is gone is the caller's choice, and a list on no
// row that keeps "none" stays on none.
TEST_F(DataSetTest, ReadingAgainKeepsTheCurrentRowByItsKey)
{
    using Sumiu = DataSet::WhenAbsent;
    // atual is the row that is current before the re-read, apagado is the row the other desk
    // deletes, seSumiu is where to go if the current row vanishes, and esperado is the row
    // expected afterwards.
    struct Caso {
        const char *nome;
        const char *atual;    // "" for no row current
        const char *apagado;  // the row another desk deletes meanwhile
        Sumiu seSumiu;
        const char *esperado;  // "" for no row current
    };
    // Tracing gone_goes_to_the_first_row: the rows are AC and SP, with SP current; RJ and AM are
    // added and SP is deleted, leaving AC, AM, RJ, so FirstRow lands on AC. In
    // gone_goes_to_the_last_row, AC is deleted, leaving AM, RJ, SP, so LastRow lands on SP.
    const Caso casos[] = {
        {"kept_after_a_row_added_before_it", "SP", "", Sumiu::NoRow, "SP"},
        {"kept_after_the_row_before_it_left", "SP", "RJ", Sumiu::NoRow, "SP"},
        {"gone_goes_to_the_first_row", "SP", "SP", Sumiu::FirstRow, "AC"},
        {"gone_goes_to_the_last_row", "AC", "AC", Sumiu::LastRow, "SP"},
        {"gone_leaves_no_row_current", "SP", "SP", Sumiu::NoRow, ""},
        {"no_row_current_stays_so", "", "", Sumiu::NoRow, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts again from AC and SP, so earlier cases cannot shift positions.
        TestDatabase::exec("delete from estado");
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('AC', 'ACRE', 'BRA'), ('SP', 'SAO PAULO', 'BRA')");
        DataSet estados(db, QStringLiteral("select * from estado order by idestado"));
        ASSERT_TRUE(estados.open());
        if (*caso.atual)
            ASSERT_TRUE(estados.locate("idestado", caso.atual));
        else
            ASSERT_TRUE(estados.openAt([](const DataSet &) { return DataSet::NoRow; }));
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('RJ', 'RIO', 'BRA'), ('AM', 'AMAZONAS', 'BRA')");
        TestDatabase::exec("delete from estado where idestado = :e", {{"e", caso.apagado}});

        // Reads again and looks for the old key; seSumiu applies only when that key is gone.
        ASSERT_TRUE(estados.reopenKeepingRow("idestado", caso.seSumiu));
        EXPECT_EQ(estados.hasCurrentRow(), *caso.esperado != 0);
        EXPECT_EQ(estados.currentKey("idestado").toString(), caso.esperado);
    }
}

} // namespace

namespace {

// openAt reads an open data set again in place: one reset, the chosen row current, never the
// closed state in between (the widgets of a form would blank and ask for missing fields).
TEST_F(DataSetTest, OpenAtReadsAgainInPlaceOnTheChosenRow)
{
    DataSet estados(db, QStringLiteral("select * from estado order by idestado"));
    ASSERT_TRUE(estados.open());
    int resets = 0;
    bool fechou = false;
    // Counts resets and notes whether the data set was ever closed during one, which the in-place
    // read must never do.
    QObject::connect(&estados, &DataSet::rowsReset, [&] {
        ++resets;
        fechou = fechou || !estados.isOpen();
    });
    // The statement changes while the data set is open; openAt then runs it with the new
    // parameter.
    estados.setSql(QStringLiteral("select * from estado where idestado >= :p order by idestado"));
    estados.setParam(QStringLiteral("p"), QStringLiteral("RJ"));
    // The chooser returns an index: 2 rows (RJ, SP) give 2 - 1 = 1, which is SP.
    ASSERT_TRUE(estados.openAt([](const DataSet &ds) { return ds.recordCount() - 1; }));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(estados.recordCount(), 2);
    EXPECT_EQ(estados.value(QStringLiteral("idestado")).toString(), QStringLiteral("SP"));
    // Calling open on a data set already open reads nothing again, so the reset count stays 1.
    EXPECT_TRUE(estados.open()) << "open leaves an open data set as it is";
    EXPECT_EQ(resets, 1);

    // A pending edit is never thrown away by a new read.
    estados.field(QStringLiteral("nome")).setValue(QStringLiteral("SAO PAULO (SP)"));
    EXPECT_FALSE(estados.openAt({}));
    EXPECT_EQ(estados.state(), DataSetState::Edit);
}

} // namespace
