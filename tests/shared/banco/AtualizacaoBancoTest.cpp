#include "banco/AtualizacaoBanco.h"
#include "AdministradorSocket.h"
#include "banco/ClienteMariadb.h"
#include "banco/DefinicaoGuardada.h"
#include "banco/FormaBanco.h"
#include "banco/VersaoBanco.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

const QString conexaoAtualizada = QStringLiteral("banco_atualizado");

// A database of its own beside the fixture's, built from db/ one change at a time.
class AtualizacaoBancoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nome = TestDatabase::name() + QStringLiteral("_atualizado");
        conexao = TestDatabase::administratorParameters();  // over TCP; upgrades run as the server's administrator
        conexao.database = nome;
        recria();
    }
    // An empty database of that name, as a new installation starts.
    void recria()
    {
        QSqlDatabase::database(conexaoAtualizada, false).close();
        TestDatabase::execAsAdministrator(QStringLiteral("drop database if exists `%1`").arg(nome));
        TestDatabase::execAsAdministrator(QStringLiteral("create database `%1` character set utf8mb4").arg(nome));
    }
    void TearDown() override
    {
        QSqlDatabase::database(conexaoAtualizada, false).close();
        QSqlDatabase::removeDatabase(conexaoAtualizada);
        TestDatabase::execAsAdministrator(QStringLiteral("drop database if exists `%1`").arg(nome));
        TestDatabase::execAsAdministrator(QStringLiteral("drop database if exists `%1_extras`").arg(nome));
    }

    QSqlDatabase banco()
    {
        if (!QSqlDatabase::database(conexaoAtualizada, false).isOpen()) {
            EXPECT_TRUE(Sql::open(conexaoAtualizada, conexao));
        }
        return QSqlDatabase::database(conexaoAtualizada);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(banco());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // As the server's set-up command runs the upgrade: its administrator over the server's socket.
    void comoOServidor()
    {
        conexao.host.clear();  // the socket, not the loopback port: the administrator is refused over TCP
        conexao.port = 0;
        conexao.socket = qEnvironmentVariable("HOTEL_TEST_SOCKET");
        conexao.user = administradorDoSocket();
        conexao.password.clear();
    }
    int aplica(const QString &pasta, int ate = 0)
    {
        AtualizacaoBanco atualizacao(conexao, pasta);
        EXPECT_TRUE(atualizacao.aplica(ate)) << atualizacao.erro().toStdString();
        return atualizacao.versaoFinal();
    }
    // The database at the program's version, as the server's set-up command makes it, with room 101
    // of a price class: what a technician's objects over the hotel's tables read and write.
    void noServidorComUmQuarto(const QString &pasta)
    {
        comoOServidor();
        ASSERT_EQ(aplica(pasta), VersaoBanco::doPrograma());
        exec("insert into precosimples (idprecosimples, descricao, preconormal) values (1, 'STANDARD', 150.00)");
        exec("insert into quarto (idquarto, nome, idprecosimples, situacao) values (1, '101', 1, 'O')");
    }

    // Every row of every table, each read by the columns the table has now.
    QMap<QString, QStringList> retrato(const QMap<QString, QStringList> &colunasDeCada)
    {
        QMap<QString, QStringList> porTabela;
        for (auto it = colunasDeCada.cbegin(); it != colunasDeCada.cend(); ++it)
            porTabela[it.key()] = linhas(it.key(), it.value());
        return porTabela;
    }
    // Every table still holds the rows of the picture, read by the columns it had.
    void confere(const QMap<QString, QStringList> &colunasDeCada, const QMap<QString, QStringList> &antes)
    {
        for (auto it = colunasDeCada.cbegin(); it != colunasDeCada.cend(); ++it)
            EXPECT_EQ(linhas(it.key(), it.value()), antes[it.key()]) << it.key().toStdString();
    }

    // The columns a hotel writes (not those computed from others) of every table of its own
    // (not the version's).
    QMap<QString, QStringList> colunas()
    {
        QMap<QString, QStringList> porTabela;
        QSqlQuery q(banco());
        q.exec(QStringLiteral("select c.table_name, c.column_name from information_schema.columns c "
                              "join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name "
                              "where c.table_schema = database() and t.table_type = 'BASE TABLE' and c.table_name <> 'versaobanco' "
                              "and c.is_generated = 'NEVER'"));
        while (q.next())
            porTabela[q.value(0).toString()] << q.value(1).toString();
        return porTabela;
    }
    // Rows written (insert) at version versao, then the database upgraded to the current one: the
    // table's rows by the given columns, sorted.
    QStringList atualizadas(int versao, const QString &insert, const QString &tabela, const QStringList &nomes)
    {
        const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
        EXPECT_EQ(aplica(db, versao), versao);
        exec(insert);
        EXPECT_EQ(aplica(db), VersaoBanco::doPrograma());
        return linhas(tabela, nomes);
    }
    // The table's rows by the given columns, sorted.
    QStringList linhas(const QString &tabela, const QStringList &nomes)
    {
        QStringList lista;
        QSqlQuery q(banco());
        EXPECT_TRUE(q.exec(QStringLiteral("select `%1` from `%2`").arg(nomes.join(QStringLiteral("`, `")), tabela)))
            << tabela.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < nomes.size(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            lista << valores.join(u'|');
        }
        lista.sort();
        return lista;
    }

    // The statements of a refusal, as the technician copies them: the indented lines.
    static QString blocoDe(const QString &recusa)
    {
        QStringList bloco;
        for (const QString &linha : recusa.split(u'\n'))
            if (linha.startsWith(QLatin1String("    ")))
                bloco << linha;
        return bloco.join(u'\n') + u'\n';
    }
    // Everything printed from the statements' heading to the words after them, as a technician
    // selects it to feed it whole: the lines a name's line break starts included.
    static QString impressoInteiro(const QString &recusa)
    {
        const QString cabecalho = QStringLiteral("desfaça-o com:\n");
        const qsizetype inicio = recusa.indexOf(cabecalho);
        if (inicio < 0)
            return {};
        const QString depois = recusa.mid(inicio + cabecalho.size());
        static const QRegularExpression fecho(QStringLiteral("^(?:O que falta|Depois rode)"),
                                              QRegularExpression::MultilineOption);
        return depois.left(depois.indexOf(fecho));
    }
    static QTemporaryFile *blocoImpresso(const QString &recusa)
    {
        auto *arquivo = new QTemporaryFile;
        EXPECT_TRUE(arquivo->open());
        arquivo->write(blocoDe(recusa).toUtf8());
        arquivo->flush();
        return arquivo;
    }
    // Feeds entrada whole to the client command line (as a heading prints it): its exit code and
    // what it wrote to its error output.
    static std::pair<int, QString> noCliente(const QString &cliente, const QString &entrada)
    {
        return noCliente(cliente, entrada.toUtf8());
    }
    static std::pair<int, QString> noCliente(const QString &cliente, const QByteArray &entrada)
    {
        QTemporaryFile arquivo;
        EXPECT_TRUE(arquivo.open());
        arquivo.write(entrada);
        arquivo.flush();
        QProcess shell;
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), cliente + QStringLiteral(" < ") + arquivo.fileName()});
        EXPECT_TRUE(shell.waitForFinished(-1));
        return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardError())};
    }
    // A saved text made again, by its id, with the command a refusal names for it, as run from
    // this checkout (tools/vesquim-servidor, with the build's hotel-instalacao).
    static std::pair<int, QString> refaz(const QString &recusa, const QString &id)
    {
        static const QRegularExpression linha(QStringLiteral("^Para refazer um texto guardado em .*\\): vesquim-servidor (.+) <id>$"),
                                              QRegularExpression::MultilineOption);
        const QString argumentos = linha.match(recusa).captured(1);
        EXPECT_FALSE(argumentos.isEmpty()) << recusa.toStdString();
        const QString servidor = QDir(qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR") + QStringLiteral("/../tools")).absoluteFilePath(
            QStringLiteral("vesquim-servidor"));
        QProcess shell;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOTEL_BUILD_DIR"), QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath());
        shell.setProcessEnvironment(ambiente);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("%1 %2 %3").arg(ClienteMariadb::paraShell(servidor), argumentos, id)});
        EXPECT_TRUE(shell.waitForFinished(-1));
        return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardError())};
    }
    // The client command line a refusal's heading names.
    static QString clienteDe(const QString &recusa)
    {
        static const QRegularExpression cabecalho(QStringLiteral("Como administrador do servidor \\((.+)\\), desfaça-o com:"));
        return cabecalho.match(recusa).captured(1);
    }
    // The lines of a refusal's statements that drop something and say nothing of it.
    static QStringList quedasSemComentario(const QString &recusa)
    {
        QStringList caladas;
        for (const QString &linha : recusa.split(u'\n'))
            if (linha.startsWith(QLatin1String("    ")) && linha.contains(QLatin1String(" DROP ")) && !linha.contains(QLatin1String("   -- ")))
                caladas << linha;
        return caladas;
    }
    // A value of the administrator's, or the error.
    static QString le(const QString &sql)
    {
        QSqlQuery q(TestDatabase::administrator());
        if (!q.exec(sql))
            return q.lastError().text();
        return q.next() ? q.value(0).toString() : QStringLiteral("(nenhuma linha)");
    }

    // The administrator sees both databases (the programs' account only the fixture's).
    static QStringList forma(const QString &banco) { return FormaBanco::de(TestDatabase::administrator(), banco); }

    QString nome;
    ConnectionParameters conexao;
};

// Rows a hotel has written at the first version: a guest staying in a room with an advance,
// a posting and a cash row; the settings row and the payment forms come with the database.
void preencheHotel(const std::function<void(const QString &)> &exec)
{
    exec("insert into precosimples (idprecosimples, descricao, preconormal) values (1, 'STANDARD', 150.00)");
    exec("insert into quarto (idquarto, nome, idprecosimples, situacao) values (1, '101', 1, 'O')");
    exec("insert into hospede (idhospede, nome, vip) values (1, 'MARIA DA SILVA', 'N')");
    exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao, entrada, vldiaria) "
         "values (1, 1, 1, 'A', 0, 'cliente antiga', '2026-03-01 14:00:00', 150.00)");
    exec("insert into consumo (cnthospedagem, idquarto, idhospede, descricao, quantidade, unitario, total) "
         "values (1, 1, 1, 'AGUA', 2, 3.50, 7.00)");
    exec("insert into adiantamento (cnthospedagem, idquarto, idhospede, dataadiantamento, valoradiantamento) "
         "values (1, 1, 1, '2026-03-01 14:05:00', 100.00)");
    exec("insert into caixa (login, datahora, memorando, tipolanc, sinal, valor, saldofinal) "
         "values ('ANA', '2026-03-01 14:05:00', 'Valor recebido do quarto 101 em dinheiro', 'E', '+', 100.00, 100.00)");
    exec("update config set formatopadrao = 'Chalé'");
}

TEST_F(AtualizacaoBancoTest, FirstVersionUpgradedToTheCurrentOneKeepsItsRowsAndMatchesANewDatabase)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    ASSERT_EQ(aplica(db, VersaoBanco::inicial), VersaoBanco::inicial);
    preencheHotel([this](const QString &sql) { exec(sql); });
    const QMap<QString, QStringList> colunasAntes = colunas();
    const QMap<QString, QStringList> antes = retrato(colunasAntes);

    AtualizacaoBanco atualizacao(conexao, db);
    ASSERT_TRUE(atualizacao.aplica()) << atualizacao.erro().toStdString();
    EXPECT_EQ(atualizacao.versaoAnterior(), VersaoBanco::inicial);
    EXPECT_EQ(atualizacao.versaoFinal(), VersaoBanco::doPrograma());
    EXPECT_EQ(VersaoBanco::doBanco(banco()), VersaoBanco::doPrograma());

    // Every table keeps its rows, read by the columns it had: a change may add columns and
    // tables, never lose or alter what a hotel wrote.
    confere(colunasAntes, antes);
    EXPECT_EQ(antes[QStringLiteral("hospedagem")].size(), 1);
    EXPECT_EQ(forma(nome), forma(TestDatabase::name())) << "the upgraded database differs from a new one";

    // Nothing left to do: a second start applies nothing.
    AtualizacaoBanco outraPartida(conexao, db);
    outraPartida.informa = [](const QString &linha) { ADD_FAILURE() << "applied again: " << linha.toStdString(); };
    ASSERT_TRUE(outraPartida.aplica()) << outraPartida.erro().toStdString();
    EXPECT_EQ(outraPartida.versaoFinal(), VersaoBanco::doPrograma());
}

// Logins an older database kept longer than the login window types: the upgrade's closing words
// name them and say what to do; a database whose logins all fit ends without such words.
TEST_F(AtualizacaoBancoTest, TheUpgradeEndsNamingTheLoginsTooLongToLogIn)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    EXPECT_EQ(aplica(db, 93), 93);
    exec("insert into permisso (login) values ('RECEPCIONISTA15'), ('GERENTE'), ('CAIXADANOITE')");
    AtualizacaoBanco atualizacao(conexao, db);
    ASSERT_TRUE(atualizacao.aplica()) << atualizacao.erro().toStdString();
    EXPECT_EQ(atualizacao.avisoFinal().toStdString(),
              "Logins com mais de 10 caracteres, com os quais não se entra na janela de acesso: CAIXADANOITE, "
              "RECEPCIONISTA15.\nTroque-os na Administração, em \"Permissão de Acesso\", cada um por um de até 10 "
              "caracteres: a senha e os direitos continuam os mesmos.");

    exec("update permisso set login = left(login, 10)");
    AtualizacaoBanco outra(conexao, db);
    ASSERT_TRUE(outra.aplica()) << outra.erro().toStdString();
    EXPECT_EQ(outra.avisoFinal(), QString());
}

TEST_F(AtualizacaoBancoTest, DatabaseMadeBeforeTheVersionWasKeptGetsWhatItLacks)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    ASSERT_EQ(aplica(db, VersaoBanco::inicial), VersaoBanco::inicial);
    // The shape of the first databases: no version, no advance links, no later indexes, and
    // the payment forms left to the registry.
    exec("drop table versaobanco");
    exec("alter table adiantamento drop column iddespesa, drop column idreceber");
    exec("drop index ix_caixa_login_idcaixa on caixa");
    exec("drop index ix_reserva_tipo_dtchegada on reserva");
    exec("delete from formapagamento");
    EXPECT_EQ(VersaoBanco::doBanco(banco()), VersaoBanco::inicial);

    EXPECT_EQ(aplica(db), VersaoBanco::doPrograma());
    EXPECT_EQ(forma(nome), forma(TestDatabase::name()));
    QSqlQuery formas(banco());
    formas.exec("select group_concat(descricao order by idformapag) from formapagamento");
    ASSERT_TRUE(formas.next());
    EXPECT_EQ(formas.value(0).toString(), QStringLiteral("DINHEIRO,CARTÃO,CHEQUE,FATURA"));
}

// Card fees were written open although their cash exit was booked: the upgrade marks the open
// ones paid, and nothing else.
TEST_F(AtualizacaoBancoTest, OpenCardFeesArePaidByTheUpgrade)
{
    constexpr int antesDasTarifasPagas = 88;
    EXPECT_EQ(atualizadas(antesDasTarifasPagas,
                          "insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) values"
                          " ('2026-03-01 10:00:00', '2026-03-01', 'Tarifa cartão de crédito VISA quarto 101', 3.00, 'N', 'ANA'),"
                          " ('2026-03-01 10:00:01', '2026-03-01', 'Tarifa cartão de crédito 5', 1.20, 'N', 'ANA'),"
                          " ('2026-03-01 10:00:02', '2026-03-01', 'ENERGIA', 300.00, 'N', 'ANA')",
                          QStringLiteral("despesa"), {QStringLiteral("descricao"), QStringLiteral("pagamentorealizado")}),
              (QStringList{QStringLiteral("ENERGIA|N"), QStringLiteral("Tarifa cartão de crédito 5|S"),
                           QStringLiteral("Tarifa cartão de crédito VISA quarto 101|S")}));
}

// Invoices may repeat a number: a hotel's invoices numbered alike upgrade whole, also where an
// earlier upgrade made the number unique per supplier, and may be written alike afterwards.
TEST_F(AtualizacaoBancoTest, InvoicesNumberedAlikeUpgradeAndMayBeWrittenAfterwards)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    constexpr int antesDosFornecedores = 45, ultimaSemNumeroRepetido = 91;
    // What change 50 made until it was mended: one number per supplier.
    const char *const numeroUnico = "alter table notafiscal add column fornecedornota int as (coalesce(idfornecedor, 0)) persistent,"
                                    " add unique index uq_notafiscal_fornecedor_numero (fornecedornota, numeronota)";
    struct Caso {
        int versao;
        const char *antes;
        const char *notas;
    };
    for (const Caso &caso : {Caso{antesDosFornecedores, "", "(1, 100001, 10.00), (2, 100001, 20.00), (3, 7, 5.00)"},
                             Caso{ultimaSemNumeroRepetido, numeroUnico, "(1, 100001, 10.00), (3, 7, 5.00)"}}) {
        recria();
        ASSERT_EQ(aplica(db, caso.versao), caso.versao);
        if (*caso.antes)
            exec(QString::fromLatin1(caso.antes));
        exec(QStringLiteral("insert into notafiscal (idnotafiscal, numeronota, valor) values ") + QString::fromLatin1(caso.notas));
        const QMap<QString, QStringList> colunasAntes = colunas();
        const QMap<QString, QStringList> antes = retrato(colunasAntes);

        AtualizacaoBanco atualizacao(conexao, db);
        ASSERT_TRUE(atualizacao.aplica()) << caso.versao << ": " << atualizacao.erro().toStdString();
        EXPECT_EQ(atualizacao.versaoFinal(), VersaoBanco::doPrograma());
        confere(colunasAntes, antes);
        EXPECT_EQ(forma(nome), forma(TestDatabase::name())) << caso.versao;

        exec("insert into fornecedor (idfornecedor, razao) values (1, 'DISTRIBUIDORA SOL')");
        exec("insert into notafiscal (numeronota, valor) values (100001, 30.00)");
        exec("insert into notafiscal (numeronota, valor, idfornecedor) values (100001, 40.00, 1), (100001, 50.00, 1)");
        EXPECT_EQ(linhas(QStringLiteral("notafiscal"), {QStringLiteral("numeronota")}).count(QStringLiteral("100001")),
                  (*caso.antes ? 1 : 2) + 3)
            << caso.versao;
    }
}

// Calls stored before each repeat of a call had its own number upgrade whole: the repeats are
// numbered in the order they were stored, and a repeat stored again is refused by the key.
TEST_F(AtualizacaoBancoTest, CallsStoredTwiceUpgradeNumberedAndAreNotStoredAgain)
{
    constexpr int antesDasOcorrencias = 95;
    EXPECT_EQ(atualizadas(antesDasOcorrencias,
                          "insert into ligacoes (Codigo, Ramal, Data, Hora, Numero, Duracao, Valor) values"
                          " (1, '101', '2024-07-03', '14:05:00', '1133334444', '00:02:30', 10.00),"
                          " (2, '102', '2024-07-03', '14:05:00', '1133334444', '00:02:30', 10.00),"
                          " (3, '101', '2024-07-03', '14:05:00', '1133334444', '00:02:30', 10.00),"
                          " (4, '101', '2024-07-03', '14:05:00', '1133334444', '00:02:30', 10.00),"
                          " (5, null, null, null, null, null, null), (6, null, null, null, null, null, null)",
                          QStringLiteral("ligacoes"), {QStringLiteral("Codigo"), QStringLiteral("Ramal"), QStringLiteral("Ocorrencia")}),
              (QStringList{QStringLiteral("1|101|1"), QStringLiteral("2|102|1"), QStringLiteral("3|101|2"), QStringLiteral("4|101|3"),
                           QStringLiteral("5|NULL|1"), QStringLiteral("6|NULL|2")}));
    EXPECT_EQ(forma(nome), forma(TestDatabase::name()));
    QSqlQuery repete(banco());
    EXPECT_FALSE(repete.exec(QStringLiteral("insert into ligacoes (Ramal, Data, Hora, Numero, Duracao, Valor, Ocorrencia) values"
                                            " ('101', '2024-07-03', '14:05:00', '1133334444', '00:02:30', 10.00, 2)")));
}

// A cash book open when the database is upgraded counts where its closing takes the general cash:
// its latest row gets the highest and the lowest running balance of its rows in the closing's
// order (by time, then as written: the row stamped 07:59 goes first), from the login's latest
// opening on, whose amount starts the balance again. A book the login closed before never counts,
// also where an earlier upgrade had summed across the books (the extremes it left on the rows).
TEST_F(AtualizacaoBancoTest, ABookOpenAtTheUpgradeKeepsHowFarItsBalanceWent)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    constexpr int antesDosSaldosDoLivro = 92, comOsSaldosSomadosEntreLivros = 93;
    struct Caso {
        int versao;
        const char *somados;  // what the earlier upgrade left on each login's latest row
    };
    for (const Caso &caso :
         {Caso{antesDosSaldosDoLivro, ""},
          Caso{comOsSaldosSomadosEntreLivros, "update caixa set saldomaximo = case idcaixa when 8 then 960 when 12 then 120 else 0 end,"
                                              " saldominimo = case idcaixa when 8 then -240 when 12 then 20 else 0 end"
                                              " where idcaixa in (8, 12, 13)"}}) {
        recria();
        ASSERT_EQ(aplica(db, caso.versao), caso.versao);
        exec("insert into caixa (idcaixa, login, datahora, tipolanc, sinal, valor, saldofinal) values"
             " (1, 'ANA', '2026-02-28 08:00:00', 'A', '+', 0.00, 0.00),"
             " (2, 'ANA', '2026-02-28 09:00:00', 'S', '-', 100.00, -100.00),"
             " (3, 'ANA', '2026-02-28 18:00:00', 'F', '-', 100.00, -100.00),"
             " (4, 'ANA', '2026-03-01 08:00:00', 'A', '+', 50.00, 50.00),"
             " (5, 'ANA', '2026-03-01 09:00:00', 'E', '+', 1000.00, 1050.00),"
             " (6, 'ANA', '2026-03-01 10:00:00', 'S', '-', 1200.00, -150.00),"
             " (8, 'ANA', '2026-03-01 07:59:00', 'E', '+', 10.00, -140.00),"
             " (7, 'JOAO', '2026-02-28 08:00:00', 'A', '+', 50.00, 50.00),"
             " (9, 'JOAO', '2026-02-28 09:00:00', 'E', '+', 20.00, 70.00),"
             " (10, 'JOAO', '2026-02-28 18:00:00', 'F', '+', 70.00, 70.00),"
             " (11, 'JOAO', '2026-03-01 08:00:00', 'A', '+', 50.00, 50.00),"
             " (12, 'JOAO', '2026-03-01 09:00:00', 'S', '-', 30.00, 20.00),"
             " (13, 'BIA', '2026-03-01 08:00:00', 'A', '+', 0.00, 0.00)");
        if (*caso.somados)
            exec(QString::fromLatin1(caso.somados));
        ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
        EXPECT_EQ(linhas(QStringLiteral("caixa"), {QStringLiteral("idcaixa"), QStringLiteral("saldomaximo"), QStringLiteral("saldominimo")})
                      .filter(QRegularExpression(QStringLiteral("^(8|12|13)\\|"))),
                  (QStringList{QStringLiteral("12|50|20"), QStringLiteral("13|0|0"), QStringLiteral("8|1060|-140")}))
            << caso.versao;
    }
}

// A change cut short by a server crash, or the hotel's technician's own: the next run compares
// the database with a new one. A lost foreign key is put back and an index made for someone's
// own queries stays, both told; what would change the programs' results stops the upgrade,
// named, saying which changes it applied first, with statements that undo it when the
// technician feeds them, as printed, to the mariadb client. Each change is a case of its own on
// a database of its own, so the cases run side by side.
struct MudancaDeFora {
    const char *nome;
    QStringList mudanca;
    bool segue;
    const char *nomeado;
    const char *desfaz;
    const char *calado;        // what a refused run does not tell
    const char *guardado;      // after the upgrade, a statement of the administrator's (%1: the database)...
    const char *valorGuardado; // ...and what it reads: what the technician made is kept
};

// A table of the technician's own, with its key, index, rows, trigger, view and a key on a
// table of the schema.
const QStringList tabelaDoTecnico{
    "create table tecnico_log (id int auto_increment primary key, txt varchar(20), idhospede int, index ix_txt (txt), "
    "constraint fk_tecnico_log_hospede foreign key (idhospede) references hospede (idhospede))",
    "insert into hospede (idhospede, nome, vip) values (1, 'MARIA DA SILVA', 'N')",
    "insert into tecnico_log (txt, idhospede) values ('a', 1), ('b', 1), ('c', null)",
    "create trigger tg_tecnico_log before insert on tecnico_log for each row set new.txt = upper(new.txt)",
    "create view vw_tecnico_log as select txt from tecnico_log"};

const MudancaDeFora mudancasDeFora[] = {
    {"tabela_propria", tabelaDoTecnico, false, "sobra: coluna tecnico_log txt varchar(20) YES", "RENAME TABLE", "tecnico_log",
     "select group_concat(txt order by id) from `%1_extras`.tecnico_log", "a,b,c"},
    {"chave_perdida", {"alter table logestoque drop foreign key fk_logestoque_idestoque"}, true,
     "Reposto: chave logestoque fk_logestoque_idestoque", "", "", "", ""},
    {"indice_proprio", {"create index ix_tecnico_email on hospede (email)"}, true, "Mantido o índice hospede ix_tecnico_email (email)",
     "", "", "select group_concat(column_name) from information_schema.statistics where table_schema = '%1' and index_name = 'ix_tecnico_email'",
     "email"},
    {"indice_unico", {"create unique index uq_tecnico_cpf on hospede (cpf)"}, false, "sobra: indice hospede uq_tecnico_cpf 1 cpf 0",
     "ALTER TABLE `hospede` DROP INDEX `uq_tecnico_cpf`;", "", "", ""},
    {"coluna", {"alter table quarto add column cor int"}, false, "sobra: coluna quarto cor", "ALTER TABLE `quarto` DROP COLUMN `cor`;",
     "", "", ""},
    // Names with a space, a backquote, a quote and letters beyond ASCII stay whole.
    {"coluna_com_espaco",
     {"insert into precosimples (idprecosimples, descricao, preconormal) values (1, 'STANDARD', 150.00)",
      "insert into quarto (idquarto, nome, idprecosimples, situacao) values (1, '101', 1, 'L'), (2, '102', 1, 'L')",
      "alter table quarto add column `cor antiga` int", "update quarto set `cor antiga` = 7"},
     false, "sobra: coluna quarto `cor antiga` int(11) YES", "ALTER TABLE `quarto` DROP COLUMN `cor antiga`;", "",
     "select group_concat(idquarto, ':', `cor antiga` order by idquarto) from `%1_extras`.`quarto_cor antiga`", "1:7,2:7"},
    // A table whose default takes a sequence's value moves with the sequence, and takes it there.
    {"sequencia_no_padrao",
     {"create sequence tseq", "create table tped (id int primary key default (next value for tseq), txt varchar(5))",
      "insert into tped (txt) values ('a')"},
     false, "sobra: coluna tped id int(11) NO", "ALTER TABLE `%1_extras`.`tped` ALTER COLUMN `id` SET DEFAULT (nextval(`%1_extras`.`tseq`));", "",
     "insert into `%1_extras`.tped (txt) values ('b') returning concat(id > 1, ':', txt)", "1:b"},
    // His view, made again beside, is out of the programs' reach: the line that drops it says so.
    {"visao_propria", {"create sql security invoker view vw_tecnico as select 1 as um"}, false, "sobra: visao vw_tecnico",
     "DROP VIEW `vw_tecnico`;   -- o texto da visão fica em %1_extras.definicoes_guardadas; refeita, fica em %1_extras, onde a conta "
     "dos programas não a lê",
     "", "", ""},
    {"tabela_com_aspas", {"create table `log téc``nico's` (id int primary key, `o que` varchar(5))", "insert into `log téc``nico's` values (1, 'x')"},
     false, "sobra: coluna `log téc``nico's` `o que` varchar(5) YES", "RENAME TABLE `%1`.`log téc``nico's` TO", "",
     "select `o que` from `%1_extras`.`log téc``nico's`", "x"},
};

class AtualizacaoMudancaDeForaTest : public AtualizacaoBancoTest, public ::testing::WithParamInterface<MudancaDeFora> {};

TEST_P(AtualizacaoMudancaDeForaTest, ADatabaseChangedOutsideTheUpgradesIsMendedKeptOrRefusedSayingHowToUndoIt)
{
    const MudancaDeFora &caso = GetParam();
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
    for (const QString &sql : caso.mudanca)
        exec(sql);
    exec("delete from versaobanco where versao >= 50");
    AtualizacaoBanco atualizacao(conexao, db);
    QStringList informado, aplicadas;
    atualizacao.informa = [&](const QString &linha) {
        informado << linha;
        if (linha.startsWith(QLatin1String("Aplicando ")))
            aplicadas << linha.section(u' ', 1, 1).chopped(1);
    };
    EXPECT_EQ(atualizacao.aplica(), caso.segue) << atualizacao.erro().toStdString();
    const QString contado = caso.segue ? informado.join(u'\n') : atualizacao.erro();
    EXPECT_TRUE(contado.contains(QString::fromUtf8(caso.nomeado))) << contado.toStdString();
    EXPECT_TRUE(contado.contains(QString::fromUtf8(caso.desfaz).replace(QStringLiteral("%1"), nome))) << contado.toStdString();
    EXPECT_EQ(quedasSemComentario(contado), QStringList()) << "a drop that does not say what becomes of it";
    if (*caso.calado) {
        EXPECT_FALSE(informado.join(u'\n').contains(QString::fromLatin1(caso.calado))) << informado.join(u'\n').toStdString();
    }
    if (!caso.segue) {
        ASSERT_FALSE(aplicadas.isEmpty());
        EXPECT_TRUE(contado.contains(QStringLiteral("mudanças aplicadas e registradas: ") + aplicadas.join(QStringLiteral(", "))))
            << "the refusal hides that the database moved on: " << contado.toStdString();

        AtualizacaoBanco outraVez(conexao, db);
        EXPECT_FALSE(outraVez.aplica()) << "a database refused once stays refused";
        EXPECT_TRUE(outraVez.erro().contains(QString::fromUtf8(caso.nomeado))) << outraVez.erro().toStdString();
        EXPECT_FALSE(outraVez.erro().contains(QStringLiteral("mudanças aplicadas"))) << outraVez.erro().toStdString();

        // The technician copies the printed statements into the client, whole.
        const std::unique_ptr<QTemporaryFile> arquivo(blocoImpresso(contado));
        QString erroCliente;
        EXPECT_TRUE(ClienteMariadb::executa(conexao, nome, arquivo->fileName(), &erroCliente))
            << contado.toStdString() << "\n" << erroCliente.toStdString();
        EXPECT_EQ(aplica(db), VersaoBanco::doPrograma()) << "undone by the statements told, the upgrade goes on";
    }
    if (*caso.guardado) {
        EXPECT_EQ(le(QString::fromUtf8(caso.guardado).arg(nome)), QString::fromUtf8(caso.valorGuardado));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, AtualizacaoMudancaDeForaTest, ::testing::ValuesIn(mudancasDeFora),
                         [](const ::testing::TestParamInfo<MudancaDeFora> &info) { return std::string(info.param.nome); });

// What a technician added is kept beside the hotel's database by the statements a refusal
// prints, fed whole to the client command it names: his table with its rows moves there (by a
// free name when his own script made it again after an earlier move), the values of his columns
// are copied there with their rows' keys, and the text of his triggers, views and routines is
// saved there before they are dropped. The upgrade then goes on each time.
TEST_F(AtualizacaoBancoTest, WhatATechnicianAddedIsKeptBesideByThePrintedStatementsAndTheUpgradeGoesOn)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    comoOServidor();
    const QString extras = nome + QStringLiteral("_extras");
    constexpr int antesDoEstoque = 45;
    ASSERT_EQ(aplica(db, antesDoEstoque), antesDoEstoque);
    exec("insert into precosimples (idprecosimples, descricao, preconormal) values (1, 'STANDARD', 150.00)");
    for (int quarto = 1; quarto <= 40; ++quarto)
        exec(QStringLiteral("insert into quarto (idquarto, nome, idprecosimples, situacao) values (%1, '%2', 1, 'L')")
                 .arg(quarto)
                 .arg(100 + quarto));
    exec("insert into hospede (idhospede, nome, vip) values (1, 'MARIA DA SILVA', 'N')");
    // His table, with a key on the hotel's guests, a trigger, a view and a routine on it.
    const QStringList tabelaDele{
        "create table tecnico_log (id int auto_increment primary key, txt varchar(20), idhospede int, "
        "constraint fk_tecnico_log_hospede foreign key (idhospede) references hospede (idhospede))",
        "create trigger tg_tecnico_log before insert on tecnico_log for each row set new.txt = upper(new.txt)",
        "create view vw_tecnico_log as select txt from tecnico_log",
        "create procedure sp_tecnico_log(in p int) begin declare t varchar(20); select txt into t from tecnico_log where id = p; "
        "select t; end",
        "create function fn_tecnico_log(p int) returns varchar(20) deterministic reads sql data "
        "begin return (select txt from `tecnico_log` where id = p); end"};
    // His columns on a hotel's table: one of values, one with a key on his table.
    const char *const colunasDele = "alter table quarto add column cor varchar(10), add column idtecnico int, "
                                    "add constraint fk_quarto_tecnico foreign key (idtecnico) references tecnico_log (id)";

    struct Rodada {
        const char *linhas;    // his table's rows
        const char *guardadas; // as they are kept (his trigger writes in upper case)
        const char *tabela;    // where his table ends in extras
        const char *sufixo;    // of the copies of his columns' values there
        const char *dito;      // what the refusal says of a name taken already
    };
    const Rodada rodadas[] = {{"('a', 1), ('b', 1), ('c', null)", "A:1,B:1,C:-", "tecnico_log", "", ""},
                              {"('d', null)", "D:-", "tecnico_log_2", "_2", "com o nome tecnico_log_2, pois"}};
    QString ultimaRecusa;
    for (const Rodada &rodada : rodadas) {
        for (const QString &sql : tabelaDele)
            exec(sql);
        exec(QStringLiteral("insert into tecnico_log (txt, idhospede) values ") + QString::fromLatin1(rodada.linhas));
        exec(colunasDele);
        exec("update quarto set cor = concat('COR', idquarto), idtecnico = if(idquarto % 2 = 1, 1, null)");
        QStringList informado;
        AtualizacaoBanco atualizacao(conexao, db);
        atualizacao.informa = [&](const QString &linha) { informado << linha; };
        ASSERT_FALSE(atualizacao.aplica()) << rodada.tabela;
        const QString recusa = atualizacao.erro();
        ultimaRecusa = recusa;
        EXPECT_FALSE(informado.join(u'\n').contains(QStringLiteral("Mantido o índice quarto fk_quarto_tecnico")))
            << "an index dropped with its column told as kept:\n" << informado.join(u'\n').toStdString();
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(rodada.dito))) << recusa.toStdString();

        // The client command the refusal names reaches this server; fed the block whole, it runs.
        const QString cliente = clienteDe(recusa);
        EXPECT_TRUE(cliente.contains(QStringLiteral("--socket=") + conexao.socket)) << recusa.toStdString();
        EXPECT_EQ(quedasSemComentario(recusa), QStringList()) << "a drop that does not say what becomes of it";
        // The same refusal printed again before the first is run: once the first has run, the
        // second stops at its first statement, saying it is out of date, and changes nothing.
        AtualizacaoBanco denovo(conexao, db);
        ASSERT_FALSE(denovo.aplica());
        const auto [codigo, erro] = noCliente(cliente, blocoDe(recusa));
        EXPECT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
        const QStringList antesDoSegundo = forma(extras);
        const auto [codigoSegundo, erroSegundo] = noCliente(cliente, blocoDe(denovo.erro()));
        EXPECT_NE(codigoSegundo, 0);
        EXPECT_TRUE(erroSegundo.contains(FormaBanco::blocoDesatualizado()) && erroSegundo.contains(QLatin1String("at line 2")))
            << erroSegundo.toStdString();
        EXPECT_EQ(forma(extras), antesDoSegundo);
        EXPECT_EQ(aplica(db), VersaoBanco::doPrograma()) << rodada.tabela << ": the upgrade goes on";
        EXPECT_EQ(forma(nome), forma(TestDatabase::name())) << rodada.tabela;

        // His table, his columns' values by their rows' keys and his definitions are beside.
        EXPECT_EQ(le(QStringLiteral("select group_concat(txt, ':', coalesce(idhospede, '-') order by id) from `%1`.`%2`")
                         .arg(extras, QString::fromLatin1(rodada.tabela))),
                  QString::fromLatin1(rodada.guardadas));
        const QString sufixo = QString::fromLatin1(rodada.sufixo);
        EXPECT_EQ(le(QStringLiteral("select count(*) from `%1`.`quarto_cor%2` where cor = concat('COR', idquarto)").arg(extras, sufixo)),
                  QStringLiteral("40"));
        EXPECT_EQ(le(QStringLiteral("select group_concat(idquarto order by idquarto) from `%1`.`quarto_idtecnico%2` where idtecnico = 1")
                         .arg(extras, sufixo)),
                  le(QStringLiteral("select group_concat(idquarto order by idquarto) from `%1`.quarto where idquarto % 2 = 1").arg(nome)));
    }
    EXPECT_EQ(le(QStringLiteral("select group_concat(tipo, ' ', nome, ' ', coalesce(tabela, '-') order by id) "
                                "from `%1`.definicoes_guardadas").arg(extras)),
              QStringLiteral("FUNCTION fn_tecnico_log -,PROCEDURE sp_tecnico_log -,VIEW vw_tecnico_log -,"
                             "TRIGGER tg_tecnico_log tecnico_log,"
                             "FUNCTION fn_tecnico_log -,PROCEDURE sp_tecnico_log -,VIEW vw_tecnico_log -,"
                             "TRIGGER tg_tecnico_log tecnico_log_2"));
    // The texts saved by the second round, each made again with the command a refusal names,
    // make his trigger, routines and view again beside, on the table where that round moved.
    for (const char *id : {"5", "6", "7", "8"}) {
        const auto [codigo, erro] = refaz(ultimaRecusa, QString::fromLatin1(id));
        EXPECT_EQ(codigo, 0) << id << ": " << erro.toStdString();
    }
    QSqlQuery insere(TestDatabase::administrator());
    EXPECT_TRUE(insere.exec(QStringLiteral("insert into `%1`.tecnico_log_2 (id, txt) values (7, 'e')").arg(extras)));
    EXPECT_EQ(le(QStringLiteral("select txt from `%1`.tecnico_log_2 where id = 7").arg(extras)), QStringLiteral("E"));
    EXPECT_EQ(le(QStringLiteral("select group_concat(txt order by txt) from `%1`.vw_tecnico_log").arg(extras)), QStringLiteral("D,E"));
    EXPECT_EQ(le(QStringLiteral("select `%1`.fn_tecnico_log(7)").arg(extras)), QStringLiteral("E"));
    EXPECT_EQ(le(QStringLiteral("call `%1`.sp_tecnico_log(7)").arg(extras)), QStringLiteral("E"));
    EXPECT_EQ(le(QStringLiteral("select concat(is_deterministic, ' ', sql_data_access) from information_schema.routines "
                                "where routine_schema = '%1' and routine_name = 'fn_tecnico_log'").arg(extras)),
              QStringLiteral("YES READS SQL DATA"));
}

// A name that holds a line break or another control character cannot stay on its line in a
// printed statement: what follows it would run. The refusal names it, shows it and says how to
// rename it, and prints no statement; nothing written in the name runs.
TEST_F(AtualizacaoBancoTest, ANameThatCannotStayOnItsLinePrintsNoStatementAndWhatItHidesNeverRuns)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    comoOServidor();
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
    exec("insert into hospede (idhospede, nome, vip) values (1, 'MARIA DA SILVA', 'N')");
    const QString escondido = QStringLiteral("\nupdate hospede set nome='h';");  // lower case: the server folds table names
    struct Caso {
        QStringList mudanca;  // %1: the name's line break and hidden statement; %2: the database beside
        const char *dito;
        const char *como;
    };
    const Caso casos[] = {
        {{"alter table quarto add column `x%1` int"}, "a coluna `x\\nupdate hospede set nome='h';` da tabela quarto",
         "RENAME COLUMN"},
        // Moved a second time: the statement names the free name it gets beside.
        {{"create database if not exists `%2`", "create table `%2`.`t%1` (id int)", "create table `t%1` (id int)"},
         "a tabela `t\\nupdate hospede set nome='h';`", "RENAME TABLE"},
    };
    for (const Caso &caso : casos) {
        const std::string nomeCaso = caso.mudanca.last().toStdString();
        for (const QString &sql : caso.mudanca)
            exec(QString(sql).replace(QStringLiteral("%1"), escondido).replace(QStringLiteral("%2"), nome + QStringLiteral("_extras")));
        AtualizacaoBanco atualizacao(conexao, db);
        ASSERT_FALSE(atualizacao.aplica()) << nomeCaso;
        const QString recusa = atualizacao.erro();
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(caso.dito)) && recusa.contains(QString::fromUtf8(caso.como)))
            << recusa.toStdString();
        const QString erro = noCliente(ClienteMariadb::linhaDeComando(conexao, nome), impressoInteiro(recusa)).second;
        EXPECT_EQ(le(QStringLiteral("select nome from `%1`.hospede").arg(nome)), QStringLiteral("MARIA DA SILVA"))
            << nomeCaso << ": the statement hidden in a name ran\n" << recusa.toStdString() << "\n" << erro.toStdString();
        recria();
        ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
        exec("insert into hospede (idhospede, nome, vip) values (1, 'MARIA DA SILVA', 'N')");
    }
}

// The control characters a text would send to a terminal, but the line breaks between lines.
QStringList escondidos(const QString &impresso)
{
    QStringList achados;
    for (const QChar c : impresso)
        if (c != u'\n' && c.category() == QChar::Other_Control)
            achados << QString::number(c.unicode(), 16);
    return achados;
}

// Whatever a name holds, what the upgrade prints reaches the technician's terminal with each
// control character shown: a carriage return or an escape sequence in a name never rewrites or
// hides a line on the screen. No character below a space but the line breaks between lines.
TEST_F(AtualizacaoBancoTest, EveryNameTheUpgradePrintsShowsItsControlCharacters)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    struct Caso {
        QStringList mudanca;
        bool segue;
        const char *mostrado;
    };
    const Caso casos[] = {
        {{"alter table quarto add column `a\r    UPDATE hospede SET nome='INJ_E';` int", "alter table quarto add column `b\x1b[2K\x1b[8m` int"},
         false, "sobra: coluna quarto `a\\r    UPDATE hospede SET nome='INJ_E';` int(11) YES"},
        {{"create index `ix\r\x1b[8mX` on hospede (email)"}, true, "Mantido o índice hospede `ix\\r\\x1b[8mX` (email)"},
    };
    for (const Caso &caso : casos) {
        ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
        for (const QString &sql : caso.mudanca)
            exec(sql);
        AtualizacaoBanco atualizacao(conexao, db);
        QStringList informado;
        atualizacao.informa = [&](const QString &linha) { informado << linha; };
        EXPECT_EQ(atualizacao.aplica(), caso.segue) << atualizacao.erro().toStdString();
        const QString impresso = informado.join(u'\n') + u'\n' + atualizacao.erro();
        EXPECT_EQ(escondidos(impresso), QStringList()) << caso.mudanca.first().toStdString();
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(caso.mostrado))) << impresso.toStdString();
        recria();
    }
    // A change the server refuses, its message quoting a routine his trigger calls.
    QTemporaryDir pasta;
    for (const QString &arquivo : QDir(db).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (arquivo.left(2).toInt() <= VersaoBanco::inicial) {
            ASSERT_TRUE(QFile::copy(QDir(db).filePath(arquivo), pasta.filePath(arquivo)));
        }
    }
    ASSERT_EQ(aplica(pasta.path()), VersaoBanco::inicial);
    preencheHotel([this](const QString &sql) { exec(sql); });
    exec("create trigger tg_tecnico before update on quarto for each row call `sp\r\x1b[8mX`()");
    QFile mudanca(pasta.filePath(QStringLiteral("30-a.sql")));
    ASSERT_TRUE(mudanca.open(QIODevice::WriteOnly));
    mudanca.write("UPDATE quarto SET nome = nome;\n");
    mudanca.close();
    AtualizacaoBanco recusada(conexao, pasta.path());
    EXPECT_FALSE(recusada.aplica());
    EXPECT_EQ(escondidos(recusada.erro()), QStringList()) << recusada.erro().toStdString();
    EXPECT_TRUE(recusada.erro().contains(QLatin1String("sp\\r"))) << recusada.erro().toStdString();
}

// A saved text made again with the command the manual gives works where it is made and runs
// nothing else: a trigger of a hotel's table names the moved table with the database it went to,
// a column or alias spelled like the table is not taken for it, and a routine written under
// NO_BACKSLASH_ESCAPES reads as it was written (read otherwise, its string would end elsewhere
// and the rest reach the client as a command of its own). The block runs as printed where the
// server's sql_mode has NO_BACKSLASH_ESCAPES (here its client's session), a routine named with a
// backslash included.
TEST_F(AtualizacaoBancoTest, ASavedDefinitionMadeAgainWorksWhereItIsMadeAndRunsNothingElse)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    const QString extras = nome + QStringLiteral("_extras");
    ASSERT_NO_FATAL_FAILURE(noServidorComUmQuarto(db));
    // An earlier block's table of the same name beside: this one moves as tlog_2.
    exec(QStringLiteral("create database `%1`").arg(extras));
    exec(QStringLiteral("create table `%1`.tlog (id int)").arg(extras));
    exec("create table tlog (id int auto_increment primary key, tlog varchar(20), txt varchar(20))");
    exec("create trigger tg_quarto_tlog after update on quarto for each row insert into tlog (tlog, txt) values (new.nome, 'quarto')");
    exec("create procedure sp_tlog(p varchar(20)) insert into tlog (tlog, txt) values (p, 'rotina')");
    exec("create view vw_tlog as select tlog.tlog, t.txt from tlog join tlog t on t.id = tlog.id");
    QTemporaryDir pasta;
    const QString tocado = pasta.filePath(QStringLiteral("tocado"));
    exec("set sql_mode = 'NO_BACKSLASH_ESCAPES'");
    exec(QStringLiteral("create procedure sp_barra() select 'a\\', '\\! touch %1 #' as b").arg(tocado));
    exec("create procedure `sp_p\\x`() select 'p' as b");
    AtualizacaoBanco atualizacao(conexao, db);
    ASSERT_FALSE(atualizacao.aplica());
    const QString recusa = atualizacao.erro();
    const auto [codigo, erro] =
        noCliente(clienteDe(recusa) + QStringLiteral(" --init-command=\"SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'\""), blocoDe(recusa));
    ASSERT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());

    QSqlQuery salvas(TestDatabase::administrator());
    ASSERT_TRUE(salvas.exec(QStringLiteral("select id, nome from `%1`.definicoes_guardadas order by id").arg(extras)));
    while (salvas.next()) {
        const auto [codigo, erro] = refaz(recusa, salvas.value(0).toString());
        EXPECT_EQ(codigo, 0) << salvas.value(1).toString().toStdString() << ": " << erro.toStdString();
    }
    exec("update quarto set situacao = 'L' where idquarto = 1");
    QSqlQuery chama(TestDatabase::administrator());
    EXPECT_TRUE(chama.exec(QStringLiteral("call `%1`.sp_tlog('x')").arg(extras))) << chama.lastError().text().toStdString();
    EXPECT_EQ(le(QStringLiteral("select group_concat(tlog, ':', txt order by id) from `%1`.tlog_2").arg(extras)),
              QStringLiteral("101:quarto,x:rotina"));
    EXPECT_EQ(le(QStringLiteral("select group_concat(tlog, ':', txt order by tlog) from `%1`.vw_tlog").arg(extras)),
              QStringLiteral("101:quarto,x:rotina"));
    EXPECT_FALSE(QFile::exists(tocado)) << "a text saved from the database ran in the technician's shell";
    EXPECT_EQ(le(QStringLiteral("call `%1`.sp_barra()").arg(extras)), QStringLiteral("a\\"));
    EXPECT_EQ(le(QStringLiteral("call `%1`.`sp_p\\x`()").arg(extras)), QStringLiteral("p"));
}

// A technician's table tlog moved beside, under its own name and, the next time, as tlog_2 (the
// first is there already), with his triggers on quarto, routines and views that name it, each
// made again with the command the manual gives: a row per form in which SQL names a table, or
// writes its name where no table is named. Each does what it did before, on tlog where it is now;
// the earlier tlog beside is left alone. A text that cannot be read with certainty is not made
// again; one the client would read otherwise than the server runs nothing in the client.
struct FormaSalva {
    const char *nome;       // of what is made: tg_<nome>, sp_<nome>, vw_<nome>
    const char *sqlMode;    // it is made under
    const char *criacao;    // %1: the hotel's database; %2: a file that must never be made
    const char *acao;       // what runs it: %1 the hotel's database, %2 the one beside, %3 tlog where it is now
    const char *consulta;   // then read (same %); empty: tlog's rows, "tlog:txt" by id
    const char *lido;       // what it reads; empty: it is not made again
    bool latin1 = false;    // made through a client whose character set is latin1
};

const FormaSalva formasSalvas[] = {
    // Triggers of quarto, made again on it: an UPDATE of quarto runs them.
    {"sem_into", "", "create trigger tg_sem_into after update on quarto for each row insert tlog (tlog, txt) values (new.nome, 'sem_into')",
     "", "", "semente:semente,101:sem_into"},
    {"valores", "", "create trigger tg_valores after update on quarto for each row insert tlog values (null, new.nome, 'valores')", "", "",
     "semente:semente,101:valores"},
    {"ignore", "", "create trigger tg_ignore after update on quarto for each row insert ignore tlog (tlog, txt) values (new.nome, 'ignore')",
     "", "", "semente:semente,101:ignore"},
    {"replace", "", "create trigger tg_replace after update on quarto for each row replace tlog (tlog, txt) values (new.nome, 'replace')", "",
     "", "semente:semente,101:replace"},
    {"update_ignore", "", "create trigger tg_update_ignore after update on quarto for each row update ignore tlog set txt = 'update_ignore' where id = 1",
     "", "", "semente:update_ignore"},
    {"update_low_priority", "",
     "create trigger tg_update_low_priority after update on quarto for each row update low_priority tlog set txt = 'low_priority' "
     "where tlog.id = 1",
     "", "", "semente:low_priority"},
    {"virgula", "",
     "create trigger tg_virgula after update on quarto for each row insert into tlog (tlog, txt) select count(*), 'virgula' "
     "from quarto q, tlog l",
     "", "", "semente:semente,1:virgula"},
    {"parenteses", "",
     "create trigger tg_parenteses after update on quarto for each row insert into tlog (tlog, txt) select count(*), 'parenteses' from (tlog)",
     "", "", "semente:semente,1:parenteses"},
    {"aspas_ansi", "ANSI_QUOTES",
     "create trigger tg_aspas_ansi after update on quarto for each row insert into \"tlog\" (\"tlog\", txt) values (new.nome, 'aspas')", "",
     "", "semente:semente,101:aspas"},
    {"apelido", "",
     "create trigger tg_apelido after update on quarto for each row insert into tlog (tlog, txt) select count(*), 'apelido' "
     "from quarto as tlog where tlog.idquarto > 0",
     "", "", "semente:semente,1:apelido"},
    {"texto", "",
     "create trigger tg_texto after update on quarto for each row insert into tlog (tlog, txt) values ('FROM tlog; tlog.x; INTO tlog', 'texto')",
     "", "", "semente:semente,FROM tlog; tlog.x; INTO tlog:texto"},
    {"variavel", "",
     "create trigger tg_variavel after update on quarto for each row begin declare tlog int; select count(*) into tlog from tlog; "
     "insert into tlog (tlog, txt) values (tlog, 'variavel'); end",
     "", "", "semente:semente,1:variavel"},
    {"delete", "",
     "create trigger tg_delete after update on quarto for each row begin insert into tlog (tlog, txt) values (new.nome, 'fica'), ('x', 'sai'); "
     "delete tlog from tlog where tlog.txt = 'sai'; end",
     "", "", "semente:semente,101:fica"},
    // Routines and views, made again beside.
    {"rotina_sem_into", "", "create procedure sp_rotina_sem_into() insert tlog (tlog, txt) values ('p', 'sem_into')",
     "call `%2`.sp_rotina_sem_into()", "", "semente:semente,p:sem_into"},
    {"rotina_valores", "", "create procedure sp_rotina_valores() insert tlog values (null, 'p', 'valores')", "call `%2`.sp_rotina_valores()",
     "", "semente:semente,p:valores"},
    {"rotina_aspas_ansi", "ANSI_QUOTES", "create procedure sp_rotina_aspas_ansi() insert into \"tlog\" (\"tlog\", txt) values ('p', 'aspas')",
     "call `%2`.sp_rotina_aspas_ansi()", "", "semente:semente,p:aspas"},
    {"rotina_virgula", "",
     "create procedure sp_rotina_virgula() insert into tlog (tlog, txt) select count(*), 'virgula' from `%1`.quarto q, tlog l",
     "call `%2`.sp_rotina_virgula()", "", "semente:semente,1:virgula"},
    {"rotina_texto", "", "create procedure sp_rotina_texto() insert into tlog (tlog, txt) values ('FROM tlog', 'texto')",
     "call `%2`.sp_rotina_texto()", "", "semente:semente,FROM tlog:texto"},
    {"rotina_variavel", "",
     "create procedure sp_rotina_variavel() begin declare tlog int; select count(*) into tlog from tlog; "
     "insert into tlog (tlog, txt) values (tlog, 'variavel'); end",
     "call `%2`.sp_rotina_variavel()", "", "semente:semente,1:variavel"},
    {"visao_texto", "", "create view vw_visao_texto as select l.txt from tlog l where l.txt <> 'FROM tlog'",
     "insert into %3 (tlog, txt) values ('v', 'FROM tlog')", "select group_concat(txt order by txt) from `%2`.vw_visao_texto", "semente"},
    // Made again it would run elsewhere: it is saved commented out, and makes nothing.
    {"rotina_dinamica", "",
     "create procedure sp_rotina_dinamica() begin prepare s from 'insert into tlog (tlog, txt) values (1, 2)'; execute s; end", "", "",
     ""},
    // A comment the server ends where a client does not ("--" before a control character): made
    // again by the server alone, what follows it runs nowhere, neither in the technician's shell
    // nor as a statement of its own after the ";;" a client would split at.
    {"caixa_de_areia", "", "create procedure sp_caixa_de_areia() insert into tlog (tlog, txt) values ('p', 'areia') --\x01 \\! touch %2\n",
     "call `%2`.sp_caixa_de_areia()", "", "semente:semente,p:areia"},
    {"ponto_e_virgula", "",
     "create trigger tg_ponto_e_virgula after update on quarto for each row insert into tlog (tlog, txt) values (new.nome, 'pv') "
     "--\x01 ;; UPDATE `%1`.quarto SET nome = 'INJ_A' WHERE idquarto = 1 ;; SELECT 1",
     "", "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' ', (select nome from `%1`.quarto))",
     "semente:semente,101:pv 101"},
    {"rotina_ponto_e_virgula", "",
     "create procedure sp_rotina_ponto_e_virgula() insert into tlog (tlog, txt) values ('p', 'pv') "
     "--\x01 ;; UPDATE `%1`.quarto SET nome = 'INJ_A' WHERE idquarto = 1 ;; SELECT 1",
     "call `%2`.sp_rotina_ponto_e_virgula()",
     "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' ', (select nome from `%1`.quarto))",
     "semente:semente,p:pv 101"},
    // A routine's comment, read again under the routine's own sql_mode.
    {"comentario_sem_barras", "NO_BACKSLASH_ESCAPES",
     "create procedure sp_comentario_sem_barras() comment 'log do técnico: it''s tlog \\' "
     "insert into tlog (tlog, txt) values ('p', 'sem_barras')",
     "call `%2`.sp_comentario_sem_barras()",
     "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' ', (select routine_comment "
     "from information_schema.routines where routine_schema = '%2' and routine_name = 'sp_comentario_sem_barras'))",
     "semente:semente,p:sem_barras log do técnico: it's tlog \\"},
    {"comentario_barra", "", "create procedure sp_comentario_barra() comment 'it\\'s a\\\\b' insert into tlog (tlog, txt) values ('p', 'barra')",
     "call `%2`.sp_comentario_barra()",
     "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' ', (select routine_comment "
     "from information_schema.routines where routine_schema = '%2' and routine_name = 'sp_comentario_barra'))",
     "semente:semente,p:barra it's a\\b"},
    // Made through a latin1 client: its accents as they were.
    {"rotina_latin1", "", "create procedure sp_rotina_latin1() insert into tlog (tlog, txt) values ('ação', 'latin1')",
     "call `%2`.sp_rotina_latin1()", "", "semente:semente,ação:latin1", true},
    // Comments in a body stay in it.
    {"rotina_comentario", "",
     "create procedure sp_rotina_comentario() begin\n  -- nota do técnico\n  insert into tlog (tlog, txt) values ('p', 'comentario'); "
     "/* outra nota */\nend",
     "call `%2`.sp_rotina_comentario()",
     "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' ', (select routine_definition "
     "like '%-- nota do técnico\n%/* outra nota */%' from information_schema.routines where routine_schema = '%2' "
     "and routine_name = 'sp_rotina_comentario'))",
     "semente:semente,p:comentario 1"},
    // A trigger of quarto that calls a routine or reads a view of the technician's: named beside.
    {"chama_rotina", "",
     "create procedure sp_chama_rotina_2(p varchar(40)) insert into tlog (tlog, txt) values (p, 'chama_rotina');;\n"
     "create trigger tg_chama_rotina after update on quarto for each row call sp_chama_rotina_2(new.nome)",
     "", "", "semente:semente,101:chama_rotina"},
    {"chama_funcao", "",
     "create function sp_chama_funcao_2(x int) returns int deterministic return x * 2;;\n"
     "create trigger tg_chama_funcao after update on quarto for each row "
     "insert into tlog (tlog, txt) values (sp_chama_funcao_2(new.idquarto), 'chama_funcao')",
     "", "", "semente:semente,2:chama_funcao"},
    {"le_visao", "",
     "create view vw_le_visao_2 as select count(*) as n from tlog;;\n"
     "create trigger tg_le_visao after update on quarto for each row insert into tlog (tlog, txt) select n, 'le_visao' from vw_le_visao_2",
     "", "", "semente:semente,1:le_visao"},
    {"sequencia", "",
     "create sequence sp_sequencia_2;;\n"
     "create trigger tg_sequencia after update on quarto for each row "
     "insert into tlog (tlog, txt) values (nextval(sp_sequencia_2) + (next value for sp_sequencia_2), 'sequencia')",
     "", "", "semente:semente,3:sequencia"},
    // Made beside, a routine names the hotel's table with the hotel's database.
    {"rotina_quarto", "", "create procedure sp_rotina_quarto() insert into tlog (tlog, txt) select nome, 'rotina_quarto' from quarto",
     "call `%2`.sp_rotina_quarto()", "", "semente:semente,101:rotina_quarto"},
    // Every clause it was made with: the triggers' order (the second made first), a view's check,
    // algorithm and security, a routine's definer (one that does not exist, kept as it was) and kind.
    {"ordem", "",
     "create trigger tg_ordem before update on quarto for each row insert into tlog (tlog, txt) values (new.nome, 'segundo');;\n"
     "create trigger tg_ordem_2 before update on quarto for each row precedes tg_ordem "
     "insert into tlog (tlog, txt) values (new.nome, 'primeiro')",
     "", "", "semente:semente,101:primeiro,101:segundo"},
    {"visao_checagem", "", "create view vw_visao_checagem as select tlog, txt from tlog where txt <> 'proibido' with check option",
     "insert ignore into `%2`.vw_visao_checagem (tlog, txt) values ('v', 'proibido'), ('v', 'aceito')", "", "semente:semente,v:aceito"},
    {"visao_clausulas", "", "create algorithm = temptable sql security invoker view vw_visao_clausulas as select txt from tlog", "",
     "select concat_ws(' ', algorithm, security_type, is_updatable) from information_schema.views "
     "where table_schema = '%2' and table_name = 'vw_visao_clausulas'",
     "TEMPTABLE INVOKER NO"},
    {"rotina_definidor", "",
     "create definer = 'tecnico'@'localhost' procedure sp_rotina_definidor() insert into tlog (tlog, txt) values ('p', 'definidor')", "",
     "select definer from information_schema.routines where routine_schema = '%2' and routine_name = 'sp_rotina_definidor'",
     "tecnico@localhost"},
    // Written under ORACLE: a function declares its type after RETURN, a package (its body apart)
    // has neither parameters nor DETERMINISTIC; each made again in its mode, where || joins texts.
    {"oracle_funcao", "ORACLE", "create function sp_oracle_funcao(a int) return varchar2 deterministic as begin return 'f' || a; end",
     "insert into %3 (tlog, txt) values (`%2`.sp_oracle_funcao(7), 'oracle')", "", "semente:semente,f7:oracle"},
    {"oracle_pacote", "ORACLE",
     "create package sp_oracle_pacote comment 'do técnico' as function g(x int) return varchar2; end;;\n"
     "create package body sp_oracle_pacote as function g(x int) return varchar2 as begin return 'g' || x; end; end",
     "insert into %3 (tlog, txt) values (`%2`.sp_oracle_pacote.g(3), 'pacote')", "", "semente:semente,g3:pacote"},
    {"oracle_especificacao", "ORACLE", "create package sp_oracle_especificacao as procedure q; end", "",
     "select group_concat(routine_type) from information_schema.routines where routine_schema = '%2' "
     "and routine_name = 'sp_oracle_especificacao'",
     "PACKAGE"},
    {"rotina_agregada", "",
     "create aggregate function sp_rotina_agregada(x int) returns int begin declare s int default 0; "
     "declare continue handler for not found return s; loop fetch group next row; set s = s + x; end loop; end",
     "", "select `%2`.sp_rotina_agregada(id) from %3", "1"},
    // An event, with its schedule, state, completion and comment; its body, run beside, writes there.
    {"evento", "",
     "create event ev_evento on schedule every 2 second starts '2030-01-02 03:04:05' on completion preserve disable "
     "comment 'do técnico: it''s' do insert into tlog (tlog, txt) select nome, 'evento' from quarto",
     "", "select concat((select group_concat(tlog, ':', txt order by id) from %3), ' | ', (select concat_ws(' ', interval_value, "
     "interval_field, starts, status, on_completion, event_comment) from information_schema.events "
     "where event_schema = '%2' and event_name = 'ev_evento'))",
     "semente:semente,101:evento | 2 SECOND 2030-01-02 03:04:05 DISABLED PRESERVE do técnico: it's"},
    // Characters beyond three bytes (emoji) in a trigger's, view's and event's text, made again as they were.
    {"quatro_bytes", "",
     "create trigger tg_quatro_bytes after update on quarto for each row insert into tlog (tlog, txt) values (concat(new.nome, ' 🎉'), "
     "'quatro_bytes')",
     "", "", "semente:semente,101 🎉:quatro_bytes"},
    {"visao_quatro_bytes", "", "create view vw_visao_quatro_bytes as select concat('🏨 ', txt) as txt from tlog where txt <> 'a😀'",
     "", "select group_concat(txt order by txt) from `%2`.vw_visao_quatro_bytes", "🏨 semente"},
    {"evento_quatro_bytes", "",
     "create event ev_evento_quatro_bytes on schedule every 1 day starts '2030-01-02 03:04:05' disable "
     "do insert into tlog (tlog, txt) values ('ev😀', 'evento')",
     "", "", "semente:semente,ev😀:evento"},
    // A view over one whose name sorts after its own: made again after it.
    {"visao_sobre_visao", "",
     "create view vw_visao_sobre_visao_2 as select txt from tlog;;\n"
     "create view vw_visao_sobre_visao as select concat('topo ', txt) as txt from vw_visao_sobre_visao_2",
     "", "select group_concat(txt order by txt) from `%2`.vw_visao_sobre_visao", "topo semente"},
    // A view of a column of the technician's on quarto, which the block moves out: not made again.
    {"visao_coluna", "", "alter table quarto add column idtipo_tecnico int;;\ncreate view vw_visao_coluna as select q.idtipo_tecnico from quarto q",
     "", "", ""},
};

TEST_F(AtualizacaoBancoTest, EachFormOfASavedTextMadeAgainDoesWhatItDidOnTheTableWhereItIsNow)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    const QString extras = nome + QStringLiteral("_extras");
    QTemporaryDir pasta;
    const QString tocado = pasta.filePath(QStringLiteral("tocado"));
    ASSERT_NO_FATAL_FAILURE(noServidorComUmQuarto(db));
    const auto comNomes = [&](const char *texto, const QString &movida) {
        return QString::fromUtf8(texto).replace(QStringLiteral("%1"), nome).replace(QStringLiteral("%2"), extras).replace(
            QStringLiteral("%3"), QStringLiteral("`%1`.`%2`").arg(extras, movida));
    };
    int jaGuardadas = 0;  // the saved texts of the rounds before
    for (const QString &movida : {QStringLiteral("tlog"), QStringLiteral("tlog_2")}) {
        exec("create table tlog (id int auto_increment primary key, tlog varchar(40), txt varchar(40))");
        exec("insert into tlog values (1, 'semente', 'semente')");
        if (movida == QLatin1String("tlog_2")) {
            // The earlier tlog beside: more rows than this one, so that counting it shows.
            exec(QStringLiteral("insert into `%1`.tlog (tlog, txt) values ('antiga', 'antiga'), ('antiga', 'antiga')").arg(extras));
        }
        for (const FormaSalva &forma : formasSalvas) {
            const QString criacao = QString::fromUtf8(forma.criacao).replace(QStringLiteral("%1"), nome).replace(QStringLiteral("%2"), tocado);
            if (forma.latin1) {
                const auto [feito, erro] = noCliente(ClienteMariadb::linhaDeComando(conexao, nome),
                                                     QStringLiteral("SET NAMES latin1;\n%1;\n").arg(criacao).toLatin1());
                ASSERT_EQ(feito, 0) << erro.toStdString();
                continue;
            }
            exec(QStringLiteral("set sql_mode = '%1'").arg(QString::fromLatin1(forma.sqlMode)));
            for (const QString &sql : criacao.split(QStringLiteral(";;\n")))
                exec(sql);
            exec("set sql_mode = default");
        }
        AtualizacaoBanco atualizacao(conexao, db);
        ASSERT_FALSE(atualizacao.aplica());
        const QString recusa = atualizacao.erro();
        const QString cliente = clienteDe(recusa);
        const auto [codigo, erro] = noCliente(cliente, blocoDe(recusa));
        ASSERT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
        ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
        EXPECT_TRUE(recusa.contains(QStringLiteral("DROP PROCEDURE `sp_rotina_dinamica`;   -- o texto da rotina fica em %1.definicoes_guardadas, "
                                                   "comentado e sem ser refeito").arg(extras)))
            << recusa.toStdString();
        const QString semAColuna = recusa.mid(recusa.indexOf(QLatin1String("DROP COLUMN `idtipo_tecnico`")), 400);
        EXPECT_TRUE(semAColuna.section(u'\n', 0, 0).contains(QString::fromUtf8("a visão vw_visao_coluna"))) << semAColuna.toStdString();
        const QString anterior = le(QStringLiteral("select group_concat(tlog, ':', txt order by id) from `%1`.tlog").arg(extras));
        for (const FormaSalva &forma : formasSalvas) {
            const std::string caso = movida.toStdString() + " " + forma.nome;
            QSqlQuery admin(TestDatabase::administrator());
            ASSERT_TRUE(admin.exec(comNomes("delete from %3 where id > 1", movida)));
            ASSERT_TRUE(admin.exec(comNomes("update %3 set tlog = 'semente', txt = 'semente' where id = 1", movida)));
            // What it made: its object, and a second one of the same name with "_2" (made before
            // or after it), each made again by its id, in the order they were saved; one saved
            // commented out is refused for that.
            const QString nomes = QStringLiteral("('tg_%1', 'sp_%1', 'vw_%1', 'ev_%1', 'tg_%1_2', 'sp_%1_2', 'vw_%1_2')")
                                      .arg(QString::fromLatin1(forma.nome));
            QSqlQuery ids(TestDatabase::administrator());
            ASSERT_TRUE(ids.exec(QStringLiteral("select id, refazivel from `%1`.definicoes_guardadas where nome in %2 and id > %3 order by id")
                                     .arg(extras, nomes)
                                     .arg(jaGuardadas)));
            int guardados = 0;
            QStringList erros;
            while (ids.next()) {
                ++guardados;
                const auto [refeito, erroRefeito] = refaz(recusa, ids.value(0).toString());
                if (refeito != 0)
                    erros << erroRefeito;
                if (!ids.value(1).toBool()) {
                    EXPECT_TRUE(erroRefeito.contains(QStringLiteral("foi guardado comentado"))) << caso << ": " << erroRefeito.toStdString();
                }
            }
            const QString feitos = le(QStringLiteral("select (select count(*) from information_schema.routines where routine_name in %1) "
                                                     "+ (select count(*) from information_schema.triggers where trigger_name in %1) "
                                                     "+ (select count(*) from information_schema.views where table_name in %1) "
                                                     "+ (select count(*) from information_schema.events where event_name in %1)")
                                          .arg(nomes));
            if (*forma.lido) {
                EXPECT_EQ(erros, QStringList()) << caso;
                EXPECT_EQ(feitos, QString::number(guardados)) << caso;
                EXPECT_GT(guardados, 0) << caso;
                const QString acao = *forma.acao ? comNomes(forma.acao, movida)
                                                 : QStringLiteral("update `%1`.quarto set situacao = if(situacao = 'L', 'O', 'L') "
                                                                  "where idquarto = 1").arg(nome);
                if (QString::fromLatin1(forma.nome).startsWith(QLatin1String("evento"))) {
                    // An event's body, run where the event is now: whole, as the server keeps it (information_schema
                    // shows a character beyond three bytes as '?').
                    const QString corpo = le(QStringLiteral("select convert(body using utf8mb4) from mysql.event "
                                                            "where db = '%1' and name = 'ev_%2'").arg(extras, QString::fromLatin1(forma.nome)));
                    const auto [rodou, erroRodou] = noCliente(cliente, QStringLiteral("USE `%1`;\n%2;\n").arg(extras, corpo));
                    EXPECT_EQ(rodou, 0) << caso << ": " << erroRodou.toStdString();
                } else
                    EXPECT_TRUE(admin.exec(acao)) << caso << ": " << admin.lastError().text().toStdString();
                const QString consulta = *forma.consulta ? comNomes(forma.consulta, movida)
                                                         : comNomes("select group_concat(tlog, ':', txt order by id) from %3", movida);
                EXPECT_EQ(le(consulta), QString::fromUtf8(forma.lido)) << caso;
            } else {
                EXPECT_EQ(feitos, QStringLiteral("0")) << caso << ": a text that cannot be made again as it was, made";
                EXPECT_EQ(erros.size(), guardados) << caso;
            }
            EXPECT_FALSE(QFile::exists(tocado)) << caso << ": a saved text ran in the technician's shell";
            for (const char *apaga : {"drop trigger if exists `%1`.tg_%4", "drop trigger if exists `%1`.tg_%4_2", "drop procedure if exists `%2`.sp_%4",
                                      "drop function if exists `%2`.sp_%4", "drop procedure if exists `%2`.sp_%4_2",
                                      "drop function if exists `%2`.sp_%4_2", "drop view if exists `%2`.vw_%4", "drop view if exists `%2`.vw_%4_2",
                                      "drop event if exists `%2`.ev_%4",
                                      // A package is dropped under ORACLE alone.
                                      "set @modo = @@session.sql_mode, session sql_mode = 'ORACLE'",
                                      "drop package if exists `%2`.sp_%4", "set session sql_mode = @modo"})
                ASSERT_TRUE(admin.exec(comNomes(apaga, movida).replace(QStringLiteral("%4"), QString::fromLatin1(forma.nome))));
        }
        if (movida == QLatin1String("tlog_2")) {
            EXPECT_EQ(le(QStringLiteral("select group_concat(tlog, ':', txt order by id) from `%1`.tlog").arg(extras)), anterior)
                << "the earlier table beside was written to";
        }
        jaGuardadas = le(QStringLiteral("select max(id) from `%1`.definicoes_guardadas").arg(extras)).toInt();
    }
}

// A saved row is made again only as it was saved, and only as the CREATE of its own kind and
// name: a row changed in any column the command reads is refused by its sum; one changed with its
// sum taken again is refused unless its text is that CREATE alone; and what the command says it
// made it has found made where the row says.
TEST_F(AtualizacaoBancoTest, ASavedRowIsMadeAgainOnlyAsTheCreateOfItsOwnAndOnlyAsSaved)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    const QString extras = nome + QStringLiteral("_extras");
    ASSERT_NO_FATAL_FAILURE(noServidorComUmQuarto(db));
    exec("create procedure sp_tecnico() select 1");
    // Dynamic SQL naming a hotel's table: saved commented out.
    exec("create procedure sp_dinamica() begin prepare s from 'update quarto set nome = nome'; execute s; end");
    exec("create trigger tg_tecnico before update on quarto for each row set new.situacao = new.situacao");
    AtualizacaoBanco atualizacao(conexao, db);
    ASSERT_FALSE(atualizacao.aplica());
    const QString recusa = atualizacao.erro();
    const auto [codigo, erro] = noCliente(clienteDe(recusa), blocoDe(recusa));
    ASSERT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
    exec(QStringLiteral("create table `%1`.guardadas_antes select * from `%1`.definicoes_guardadas").arg(extras));
    const auto idDe = [&](const char *nomeSalvo) {
        return le(QStringLiteral("select id from `%1`.definicoes_guardadas where nome = '%2'").arg(extras, QString::fromLatin1(nomeSalvo)));
    };
    // What was made: sp_tecnico beside, a view v_x anywhere, tg_tecnico on a hotel's table, the room's name.
    const auto feito = [&]() {
        return le(QStringLiteral("select concat_ws(' ', (select count(*) from information_schema.routines where routine_schema = '%1' "
                                 "and routine_name = 'sp_tecnico'), (select count(*) from information_schema.views where table_name = 'v_x'), "
                                 "(select count(*) from information_schema.triggers where event_object_schema = '%2' "
                                 "and event_object_table in ('quarto', 'hospede') and trigger_name = 'tg_tecnico'), "
                                 "(select nome from `%2`.quarto where idquarto = 1))")
                      .arg(extras, nome));
    };
    struct Caso {
        const char *nome;
        const char *salvo;     // whose row is changed
        const char *mudanca;   // SET ... of the row; %1 the database beside, %2 the hotel's
        bool somaDeNovo;       // its sum taken again after the change
        const char *recusa;    // what the command says
    };
    const Caso casos[] = {
        {"outro CREATE do mesmo", "sp_tecnico", "definicao = 'CREATE PROCEDURE `sp_tecnico`() select 2'", false, "mudou depois de guardado"},
        {"sql_mode", "sp_tecnico", "sql_mode = 'ANSI_QUOTES'", false, "mudou depois de guardado"},
        {"tipo e nome", "sp_tecnico", "tipo = 'VIEW', nome = 'v_x'", true, "não é só o CREATE de VIEW v_x"},
        {"comentado dito refazível", "sp_dinamica", "refazivel = 1", true, "não é só o CREATE de PROCEDURE sp_dinamica"},
        {"outro comando", "sp_tecnico", "definicao = 'UPDATE `%2`.quarto SET nome = ''INJ'' WHERE idquarto = 1'", true,
         "não é só o CREATE de PROCEDURE sp_tecnico"},
        {"gatilho de outra tabela", "tg_tecnico",
         "definicao = 'CREATE TRIGGER `tg_tecnico` BEFORE UPDATE ON `hospede` FOR EACH ROW SET NEW.nome = NEW.nome'", true,
         "não está em"},
    };
    for (const Caso &caso : casos) {
        const QString id = idDe(caso.salvo);
        exec(QStringLiteral("update `%1`.definicoes_guardadas set %3 where id = %4")
                 .arg(extras, QString::fromUtf8(caso.mudanca).replace(QStringLiteral("%1"), extras).replace(QStringLiteral("%2"), nome), id));
        if (caso.somaDeNovo)
            exec(QStringLiteral("update `%1`.definicoes_guardadas set resumo = sha2(definicao, 256), resumo_linha = %2 where id = %3")
                     .arg(extras, DefinicaoGuardada::resumoDaLinha(), id));
        const auto [refeito, erroRefeito] = refaz(recusa, id);
        EXPECT_NE(refeito, 0) << caso.nome;
        EXPECT_TRUE(erroRefeito.contains(QString::fromUtf8(caso.recusa))) << caso.nome << ": " << erroRefeito.toStdString();
        if (caso.recusa != std::string("não está em")) {
            EXPECT_EQ(feito(), QStringLiteral("0 0 0 101")) << caso.nome;
        }
        exec("drop trigger if exists tg_tecnico");
        exec(QStringLiteral("drop procedure if exists `%1`.sp_tecnico").arg(extras));
        exec(QStringLiteral("drop view if exists `%1`.v_x").arg(extras));
        exec(QStringLiteral("delete from `%1`.definicoes_guardadas").arg(extras));
        exec(QStringLiteral("insert into `%1`.definicoes_guardadas select * from `%1`.guardadas_antes").arg(extras));
    }
    // As saved, it is made again.
    const auto [refeito, erroRefeito] = refaz(recusa, idDe("sp_tecnico"));
    EXPECT_EQ(refeito, 0) << erroRefeito.toStdString();
    EXPECT_EQ(feito(), QStringLiteral("1 0 0 101"));
}

// A trigger of the technician's on a hotel's table, made again there from what the printed
// statements saved, is the hotel's own: the database at the program's version is not refused for
// it, and a later upgrade takes it off the table while the changes run (here a change it would
// refuse) and makes it again afterwards.
TEST_F(AtualizacaoBancoTest, ATechniciansTriggerMadeAgainOnAHotelTableIsKeptThroughLaterUpgrades)
{
    QTemporaryDir pasta;
    const QDir db(qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR"));
    for (const QString &arquivo : db.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (arquivo.left(2).toInt() <= VersaoBanco::inicial) {
            ASSERT_TRUE(QFile::copy(db.filePath(arquivo), pasta.filePath(arquivo)));
        }
    }
    comoOServidor();
    ASSERT_EQ(aplica(pasta.path()), VersaoBanco::inicial);
    preencheHotel([this](const QString &sql) { exec(sql); });
    exec("create trigger tg_nome_fixo before update on quarto for each row "
         "if new.nome <> old.nome then signal sqlstate '45000' set message_text = 'nome fixo'; end if");
    AtualizacaoBanco recusada(conexao, pasta.path());
    ASSERT_FALSE(recusada.aplica());
    const QString recusa = recusada.erro();
    const auto [codigo, erro] = noCliente(clienteDe(recusa), blocoDe(recusa));
    ASSERT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
    const auto [refeito, erroRefeito] = refaz(recusa, QStringLiteral("1"));
    ASSERT_EQ(refeito, 0) << erroRefeito.toStdString();

    const QString gatilho = QStringLiteral("select count(*) from information_schema.triggers where event_object_schema = '%1' "
                                           "and event_object_table = 'quarto' and trigger_name = 'tg_nome_fixo'").arg(nome);
    EXPECT_EQ(aplica(pasta.path()), VersaoBanco::inicial) << "refused at its own version for the technician's trigger";
    EXPECT_EQ(le(gatilho), QStringLiteral("1"));

    QFile mudanca(pasta.filePath(QStringLiteral("30-a.sql")));
    ASSERT_TRUE(mudanca.open(QIODevice::WriteOnly));
    mudanca.write("UPDATE quarto SET nome = concat(nome, 'A');\n");
    mudanca.close();
    QStringList informado;
    AtualizacaoBanco atualizacao(conexao, pasta.path());
    atualizacao.informa = [&](const QString &linha) { informado << linha; };
    EXPECT_TRUE(atualizacao.aplica()) << atualizacao.erro().toStdString();
    EXPECT_EQ(atualizacao.versaoFinal(), 30);
    EXPECT_EQ(le(QStringLiteral("select nome from `%1`.quarto where idquarto = 1").arg(nome)), QStringLiteral("101A"));
    EXPECT_EQ(le(gatilho), QStringLiteral("1")) << informado.join(u'\n').toStdString();
    QSqlQuery muda(banco());
    EXPECT_FALSE(muda.exec("update quarto set nome = 'B' where idquarto = 1")) << "the trigger made again does what it did";
    EXPECT_TRUE(muda.lastError().text().contains(QLatin1String("nome fixo"))) << muda.lastError().text().toStdString();

    // A change that takes its name for one of the schema's: the upgrade goes on, and says which
    // was not made again, why, and how to make it.
    QFile mesmoNome(pasta.filePath(QStringLiteral("40-b.sql")));
    ASSERT_TRUE(mesmoNome.open(QIODevice::WriteOnly));
    mesmoNome.write("CREATE TRIGGER tg_nome_fixo BEFORE INSERT ON quarto FOR EACH ROW SET NEW.nome = upper(NEW.nome);\n");
    mesmoNome.close();
    AtualizacaoBanco seguinte(conexao, pasta.path());
    EXPECT_TRUE(seguinte.aplica()) << seguinte.erro().toStdString();
    EXPECT_EQ(seguinte.versaoFinal(), 40);
    const QString aviso = seguinte.avisoFinal();
    static const QRegularExpression dito(QStringLiteral("^Não foi refeito o gatilho tg_nome_fixo da tabela quarto, .*already exists.* "
                                                        "\\(id ([0-9]+)\\): quando o que o impediu mudar, refaça-o com vesquim-servidor .* --refaz \\1;"),
                                         QRegularExpression::MultilineOption);
    EXPECT_TRUE(dito.match(aviso).hasMatch()) << aviso.toStdString();
}

// A block run a second time stops at its first statement, saying it is out of date, and changes
// nothing, also when it only drops what the database has over the schema.
TEST_F(AtualizacaoBancoTest, APrintedBlockRunTwiceStopsAtItsFirstStatementTheSecondTime)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    comoOServidor();
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
    const char *const mudancas[] = {
        "create unique index uq_tecnico_cpf on hospede (cpf)",
        "alter table hospedagem add constraint fk_tecnico_quarto foreign key (idquarto) references quarto (idquarto)",
    };
    for (const char *mudanca : mudancas) {
        exec(QString::fromLatin1(mudanca));
        AtualizacaoBanco atualizacao(conexao, db);
        ASSERT_FALSE(atualizacao.aplica()) << mudanca;
        const QString recusa = atualizacao.erro();
        const auto [codigo, erro] = noCliente(clienteDe(recusa), blocoDe(recusa));
        EXPECT_EQ(codigo, 0) << recusa.toStdString() << "\n" << erro.toStdString();
        const QStringList antesDoSegundo = forma(nome);
        const auto [codigoSegundo, erroSegundo] = noCliente(clienteDe(recusa), blocoDe(recusa));
        EXPECT_NE(codigoSegundo, 0) << mudanca;
        EXPECT_TRUE(erroSegundo.contains(FormaBanco::blocoDesatualizado()) && erroSegundo.contains(QLatin1String("at line 2")))
            << mudanca << ": " << erroSegundo.toStdString();
        EXPECT_EQ(forma(nome), antesDoSegundo) << mudanca;
        EXPECT_EQ(aplica(db), VersaoBanco::doPrograma()) << mudanca;
    }
}

// The block carries the texts as they were read when it was printed: a trigger made again with
// another text under the same name since then stops it at its first statement, changing nothing.
TEST_F(AtualizacaoBancoTest, ABlockPrintedBeforeATextChangedStopsAtItsFirstStatement)
{
    const QString db = qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR");
    comoOServidor();
    ASSERT_EQ(aplica(db), VersaoBanco::doPrograma());
    exec("create trigger tg_tecnico before update on quarto for each row set new.nome = upper(new.nome)");
    AtualizacaoBanco atualizacao(conexao, db);
    ASSERT_FALSE(atualizacao.aplica());
    const QString recusa = atualizacao.erro();
    exec("drop trigger tg_tecnico");
    exec("create trigger tg_tecnico before update on quarto for each row set new.nome = lower(new.nome)");
    const QStringList antes = forma(nome);
    const auto [codigo, erro] = noCliente(clienteDe(recusa), blocoDe(recusa));
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(erro.contains(FormaBanco::blocoDesatualizado()) && erro.contains(QLatin1String("at line 2"))) << erro.toStdString();
    EXPECT_EQ(forma(nome), antes);
    EXPECT_EQ(le(QStringLiteral("select count(*) from information_schema.schemata where schema_name = '%1_extras'").arg(nome)),
              QStringLiteral("0"));
}

TEST_F(AtualizacaoBancoTest, AFailedChangeStopsAtTheLastWholeOneAndIsAppliedAgainOnceMended)
{
    QTemporaryDir pasta;
    const QDir db(qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR"));
    for (const QString &arquivo : db.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (arquivo.left(2).toInt() <= VersaoBanco::inicial) {
            ASSERT_TRUE(QFile::copy(db.filePath(arquivo), pasta.filePath(arquivo)));
        }
    }
    auto escreve = [&](const QString &arquivo, const QByteArray &sql) {
        QFile f(pasta.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(sql);
    };
    escreve("30-a.sql", "CREATE TABLE IF NOT EXISTS novidade (id INT PRIMARY KEY);\n");
    escreve("30-b.sql", "ALTER TABLE novidade ADD COLUMN IF NOT EXISTS nome VARCHAR(20);\nALTER TABLE naoexiste ADD x INT;\n");
    escreve("40-c.sql", "CREATE OR REPLACE VIEW vw_novidade AS SELECT id, nome FROM novidade;\n");

    AtualizacaoBanco primeira(conexao, pasta.path());
    EXPECT_FALSE(primeira.aplica());
    EXPECT_TRUE(primeira.erro().contains("30-b.sql")) << primeira.erro().toStdString();
    EXPECT_EQ(primeira.versaoFinal(), VersaoBanco::inicial);
    EXPECT_EQ(VersaoBanco::doBanco(banco()), VersaoBanco::inicial);

    escreve("30-b.sql", "ALTER TABLE novidade ADD COLUMN IF NOT EXISTS nome VARCHAR(20);\n");
    EXPECT_EQ(aplica(pasta.path()), 40);
    exec("select id, nome from vw_novidade");

    escreve("sem-prefixo.sql", "select 1;\n");
    AtualizacaoBanco semPrefixo(conexao, pasta.path());
    EXPECT_FALSE(semPrefixo.aplica());
    EXPECT_TRUE(semPrefixo.erro().contains("sem-prefixo.sql"));
}

} // namespace
