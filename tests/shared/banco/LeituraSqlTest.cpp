/*
 * Checks LeituraSql::comNomesDeAgora, which rewrites the text of a trigger, routine or view so
 * that every place that names a moved table or routine names it where it now is. Each Caso gives a
 * source text and its sql_mode, plus two expected results: one for the text made again in h and
 * one for it made again in h_extras. A "?" result means the reader must report doubts and return
 * the text untouched. The parameterized test runs every case in both places. The plain tests cover
 * a table moved under its own name, routines moved beside the hotel's database, and parameters
 * spelled like the table, read through LeituraSql::parametros.
 */
#include "banco/LeituraSql.h"

#include <gtest/gtest.h>

namespace {

// A text of the database h, whose table tlog moved to h_extras as tlog_2, made again in h (a
// trigger of a hotel's table) or in h_extras (a routine or view).
struct Caso {
    // Also the gtest instance name given at INSTANTIATE_TEST_SUITE_P, so it must be a unique
    // identifier.
    const char *nome;
    const char *texto;
    // Passed as the server's sql_mode: with ANSI_QUOTES "tlog" is an identifier and is rewritten,
    // without it it is a string and is left; NO_BACKSLASH_ESCAPES makes 'a\' a closed string;
    // ORACLE is read as doubt.
    const char *sqlMode;
    const char *emH;       // made again in h; "?" when it cannot be read with certainty
    // Here the bare new name is enough, but a name that was qualified with h (h.tlog) still gains
    // `h_extras` because it pointed at the old place.
    const char *noExtras;  // made again in h_extras
};

const Caso casos[] = {
    {"insert_sem_into", "INSERT tlog (tlog, txt) VALUES (new.nome, 'x')", "",
     "INSERT `h_extras`.`tlog_2` (tlog, txt) VALUES (new.nome, 'x')", "INSERT `tlog_2` (tlog, txt) VALUES (new.nome, 'x')"},
    {"insert_values", "insert tlog values (null, 1)", "", "insert `h_extras`.`tlog_2` values (null, 1)",
     "insert `tlog_2` values (null, 1)"},
    {"insert_modificadores", "INSERT LOW_PRIORITY IGNORE INTO tlog SET txt = 1", "",
     "INSERT LOW_PRIORITY IGNORE INTO `h_extras`.`tlog_2` SET txt = 1", "INSERT LOW_PRIORITY IGNORE INTO `tlog_2` SET txt = 1"},
    {"replace", "REPLACE tlog (tlog) VALUES (REPLACE(tlog, 'a', 'b'))", "", "REPLACE `h_extras`.`tlog_2` (tlog) VALUES (REPLACE(tlog, 'a', 'b'))",
     "REPLACE `tlog_2` (tlog) VALUES (REPLACE(tlog, 'a', 'b'))"},
    {"update_modificadores", "UPDATE LOW_PRIORITY IGNORE tlog SET tlog.txt = 1", "",
     "UPDATE LOW_PRIORITY IGNORE `h_extras`.`tlog_2` SET `h_extras`.`tlog_2`.txt = 1", "UPDATE LOW_PRIORITY IGNORE `tlog_2` SET `tlog_2`.txt = 1"},
    {"lista_com_virgula", "SELECT count(*) FROM quarto q, tlog l, h.tlog", "",
     "SELECT count(*) FROM quarto q, `h_extras`.`tlog_2` l, `h_extras`.`tlog_2`", "SELECT count(*) FROM quarto q, `tlog_2` l, `h_extras`.`tlog_2`"},
    {"entre_parenteses", "SELECT 1 FROM (tlog) JOIN ((quarto)) ON 1 LEFT JOIN tlog x USING (id)", "",
     "SELECT 1 FROM (`h_extras`.`tlog_2`) JOIN ((quarto)) ON 1 LEFT JOIN `h_extras`.`tlog_2` x USING (id)",
     "SELECT 1 FROM (`tlog_2`) JOIN ((quarto)) ON 1 LEFT JOIN `tlog_2` x USING (id)"},
    {"aspas_ansi", "INSERT INTO \"tlog\" (\"tlog\", txt) VALUES ('a\\', \"tlog\".x)", "ANSI_QUOTES,NO_BACKSLASH_ESCAPES",
     "INSERT INTO `h_extras`.`tlog_2` (\"tlog\", txt) VALUES ('a\\', `h_extras`.`tlog_2`.x)",
     "INSERT INTO `tlog_2` (\"tlog\", txt) VALUES ('a\\', `tlog_2`.x)"},
    {"aspas_sem_ansi", "SELECT \"tlog\" FROM tlog", "", "SELECT \"tlog\" FROM `h_extras`.`tlog_2`", "SELECT \"tlog\" FROM `tlog_2`"},
    {"apelido_como_a_tabela", "SELECT count(*) FROM quarto AS tlog WHERE tlog.idquarto > 0", "",
     "SELECT count(*) FROM quarto AS tlog WHERE tlog.idquarto > 0", "SELECT count(*) FROM quarto AS tlog WHERE tlog.idquarto > 0"},
    {"apelido_sem_as", "SELECT tlog.x FROM quarto tlog JOIN tlog t ON t.id = tlog.id", "",
     "SELECT tlog.x FROM quarto tlog JOIN `h_extras`.`tlog_2` t ON t.id = tlog.id",
     "SELECT tlog.x FROM quarto tlog JOIN `tlog_2` t ON t.id = tlog.id"},
    {"textos", "INSERT INTO tlog VALUES ('FROM tlog; tlog.x; INTO tlog', \"it\\\"s tlog\", 'a''tlog')", "",
     "INSERT INTO `h_extras`.`tlog_2` VALUES ('FROM tlog; tlog.x; INTO tlog', \"it\\\"s tlog\", 'a''tlog')",
     "INSERT INTO `tlog_2` VALUES ('FROM tlog; tlog.x; INTO tlog', \"it\\\"s tlog\", 'a''tlog')"},
    {"barra_sem_escape", "SELECT 'a\\' FROM tlog WHERE x = ' FROM tlog'", "NO_BACKSLASH_ESCAPES",
     "SELECT 'a\\' FROM `h_extras`.`tlog_2` WHERE x = ' FROM tlog'", "SELECT 'a\\' FROM `tlog_2` WHERE x = ' FROM tlog'"},
    {"comentarios", "SELECT 1 -- FROM tlog\n# tlog.x\n/* INTO tlog */ FROM tlog --\x01 tlog.y\n", "",
     "SELECT 1 -- FROM tlog\n# tlog.x\n/* INTO tlog */ FROM `h_extras`.`tlog_2` --\x01 tlog.y\n",
     "SELECT 1 -- FROM tlog\n# tlog.x\n/* INTO tlog */ FROM `tlog_2` --\x01 tlog.y\n"},
    {"menos_menos_sem_espaco", "SELECT 1--tlog.x\nFROM tlog", "", "SELECT 1--`h_extras`.`tlog_2`.x\nFROM `h_extras`.`tlog_2`",
     "SELECT 1--`tlog_2`.x\nFROM `tlog_2`"},
    {"comentario_executavel", "SELECT 1 /*!50001 FROM tlog */", "", "SELECT 1 /*!50001 FROM `h_extras`.`tlog_2` */",
     "SELECT 1 /*!50001 FROM `tlog_2` */"},
    {"crases", "SELECT `tlog`.`tlog` FROM `tlog`, `x``tlog`", "", "SELECT `h_extras`.`tlog_2`.`tlog` FROM `h_extras`.`tlog_2`, `x``tlog`",
     "SELECT `tlog_2`.`tlog` FROM `tlog_2`, `x``tlog`"},
    {"variavel", "BEGIN DECLARE tlog INT; SELECT count(*) INTO tlog FROM tlog; SET tlog = tlog + 1; END", "",
     "BEGIN DECLARE tlog INT; SELECT count(*) INTO tlog FROM `h_extras`.`tlog_2`; SET tlog = tlog + 1; END",
     "BEGIN DECLARE tlog INT; SELECT count(*) INTO tlog FROM `tlog_2`; SET tlog = tlog + 1; END"},
    {"cursor_e_fetch", "BEGIN DECLARE c CURSOR FOR SELECT id FROM tlog; FETCH NEXT FROM c INTO tlog_x; END", "",
     "BEGIN DECLARE c CURSOR FOR SELECT id FROM `h_extras`.`tlog_2`; FETCH NEXT FROM c INTO tlog_x; END",
     "BEGIN DECLARE c CURSOR FOR SELECT id FROM `tlog_2`; FETCH NEXT FROM c INTO tlog_x; END"},
    {"delete_multiplo", "DELETE tlog FROM tlog WHERE tlog.txt = 'x'", "",
     "DELETE `h_extras`.`tlog_2` FROM `h_extras`.`tlog_2` WHERE `h_extras`.`tlog_2`.txt = 'x'",
     "DELETE `tlog_2` FROM `tlog_2` WHERE `tlog_2`.txt = 'x'"},
    {"delete_de_apelido", "DELETE tlog FROM quarto AS tlog WHERE tlog.id = 0", "", "DELETE tlog FROM quarto AS tlog WHERE tlog.id = 0",
     "DELETE tlog FROM quarto AS tlog WHERE tlog.id = 0"},
    {"delete_using", "DELETE FROM tlog USING tlog JOIN quarto q ON q.id = tlog.id", "",
     "DELETE FROM `h_extras`.`tlog_2` USING `h_extras`.`tlog_2` JOIN quarto q ON q.id = `h_extras`.`tlog_2`.id",
     "DELETE FROM `tlog_2` USING `tlog_2` JOIN quarto q ON q.id = `tlog_2`.id"},
    {"funcoes_com_from", "SELECT EXTRACT(YEAR FROM tlog), TRIM(LEADING 'x' FROM tlog) FROM quarto", "",
     "SELECT EXTRACT(YEAR FROM tlog), TRIM(LEADING 'x' FROM tlog) FROM quarto",
     "SELECT EXTRACT(YEAR FROM tlog), TRIM(LEADING 'x' FROM tlog) FROM quarto"},
    {"subconsulta", "UPDATE quarto SET x = (SELECT max(id) FROM tlog WHERE tlog.id IN (SELECT id FROM tlog)) WHERE 1", "",
     "UPDATE quarto SET x = (SELECT max(id) FROM `h_extras`.`tlog_2` WHERE `h_extras`.`tlog_2`.id IN (SELECT id FROM `h_extras`.`tlog_2`)) WHERE 1",
     "UPDATE quarto SET x = (SELECT max(id) FROM `tlog_2` WHERE `tlog_2`.id IN (SELECT id FROM `tlog_2`)) WHERE 1"},
    {"on_duplicate_e_for_update", "INSERT INTO tlog (id) SELECT id FROM quarto FOR UPDATE ON DUPLICATE KEY UPDATE tlog = 1", "",
     "INSERT INTO `h_extras`.`tlog_2` (id) SELECT id FROM quarto FOR UPDATE ON DUPLICATE KEY UPDATE tlog = 1",
     "INSERT INTO `tlog_2` (id) SELECT id FROM quarto FOR UPDATE ON DUPLICATE KEY UPDATE tlog = 1"},
    {"rotulo_e_coluna", "tlog: LOOP LEAVE tlog; END LOOP tlog", "", "tlog: LOOP LEAVE tlog; END LOOP tlog", "tlog: LOOP LEAVE tlog; END LOOP tlog"},
    {"visao_do_servidor", "select `h`.`tlog`.`tlog` AS `tlog` from (`h`.`tlog` join `h`.`tlog` `t` on(`t`.`id` = `h`.`tlog`.`id`))", "",
     "select `h_extras`.`tlog_2`.`tlog` AS `tlog` from (`h_extras`.`tlog_2` join `h_extras`.`tlog_2` `t` on(`t`.`id` = `h_extras`.`tlog_2`.`id`))",
     "select `h_extras`.`tlog_2`.`tlog` AS `tlog` from (`h_extras`.`tlog_2` join `h_extras`.`tlog_2` `t` on(`t`.`id` = `h_extras`.`tlog_2`.`id`))"},
    {"outro_banco", "SELECT outro.tlog.x FROM outro.tlog, h_extras.tlog", "", "SELECT outro.tlog.x FROM outro.tlog, h_extras.tlog",
     "SELECT outro.tlog.x FROM outro.tlog, h_extras.tlog"},
    {"sequencia", "SELECT nextval(tlog), NEXT VALUE FOR h.tlog, setval(outro.tlog, 1)", "",
     "SELECT nextval(`h_extras`.`tlog_2`), NEXT VALUE FOR `h_extras`.`tlog_2`, setval(outro.tlog, 1)",
     "SELECT nextval(`tlog_2`), NEXT VALUE FOR `h_extras`.`tlog_2`, setval(outro.tlog, 1)"},
    {"truncate", "TRUNCATE TABLE tlog", "", "TRUNCATE TABLE `h_extras`.`tlog_2`", "TRUNCATE TABLE `tlog_2`"},
    // What cannot be read with certainty is said, and left as it was.
    {"prefixo_de_apelido_e_tabela", "SELECT tlog.x FROM tlog, quarto AS tlog", "", "?", "?"},
    {"prefixo_de_variavel", "BEGIN DECLARE tlog ROW(x INT); SELECT tlog.x FROM quarto; END", "", "?", "?"},
    {"sql_dinamico", "BEGIN PREPARE s FROM 'INSERT INTO tlog VALUES (1)'; EXECUTE s; END", "", "?", "?"},
    {"ddl", "BEGIN CREATE TEMPORARY TABLE x LIKE tlog; END", "", "?", "?"},
    {"consulta_nomeada", "WITH tlog AS (SELECT 1 AS x) SELECT x FROM tlog", "", "?", "?"},
    {"texto_aberto", "SELECT 'x FROM tlog", "", "?", "?"},
    {"modo_oracle", "SELECT x FROM tlog", "ORACLE", "?", "?"},
    {"outra_versao", "SELECT 1 /*!999999 FROM tlog */", "", "?", "?"},
    // Nothing of the moved table: as it is.
    {"sem_a_tabela", "SELECT 'a\\' FROM quarto WHERE `x` = 1 /* */", "", "SELECT 'a\\' FROM quarto WHERE `x` = 1 /* */",
     "SELECT 'a\\' FROM quarto WHERE `x` = 1 /* */"},
};

// Carries no state of its own; each instance gets one Caso through GetParam.
class LeituraSqlTest : public ::testing::TestWithParam<Caso> {};

TEST_P(LeituraSqlTest, AMovedTableIsNamedWhereItIsNowWhereverATableIsNamedAndNowhereElse)
{
    const Caso &caso = GetParam();
    // Every case runs twice: first with the text run in h, then in h_extras; the third Lugar
    // member picks which expected column applies.
    for (const bool noExtras : {false, true}) {
        // Lugar given positionally: the hotel's database, the extras database, the database the
        // text runs in (ondeRoda), and the moved tables mapped from old name to new name (tlog
        // became tlog_2).
        const LeituraSql::Lugar lugar{QStringLiteral("h"), QStringLiteral("h_extras"), noExtras ? QStringLiteral("h_extras") : QStringLiteral("h"),
                                      {{QStringLiteral("tlog"), QStringLiteral("tlog_2")}}};
        // The empty third argument declares no parameters outside the text; the result carries the
        // rewritten texto and the list of duvidas.
        const LeituraSql::Reescrita lida = LeituraSql::comNomesDeAgora(QString::fromUtf8(caso.texto), QString::fromLatin1(caso.sqlMode), {}, lugar);
        const QString esperado = QString::fromUtf8(noExtras ? caso.noExtras : caso.emH);
        // A doubtful text must come back byte for byte as given, so a caller never receives a
        // half-rewritten body.
        if (esperado == QLatin1String("?")) {
            EXPECT_FALSE(lida.duvidas.isEmpty()) << lida.texto.toStdString();
            EXPECT_EQ(lida.texto, QString::fromUtf8(caso.texto)) << "a text in doubt is left as it was";
        } else {
            // Compared with an empty list rather than isEmpty so that, on failure, the doubts
            // themselves are printed.
            EXPECT_EQ(lida.duvidas, QStringList()) << caso.texto;
            EXPECT_EQ(lida.texto, esperado) << (noExtras ? "in h_extras" : "in h");
        }
    }
}

// Names each instance after Caso::nome, so a failure reports the form by name.
INSTANTIATE_TEST_SUITE_P(Formas, LeituraSqlTest, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

// Not renamed, a bare name in a text made again where the table is needs nothing.
TEST(LeituraSql, ATableMovedUnderItsOwnNameIsLeftBareWhereItIsAndNamedWithItsDatabaseElsewhere)
{
    // The table kept its name and the text runs in h_extras: a bare tlog already resolves there
    // and stays bare, while h.tlog points at the old place and is rewritten.
    LeituraSql::Lugar lugar{QStringLiteral("h"), QStringLiteral("h_extras"), QStringLiteral("h_extras"),
                            {{QStringLiteral("tlog"), QStringLiteral("tlog")}}};
    const QString texto = QStringLiteral("INSERT tlog SELECT * FROM h.tlog, tlog");
    EXPECT_EQ(LeituraSql::comNomesDeAgora(texto, {}, {}, lugar).texto, QStringLiteral("INSERT tlog SELECT * FROM `h_extras`.`tlog`, tlog"));
    // The same move, but the text runs in h: a bare tlog would now find nothing in h, so every
    // mention gains `h_extras`.
    lugar.ondeRoda = QStringLiteral("h");
    EXPECT_EQ(LeituraSql::comNomesDeAgora(texto, {}, {}, lugar).texto,
              QStringLiteral("INSERT `h_extras`.`tlog` SELECT * FROM `h_extras`.`tlog`, `h_extras`.`tlog`"));
}

// A routine that moved beside is called there; made beside, a text names the hotel's tables with
// the hotel's database.
TEST(LeituraSql, ARoutineOrATableThatIsElsewhereIsNamedWhereItIs)
{
    // No table moved. The fifth member lists quarto as a table of the hotel's database, and the
    // sixth lists procedure sp and function f, both now in h_extras.
    LeituraSql::Lugar lugar{QStringLiteral("h"), QStringLiteral("h_extras"), QStringLiteral("h"), {}, {QStringLiteral("quarto")},
                            {{QStringLiteral("PROCEDURE"), QStringLiteral("sp"), QStringLiteral("h_extras")},
                             {QStringLiteral("FUNCTION"), QStringLiteral("f"), QStringLiteral("h_extras")}}};
    // Mixes bare and qualified calls, a nested call, a column prefix and a string literal that
    // looks like a call.
    const QString texto = QStringLiteral("BEGIN CALL sp(f(1)); CALL h.sp; SELECT f(x), quarto.nome, 'f(1)' FROM quarto; END");
    // Run in h: sp and f gain `h_extras`, both bare and as h.sp; the literal 'f(1)' and quarto
    // stay as they are.
    EXPECT_EQ(LeituraSql::comNomesDeAgora(texto, {}, {}, lugar).texto,
              QStringLiteral("BEGIN CALL `h_extras`.`sp`(`h_extras`.`f`(1)); CALL `h_extras`.`sp`; SELECT `h_extras`.`f`(x), quarto.nome, "
                             "'f(1)' FROM quarto; END"));
    // Run in h_extras: sp and f resolve bare, but h.sp still points at the old place, and quarto
    // with its prefix gains `h`.
    lugar.ondeRoda = QStringLiteral("h_extras");
    EXPECT_EQ(LeituraSql::comNomesDeAgora(texto, {}, {}, lugar).texto,
              QStringLiteral("BEGIN CALL sp(f(1)); CALL `h_extras`.`sp`; SELECT f(x), `h`.`quarto`.nome, 'f(1)' FROM `h`.`quarto`; END"));
    // A statement that creates a table, made beside the hotel's database, is reported as doubt
    // rather than rewritten.
    EXPECT_FALSE(LeituraSql::comNomesDeAgora(QStringLiteral("CREATE TEMPORARY TABLE t SELECT f(1)"), {}, {}, lugar).duvidas.isEmpty());
}

TEST(LeituraSql, AParameterSpelledLikeTheTableIsAVariable)
{
    // The parser drops backquotes and skips the commas inside DECIMAL(10,2) and ROW(...), giving
    // exactly three names.
    EXPECT_EQ(LeituraSql::parametros(QStringLiteral("IN tlog INT, OUT `b c` DECIMAL(10,2), d ROW(x INT, y INT)"), {}),
              (QStringList{QStringLiteral("tlog"), QStringLiteral("b c"), QStringLiteral("d")}));
    const LeituraSql::Lugar lugar{QStringLiteral("h"), QStringLiteral("h_extras"), QStringLiteral("h_extras"),
                                  {{QStringLiteral("tlog"), QStringLiteral("tlog_2")}}};
    // With tlog declared as a parameter, tlog.x could be a field of that variable or a column of
    // the table, so it is doubt.
    EXPECT_FALSE(LeituraSql::comNomesDeAgora(QStringLiteral("SELECT tlog.x FROM quarto"), {}, {QStringLiteral("tlog")}, lugar).duvidas.isEmpty());
    // INTO is a table position and is rewritten (bare, since the text runs in h_extras), while
    // tlog inside VALUES is the parameter and is left.
    EXPECT_EQ(LeituraSql::comNomesDeAgora(QStringLiteral("INSERT INTO tlog VALUES (tlog)"), {}, {QStringLiteral("tlog")}, lugar).texto,
              QStringLiteral("INSERT INTO `tlog_2` VALUES (tlog)"));
}

} // namespace
