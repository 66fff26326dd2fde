#include "Clock.h"
#include "EstacaoConcorrente.h"
#include "FalhasDoServidor.h"
#include "IniFile.h"
#include "ProgramaTeste.h"
#include "RespostaPerdida.h"
#include "Sql.h"
#include "UndecidedOperation.h"
#include "consumo/LancamentoRestaurante.h"
#include "cozinha/ImpressaoCozinha.h"
#include "inicio/RotinasRestaurante.h"
#include "inicio/TdmzDados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace LancamentoRestaurante;

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the byte file under tests/restaurante/golden; HOTEL_GRAVA_GOLDEN=1 writes it anew
// (read the new file against the printer's rules before committing it).
void confereGolden(const QByteArray &bytes, const char *nome)
{
    const QString caminho = QStringLiteral(PASTA_GOLDEN "/") + QString::fromLatin1(nome);
    if (qEnvironmentVariableIsSet("HOTEL_GRAVA_GOLDEN")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QByteArray esperado = le(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << nome;
    EXPECT_EQ(bytes.toHex(' ').toStdString(), esperado.toHex(' ').toStdString()) << nome;
}

// Table "Ç1" occupied. The kitchen prints dishes, the bar the drinks; the juice has no printer;
// "COZINHA" and "BAR" are mapped in HOTEL.INI, "/tmp/qualquer" is a path typed in the registry.
class ImpressaoCozinhaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return QDateTime(QDate(2024, 5, 10), QTime(20, 15, 30)); });
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath("HOTEL.INI"));
        dados->ArqIni->writeString("IMPRESSORAS", "COZINHA", "cozinha.prn");
        dados->ArqIni->writeString("IMPRESSORAS", "BAR", "bar.prn");
        TestDatabase::exec("insert into printers (idprinter, caminho) values (1, 'COZINHA'), (2, 'BAR'), (3, :p)",
                           {{"p", caminhoDigitado}});
        QFile::remove(caminhoDigitado);
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, frac_maxima, idgrupoestoque, idprinter) "
                           "values (1, 'CAIPIRINHA', 100, 15.00, 0, 1, 2), (2, 'SUCO', 100, 8.00, 0, 1, null), "
                           "(3, 'SALADA PESADA', 100, 50.00, 0, 1, 3)");
        TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir, idprinter) values "
                           "(1, 'FILÉ À PARMEGIANA', 58.00, 'COZINHA', 'N', 1), (2, 'SOPA', 20.00, 'COZINHA', 'N', 1)");
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, 'Ç1', 'D')");
        Transaction::run(dados->database(), [&] {
            DatabaseError e;
            ocupacao = Rotinas::OcupaMesa(1, &e).value_or(0);
            return e;
        });
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    int lanca(int idEstoque, int idPrato, qint64 milesimos, const QString &obs = {})
    {
        DatabaseError erro;
        return LancaItem({TipoConta::Mesa, ocupacao}, {idEstoque, idPrato, milesimos, obs}, &erro).value_or(0);
    }
    QString impressos() const
    {
        return TestDatabase::scalar("select group_concat(IdConsumoRefeicao order by IdConsumoRefeicao) from consumorefeicao "
                                    "where Impresso = 'S'").toString();
    }
    QTemporaryDir pasta;
    int ocupacao = 0;
    const QString caminhoDigitado = QStringLiteral("/tmp/qualquer-cozinha.prn");
};

TEST_F(ImpressaoCozinhaTest, OneTicketPerPrinterWithTheItemsSummedByNote)
{
    const int f1 = lanca(0, 1, 1000), f2 = lanca(0, 1, 2000), f3 = lanca(0, 1, 1000, "SEM CEBOLA, AO PONTO");
    const int caip = lanca(1, 0, 1500), suco = lanca(2, 0, 1000), sopa = lanca(0, 2, 2000);
    const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
    EXPECT_EQ(r.impressos, 2);
    EXPECT_TRUE(r.falhas.isEmpty()) << qPrintable(r.falhas.join('|'));
    confereGolden(le(pasta.filePath("cozinha.prn")), "cozinha-mesa.prn");
    confereGolden(le(pasta.filePath("bar.prn")), "bar-mesa.prn");
    EXPECT_EQ(impressos(), QStringLiteral("%1,%2,%3,%4,%5").arg(f1).arg(f2).arg(f3).arg(caip).arg(sopa));
    Q_UNUSED(suco);  // no printer: never selected, never marked

    // Nothing new: nothing printed. One more dish: only it.
    QFile::remove(pasta.filePath("cozinha.prn"));
    EXPECT_TRUE(Rotinas::ImprimeItensMesa(1).vazio());
    EXPECT_FALSE(QFile::exists(pasta.filePath("cozinha.prn")));
    lanca(0, 2, 1000);
    EXPECT_EQ(Rotinas::ImprimeItensMesa(1).impressos, 1);
    const QByteArray segundo = le(pasta.filePath("cozinha.prn"));
    EXPECT_TRUE(segundo.contains("Produto   : 1 - SOPA"));
    EXPECT_FALSE(segundo.contains("PARMEGIANA"));
}

TEST_F(ImpressaoCozinhaTest, APrinterThatCannotTakeItsTicketKeepsItsLinesForTheNextRequest)
{
    const int salada = lanca(3, 0, 1000);  // printer 3: a path, not a name this workstation maps
    const int caip = lanca(1, 0, 1000);
    dados->ArqIni->writeString("IMPRESSORAS", "BAR", pasta.filePath("nao/existe/bar.prn"));
    const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
    EXPECT_EQ(r.impressos, 0);
    ASSERT_EQ(r.falhas.size(), 2);
    EXPECT_TRUE(r.falhas.at(0).contains("BAR") && r.falhas.at(0).contains("1 - CAIPIRINHA")) << qPrintable(r.falhas.at(0));
    EXPECT_TRUE(r.falhas.at(1).contains("1 - SALADA PESADA")) << qPrintable(r.falhas.at(1));
    EXPECT_FALSE(QFile::exists(caminhoDigitado)) << "a path typed in the registry is never written";
    EXPECT_TRUE(impressos().isEmpty());

    dados->ArqIni->writeString("IMPRESSORAS", "BAR", "bar.prn");
    EXPECT_EQ(Rotinas::ImprimeItensMesa(1).impressos, 1);
    EXPECT_EQ(impressos(), QString::number(caip));
    Q_UNUSED(salada);
}

// Another station asked for the same ticket a moment earlier: it has claimed the lines there
// were and a waiter has just added a soup, neither committed yet. This station prints the soup
// alone, and every line is printed once.
TEST_F(ImpressaoCozinhaTest, TwoStationsAskingAtOncePrintEachLineOnce)
{
    lanca(0, 1, 1000);
    lanca(1, 0, 1000);
    const QString conta = QString::number(ocupacao);
    {
        EstacaoConcorrente outra({"select IdConsumoRefeicao from consumorefeicao where IdRegMesa = " + conta + " for update",
                                  "update consumorefeicao set Impresso = 'S' where IdRegMesa = " + conta,
                                  "insert into consumorefeicao (IdRegMesa, IdPrato, Descricao, Quantidade, VUnitario, VTotal, DataHora) "
                                  "values (" + conta + ", 2, 'SOPA', 1, 20, 20, now())"},
                                 QStringLiteral("%consumorefeicao%"));
        const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
        EXPECT_EQ(r.impressos, 1);
        ASSERT_TRUE(outra.ok());
    }
    const QByteArray cozinha = le(pasta.filePath("cozinha.prn"));
    EXPECT_TRUE(cozinha.contains("Produto   : 1 - SOPA"));
    EXPECT_FALSE(cozinha.contains("PARMEGIANA"));
    EXPECT_FALSE(QFile::exists(pasta.filePath("bar.prn")));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao where coalesce(Impresso, 'N') <> 'S'").toInt(), 0);
}

// The reply to the claim of a ticket's lines is lost and the server is out of reach: the box names
// the lines that may not have reached the kitchen; once the server answers, the next request prints
// them when the claim was written (only this station knows they are unprinted), or claims them again
// when it was not. Either way each line reaches the kitchen once.
TEST_F(ImpressaoCozinhaTest, LinesWhoseClaimLostItsReplyReachTheKitchenOnce)
{
    using Perde = RespostaPerdida::Perde;
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        SCOPED_TRACE(perde == Perde::Resposta ? "the server did the commit" : "the server never got it");
        TestDatabase::exec("update consumorefeicao set Impresso = 'S'");
        QFile::remove(pasta.filePath("cozinha.prn"));
        const int sopa = lanca(0, 2, 2000);
        {
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update consumorefeicao set Impresso = 'S'"), perde,
                                 RespostaPerdida::Depois::ForaDoAlcance);
            const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
            EXPECT_TRUE(rede.cortou());
            EXPECT_EQ(r.impressos, 0);
            EXPECT_EQ(r.incertos, "2 - SOPA");
            EXPECT_TRUE(r.erroBanco.isEmpty()) << qPrintable(r.erroBanco);
            caixas().clear();
            Rotinas::AvisaFalhasCozinha(r);
            ASSERT_EQ(caixas().boxes().size(), 1u);
            EXPECT_TRUE(caixas().lastText().contains("podem não ter chegado à cozinha ou ao bar.\r\r2 - SOPA\r\r"))
                << qPrintable(caixas().lastText());
            EXPECT_FALSE(QFile::exists(pasta.filePath("cozinha.prn")));

            rede.volta();
            const Rotinas::ResultadoCozinha depois = Rotinas::ImprimeItensMesa(1);
            EXPECT_EQ(depois.impressos, 1);
            EXPECT_TRUE(depois.incertos.isEmpty() && depois.erroBanco.isEmpty()) << qPrintable(depois.incertos + depois.erroBanco);
        }
        EXPECT_TRUE(le(pasta.filePath("cozinha.prn")).contains("Produto   : 2 - SOPA"));
        QFile::remove(pasta.filePath("cozinha.prn"));
        EXPECT_TRUE(Rotinas::ImprimeItensMesa(1).vazio());
        EXPECT_FALSE(QFile::exists(pasta.filePath("cozinha.prn")));
        EXPECT_EQ(TestDatabase::scalar("select Impresso from consumorefeicao where IdConsumoRefeicao = :id", {{"id", sopa}}).toString(), "S");
    }
}

// The claim of the table's lines, asked on its tab, loses its reply: a line posted from another
// window meanwhile goes on without that answer, and the tab's next request prints the claimed
// lines once, with the new one; on another account the tab's request is told the claim was
// written, naming the table.
TEST_F(ImpressaoCozinhaTest, AnUndecidedClaimIsLeftForTheTabThatAskedIt)
{
    TestDatabase::exec("update consumorefeicao set Impresso = 'S'");
    lanca(0, 2, 2000);
    QObject abaMesas, outraJanela;
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update consumorefeicao set Impresso = 'S'"),
                             RespostaPerdida::Perde::Resposta, RespostaPerdida::Depois::ForaDoAlcance);
        EXPECT_EQ(Rotinas::ImprimeItensMesa(1, &abaMesas).incertos, "2 - SOPA");
        rede.volta();
        caixas().clear();
        {
            const LostCommit::MadeIn conta(&outraJanela, QStringLiteral("A gravação do item na conta"));
            EXPECT_GT(lanca(1, 0, 1000), 0) << "the other window's operation goes on";
        }
        EXPECT_EQ(caixas().texts(), QStringList());
        const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1, &abaMesas);
        EXPECT_EQ(r.impressos, 2);
        EXPECT_TRUE(r.incertos.isEmpty() && r.erroBanco.isEmpty()) << qPrintable(r.incertos + r.erroBanco);
    }
    EXPECT_EQ(le(pasta.filePath("cozinha.prn")).count("Produto   : 2 - SOPA"), 1);
    EXPECT_TRUE(le(pasta.filePath("bar.prn")).contains("Produto   : 1 - CAIPIRINHA"));

    TestDatabase::exec("update consumorefeicao set Impresso = 'S'");
    lanca(0, 2, 1000);
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update consumorefeicao set Impresso = 'S'"),
                             RespostaPerdida::Perde::Resposta, RespostaPerdida::Depois::ForaDoAlcance);
        EXPECT_EQ(Rotinas::ImprimeItensMesa(1, &abaMesas).incertos, "1 - SOPA");
        rede.volta();
        EXPECT_EQ(Rotinas::ImprimeItensPedido(99, &abaMesas).erroBanco,
                  "A marcação dos itens da mesa Ç1 como enviados à cozinha, que ficou sem resposta do servidor, foi gravada.\n"
                  "Nada mais foi gravado agora: confira e, se quiser fazer esta operação de novo, repita-a.");
    }
}

// A printer refused its ticket and the reply to giving its lines back was lost: lines the server
// kept marked as printed go out with the next request, lines it unmarked with any; once, also when
// what became of the give-back was known only later.
TEST_F(ImpressaoCozinhaTest, LinesGivenBackWithoutAReplyAreNotLost)
{
    using Perde = RespostaPerdida::Perde;
    using Depois = RespostaPerdida::Depois;
    const struct Caso {
        const char *nome;
        Perde perde;
        Depois depois;
        QString erroBanco;
    } casos[] = {
        {"the server did the commit", Perde::Resposta, Depois::Responde, {}},
        {"the server never got it", Perde::Comando, Depois::Responde, FalhasDoServidor::conexaoCaiu},
        {"done, known once the server answers again", Perde::Resposta, Depois::ForaDoAlcance, {}},
        {"never got, known once the server answers again", Perde::Comando, Depois::ForaDoAlcance, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("update consumorefeicao set Impresso = 'S'");
        QFile::remove(pasta.filePath("bar.prn"));
        lanca(1, 0, 1000);
        dados->ArqIni->writeString("IMPRESSORAS", "BAR", pasta.filePath("nao/existe/bar.prn"));
        {
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update consumorefeicao set Impresso = null"), c.perde, c.depois);
            const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
            EXPECT_TRUE(rede.cortou());
            EXPECT_EQ(r.falhas.size(), 1);
            EXPECT_EQ(r.erroBanco, c.erroBanco);
        }
        dados->ArqIni->writeString("IMPRESSORAS", "BAR", "bar.prn");
        EXPECT_EQ(Rotinas::ImprimeItensMesa(1).impressos, 1);
        EXPECT_EQ(le(pasta.filePath("bar.prn")).count("Produto   : 1 - CAIPIRINHA"), 1);
        EXPECT_TRUE(Rotinas::ImprimeItensMesa(1).vazio());
    }
}

// The server's failure reaches the box in words; its own text stays in the trace.
TEST_F(ImpressaoCozinhaTest, AServerFailureIsToldInWords)
{
    lanca(0, 2, 1000);
    TestDatabase::execAsAdministrator("create trigger recusa_impressao before update on consumorefeicao for each row "
                                      "signal sqlstate '45000' set message_text = 'impressao recusada'");
    const Rotinas::ResultadoCozinha r = Rotinas::ImprimeItensMesa(1);
    TestDatabase::execAsAdministrator("drop trigger if exists recusa_impressao");
    caixas().clear();
    Rotinas::AvisaFalhasCozinha(r);
    EXPECT_EQ(caixas().texts(), QStringList{"Erro ao imprimir os itens:\r" + FalhasDoServidor::servidorRecusou});
    EXPECT_EQ(r.impressos, 0);
    EXPECT_TRUE(impressos().isEmpty());
}

// ESC "@" resets the printer: pasted into a dish name or a note it must reach the ticket as text.
TEST_F(ImpressaoCozinhaTest, ControlCharactersInNamesAndNotesArePrintedAsSpaces)
{
    TestDatabase::exec("update prato set descricao = :d where idprato = 2", {{"d", QStringLiteral("SOPA\x1b@")}});
    lanca(0, 2, 1000, QStringLiteral("SEM\x1b@SAL\r\nQUENTE"));
    EXPECT_EQ(Rotinas::ImprimeItensMesa(1).impressos, 1);
    const QByteArray cozinha = le(pasta.filePath("cozinha.prn"));
    EXPECT_TRUE(cozinha.contains("Produto   : 1 - SOPA @")) << cozinha.toStdString();
    EXPECT_TRUE(cozinha.contains("OBS       : SEM @SAL  QUENTE"));
    EXPECT_FALSE(cozinha.contains("\x1b@"));
}

TEST_F(ImpressaoCozinhaTest, SelfServiceQuantitiesHaveThreeDecimals)
{
    TestDatabase::exec("insert into selfservice (IdSelfService, Status, DataHora) values (7, 'A', now())");
    DatabaseError erro;
    ASSERT_TRUE(LancaItem({TipoConta::SelfService, 7}, {1, 0, 350, {}}, &erro).has_value()) << qPrintable(erro.message);
    EXPECT_EQ(Rotinas::ImprimeItensSelfService(7).impressos, 1);
    const QByteArray bar = le(pasta.filePath("bar.prn"));
    EXPECT_TRUE(bar.contains("SELF-SERVICE : 7"));
    EXPECT_TRUE(bar.contains("Produto   : 0,350 - CAIPIRINHA"));
}

} // namespace
