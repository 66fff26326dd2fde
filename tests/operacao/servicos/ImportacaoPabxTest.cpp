#include "servicos/AbaPabx.h"
#include "servicos/ArquivoPabx.h"
#include "servicos/ImportacaoPabx.h"
#include "servicos/LinhaLigacao.h"
#include "servicos/RenomeioArquivo.h"
#include "EstacaoConcorrente.h"
#include "FalhasDoServidor.h"
#include "LinhasLidas.h"
#include "MedicaoBench.h"
#include "ProgramaTeste.h"
#include "SqlTrace.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QFileInfo>
#include <QJsonDocument>
#include <functional>
#include <memory>
#include <unistd.h>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

// The call line of these tests: "RRRR NNNNNNNNNNN CCCCCCCCCC VVVVVVVV DD/MM/AAAA HH:MM HH:MM:SS"
QString linha(const QString &ramal, const QString &numero, const QString &valor, const QString &quando = "03/07/2024 14:05 00:02:30",
              const QString &cidade = "SAO PAULO")
{
    return ramal.leftJustified(5) + numero.leftJustified(12) + cidade.leftJustified(11) + valor.rightJustified(8) + u' ' + quando;
}

LayoutLigacao layoutDosTestes()
{
    LayoutLigacao l;
    using L = LayoutLigacao;
    auto poe = [&l](L::Campo c, int p, int t) { l.posicao[c] = p, l.tamanho[c] = t; };
    poe(L::Ramal, 1, 4), poe(L::Numero, 6, 11), poe(L::Cidade, 18, 10), poe(L::Valor, 29, 8);
    poe(L::Dia, 38, 2), poe(L::Mes, 41, 2), poe(L::Ano, 44, 4), poe(L::Hora, 49, 2), poe(L::Minuto, 52, 2);
    poe(L::HoraDuracao, 55, 2), poe(L::MinutoDuracao, 58, 2), poe(L::SegundoDuracao, 61, 2);
    return l;
}

TEST(LinhaLigacao, CutsAndReadsEachField)
{
    const auto l = LinhaLigacao::le(linha("101", "11987654321", "10,5"), layoutDosTestes());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->ramal, "101 ");
    EXPECT_EQ(l->numero, "11987654321");
    EXPECT_EQ(l->cidade, "SAO PAULO ");
    EXPECT_EQ(l->data, QDate(2024, 7, 3));
    EXPECT_EQ(l->hora, "14:05:00");
    EXPECT_EQ(l->duracao, "00:02:30");
    EXPECT_EQ(l->valor, Money::fromCents(1050));
    EXPECT_EQ(l->ramalNumerico(), 101);
    EXPECT_EQ(l->valorComLucro(Percentual::inteiro(20)), Money::fromCents(1260));
    EXPECT_EQ(l->valorComLucro(Percentual()), Money::fromCents(1050));
    EXPECT_EQ(LinhaLigacao::le(linha("101", "1", "3", "03/07/24 14:05 00:02:30"), layoutDosTestes()), std::nullopt)
        << "the fields after the shorter year move";

    struct Caso { QString linha; bool lida; const char *porque; };
    const QList<Caso> casos = {
        {linha("101", "1", "10.50"), false, "the point is not the decimal separator"},
        {linha("101", "1", "1.050,00"), false, "no grouping in the exchange's prices"},
        {linha("101", "1", "abc"), false, "a price that is not a number"},
        {linha("101", "1", "10", "31/02/2024 14:05 00:02:30"), false, "a date that does not exist"},
        {linha("101", "1", "10", "03/07/2024 25:05 00:02:30"), false, "an hour that does not exist"},
        {linha("101", "1", "10").left(50), false, "a line cut short loses its time"},
        {linha("101", "1", "0"), true, "a free call"},
        {linha("", "1", "10"), true, "no extension: stored, charged to nobody"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LinhaLigacao::le(c.linha, layoutDosTestes()).has_value(), c.lida) << c.porque;
    EXPECT_EQ(layoutDosTestes().corta("ab", LayoutLigacao::Numero), "") << "a field that starts past the line is empty";
}

class ImportacaoPabxTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        dados->CaminhoApp = pasta.path() + u'/';
        dados->DescricaoQuarto = QStringLiteral("Apto");
        caminho = pasta.filePath(QStringLiteral("pabx/chamadas.txt"));
        QDir(pasta.path()).mkpath(QStringLiteral("pabx"));
        gravaLayout();
        TestDatabase::exec("update config set lucroligacoes = 20");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N'), (2, 'BETO', 'N')");
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao, ramal) values (1, '101', 'O', 101), (2, '102', 'D', 102), "
                           "(3, '103', 'D', 103)");
        // 101: an open stay after a closed one; 102: only a closed stay; 103: never occupied.
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao) values "
                           "(10, 1, 2, 'I', 0, ''), (11, 1, 1, 'A', 0, ''), (12, 2, 2, 'I', 0, '')");
    }
    static void gravaLayout()
    {
        const LayoutLigacao l = layoutDosTestes();
        QStringList colunas, valores;
        QVariantMap v;
        for (int c = 0; c < LayoutLigacao::Total; ++c) {
            const auto campo = LayoutLigacao::Campo(c);
            colunas << LayoutLigacao::colunaPosicao(campo) << LayoutLigacao::colunaTamanho(campo);
            valores << u':' + LayoutLigacao::colunaPosicao(campo) << u':' + LayoutLigacao::colunaTamanho(campo);
            v[LayoutLigacao::colunaPosicao(campo)] = QString::number(l.posicao[c]);
            v[LayoutLigacao::colunaTamanho(campo)] = QString::number(l.tamanho[c]);
        }
        TestDatabase::exec("insert into importatxt (" + colunas.join(',') + ") values (" + valores.join(',') + ")", v);
    }
    static void grava(const QString &arquivo, const QStringList &linhas)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join("\r\n").toLatin1() + "\r\n");
    }
    static QString lido(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    ImportacaoPabx importacao() const { return ImportacaoPabx(dados->database(), caminho, dados->pastaDados(), dados->DescricaoQuarto); }
    ImportacaoPabx::Resultado importa(QStringList *log = nullptr)
    {
        ImportacaoPabx importacao = this->importacao();
        return importacao.importaTudo(saida(log));
    }
    static ImportacaoPabx::Saida saida(QStringList *log, QStringList *recusas = nullptr)
    {
        ImportacaoPabx::Saida saida;
        saida.registra = [log](const QStringList &l) {
            if (log)
                *log << l;
        };
        saida.recusa = [recusas](const QString &texto) {
            if (recusas)
                *recusas << texto;
        };
        return saida;
    }
    static int contagem(const QString &sql) { return TestDatabase::scalar(sql).toInt(); }

    QTemporaryDir pasta;
    QString caminho;
};

TEST_F(ImportacaoPabxTest, ChargesTheOpenStayOfTheExtensionAndKeepsWhatItCannotRead)
{
    const QString malformada = linha("101", "1133334444", "10.00");
    grava(caminho, {linha("101", "11987654321", "10,00"), linha("102", "2122223333", "5,00"), malformada, "",
                    linha("103", "3133334444", "1,50"), linha("999", "4133334444", "2,00")});

    QStringList log;
    ASSERT_EQ(importa(&log), ImportacaoPabx::Resultado::Concluida);

    EXPECT_FALSE(QFile::exists(caminho)) << "the call file is taken over";
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 4);
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', Ramal, Data, Hora, Numero, Duracao, Valor) from ligacoes where Numero = "
                                   "'11987654321'")
                  .toString(),
              "101 |2024-07-03|14:05:00|11987654321|00:02:30|10.00");
    EXPECT_EQ(contagem("select count(*) from consumo"), 1) << "only the extension with an open stay is charged";
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, "
                                   "total, data, duracaoligacao, custoligacao, ifnull(login, '-')) from consumo")
                  .toString(),
              "11|1|1|TELEFONIA|Lig. 11987654321|1.000|12.00|12.00|2024-07-03 14:05:00|00:02:30|10.00|-");
    EXPECT_EQ(lido(importacao().arquivoRejeitadas()), malformada + "\r\n") << "a line that cannot be read is kept aside";
    EXPECT_TRUE(QFile::exists(pasta.filePath("LOGIMP.LOG")));

    EXPECT_EQ(log.mid(0, 3), (QStringList{"", "Ligação importada: 101   -  SAO PAULO   -  11987654321  -  14:05:00  -  R$ 12,00",
                                           "     LANÇADA NOS ITENS DE CONSUMO DO APTO 101"}));
    EXPECT_EQ(log.at(5).toStdString(), "     APTO 102 DESOCUPADO. NÃO LANÇADO NOS ITENS DE CONSUMO");
    EXPECT_TRUE(log.at(7).startsWith("Linha não importada, guardada em ")) << log.at(7).toStdString();
    EXPECT_EQ(log.at(9), "Ligação importada: 103   -  SAO PAULO   -  3133334444   -  14:05:00  -  R$ 1,80");
    EXPECT_EQ(log.last().toStdString(), "     APTO  DESOCUPADO. NÃO LANÇADO NOS ITENS DE CONSUMO") << "no room has the extension";

    // The exchange hands the same calls over again: nothing is stored or charged twice.
    grava(caminho, {linha("101", "11987654321", "10,00"), linha("102", "2122223333", "5,00")});
    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 4);
    EXPECT_EQ(contagem("select count(*) from consumo"), 1);
}

TEST_F(ImportacaoPabxTest, AnInterruptedImportIsFinishedWithoutChargingTwice)
{
    // The program stopped after the first call of its working file was posted.
    const QString primeira = linha("101", "11987654321", "10,00");
    grava(caminho, {primeira});
    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    ImportacaoPabx importacao = this->importacao();
    // The same call twice in one file is two calls: the second copy is posted now.
    grava(importacao.arquivoTrabalho(), {primeira, primeira, linha("101", "1144445555", "2,00")});
    grava(caminho, {linha("101", "1155556666", "3,00")});

    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_FALSE(QFile::exists(importacao.arquivoTrabalho()));
    EXPECT_TRUE(QFile::exists(caminho)) << "the new call file waits for the next import";
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 3);
    EXPECT_EQ(TestDatabase::scalar("select sum(total) from consumo").toString(), "26.40");

    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(TestDatabase::scalar("select sum(total) from consumo").toString(), "30.00");
}

// A failure of the server stops the import and is told in words, reading the profit rate and
// posting a call; the server's own text stays in the trace.
TEST_F(ImportacaoPabxTest, AServerFailureIsToldInWords)
{
    const struct {
        const char *nome;
        const char *quebra, *conserta;
        QString palavras;
    } casos[] = {
        {"reading the profit rate", "alter table config rename column lucroligacoes to lucro_fora",
         "alter table config rename column lucro_fora to lucroligacoes", FalhasDoServidor::bancoDeOutraVersao},
        // A line the server refuses is set aside and the import goes on; a statement the server
        // interrupts would fail every line alike, so it stops the import.
        {"posting a call",
         "create trigger interrompe_ligacao before insert on ligacoes for each row "
         "signal sqlstate '70100' set mysql_errno = 1317, message_text = 'Query execution was interrupted'",
         "drop trigger if exists interrompe_ligacao", FalhasDoServidor::servidorInterrompeu},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        grava(caminho, {linha("101", "11987654321", "10,00")});
        ImportacaoPabx importacao(dados->database(), caminho, dados->pastaDados(), dados->DescricaoQuarto);
        TestDatabase::execAsAdministrator(QString::fromLatin1(c.quebra));
        const ImportacaoPabx::Resultado r = importacao.importa({});
        TestDatabase::execAsAdministrator(QString::fromLatin1(c.conserta));
        EXPECT_EQ(r, ImportacaoPabx::Resultado::Interrompida);
        EXPECT_EQ(importacao.erro(), c.palavras);
        EXPECT_EQ(contagem("select count(*) from ligacoes"), 0);
    }
}

TEST_F(ImportacaoPabxTest, WithoutItsLayoutTheFileIsLeftAlone)
{
    TestDatabase::exec("delete from importatxt");
    grava(caminho, {linha("101", "11987654321", "10,00")});
    EXPECT_EQ(importa(), ImportacaoPabx::Resultado::SemLayout);
    EXPECT_TRUE(QFile::exists(caminho));
    caminho.clear();
    EXPECT_EQ(importa(), ImportacaoPabx::Resultado::SemArquivo);
}

TEST_F(ImportacaoPabxTest, TheTabImportsOnEveryThirdTickWhileThePollingIsOn)
{
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString("PABX", "Arquivo", caminho);
    TfmMain janela;
    AbaPabx &aba = *janela.abaPabx;
    grava(caminho, {linha("101", "11987654321", "10,00")});
    for (int i = 0; i < 3; ++i)
        aba.tmPABXTimer(false, caminho);
    EXPECT_EQ(aba.ContadorPABX, 3);
    EXPECT_TRUE(QFile::exists(caminho)) << "the polling is off";

    aba.tmPABXTimer(true, caminho);  // the fourth tick: a multiple of three
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(aba.lbPABX->count(), 3);
    EXPECT_EQ(janela.lbstatusPABX->text(), "Importando ligações do arquivo texto: " + caminho);

    grava(caminho, {linha("101", "1144445555", "2,00")});
    aba.tmPABXTimer(true, caminho);
    aba.tmPABXTimer(true, caminho);
    EXPECT_TRUE(QFile::exists(caminho)) << "the next import is three ticks later";
    aba.tmPABXTimer(true, caminho);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(contagem("select count(*) from consumo where cnthospedagem = 11"), 2);
}

// The call file's path is a setting any desk's account may change: a desk that has not named the
// same file in its own HOTEL.INI neither moves, reads nor shows it.
TEST_F(ImportacaoPabxTest, ADeskTakesOnlyTheCallFileItsOwnSettingsName)
{
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    TfmMain janela;
    AbaPabx &aba = *janela.abaPabx;
    const QString particular = pasta.filePath(QStringLiteral("notas.txt"));
    grava(particular, {linha("101", "11987654321", "10,00"), "conta do banco 1234"});
    const QString antes = lido(particular);

    const QString outro = pasta.filePath(QStringLiteral("pabx/outro.txt"));
    for (const QString &daEstacao : {QString(), outro}) {
        dados->ArqIni->writeString("PABX", "Arquivo", daEstacao);
        aba.ImportaLigacoesTxt(particular);
        EXPECT_EQ(lido(particular), antes) << "HOTEL.INI names [" << daEstacao.toStdString() << "]";
        EXPECT_FALSE(QFile::exists(pasta.filePath("LOGIMP.LOG")));
        EXPECT_EQ(aba.lbPABX->count(), 0);
        EXPECT_EQ(contagem("select count(*) from ligacoes"), 0);
        EXPECT_EQ(janela.lbstatusPABX->text(),
                  "Arquivo do PABX não confirmado nesta estação. Para importá-lo, informe em HOTEL.INI, seção [PABX]: Arquivo=" + particular);
    }

    dados->ArqIni->writeString("PABX", "Arquivo", particular);
    aba.ImportaLigacoesTxt(particular);
    EXPECT_FALSE(QFile::exists(particular)) << "confirmed by the workstation, the file is the exchange's";
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 1);
}

// The exchange's folder may be open to other users (mode 1777): what they put there is never
// followed to another file and never stops the import: it is passed over, told once and left
// where it is, and the desk's own files are its own.
TEST_F(ImportacaoPabxTest, NothingInTheExchangesFolderLeadsTheImportToAnotherFile)
{
    const QString particular = pasta.filePath(QStringLiteral("HOTEL.INI"));
    grava(particular, {"[BANCO]", "Password=segredo"});
    const QString conteudo = lido(particular);
    const QString alheio = pasta.filePath(QStringLiteral("alheio.txt"));
    grava(alheio, {"de outro usuario"});
    const QString deOutro = lido(alheio);
    // A name an earlier desk took the call file to, and one in the shape of those taken now.
    const QString plantados[] = {caminho + u'.' + QSysInfo::machineHostName() + ".importando", importacao().prefixoTomado() + "abcdef"};
    auto limpa = [&] {
        for (const QString &f : {caminho, caminho + ".rejeitadas", importacao().arquivoRejeitadas(), importacao().arquivoTomando(),
                                 importacao().arquivoTrabalho(), importacao().arquivoProgresso(), plantados[0], plantados[1]})
            QFile::remove(f);
        TestDatabase::exec("delete from consumo");
        TestDatabase::exec("delete from ligacoes");
    };
    const QString chamada = linha("101", "11987654321", "10,00");

    struct Caso {
        const char *como;
        std::function<void()> prepara;
        int postadas;  // of the call file of the case
        bool chamadaRecusada = false;
    };
    const QList<Caso> casos = {
        {"the call file a link to a private file", [&] { ASSERT_TRUE(QFile::link(particular, caminho)); }, 0, true},
        {"the call file a second name of a private file",
         [&] { ASSERT_EQ(::link(QFile::encodeName(particular).constData(), QFile::encodeName(caminho).constData()), 0); }, 0, true},
        {"links planted beside the call file",
         [&] {
             for (const QString &plantado : plantados)
                 ASSERT_TRUE(QFile::link(particular, plantado));
             grava(caminho, {chamada});
         },
         1},
        {"the name a stopped desk was taking the call file to, made a link since",
         [&] {
             ASSERT_TRUE(QFile::link(particular, plantados[1]));
             QDir().mkpath(QFileInfo(importacao().arquivoTomando()).path());
             QFile marca(importacao().arquivoTomando());
             ASSERT_TRUE(marca.open(QIODevice::WriteOnly | QIODevice::Truncate));
             marca.write(QFile::encodeName(plantados[1]));
             marca.close();
             grava(caminho, {chamada});
         },
         1},
        {"the old rejects name a link to another user's file",
         [&] {
             ASSERT_TRUE(QFile::link(alheio, caminho + ".rejeitadas"));
             grava(caminho, {"linha ilegivel"});
         },
         0},
        {"the rejects file a link to another user's file",
         [&] {
             QDir().mkpath(QFileInfo(importacao().arquivoRejeitadas()).path());
             ASSERT_TRUE(QFile::link(alheio, importacao().arquivoRejeitadas()));
             grava(caminho, {"linha ilegivel"});
         },
         0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.como);
        limpa();
        caso.prepara();
        QStringList antes;
        for (const QString &f : {caminho, plantados[0], plantados[1]})
            if (QFileInfo(f).isSymLink() || QFileInfo(f).isFile())
                antes << f;
        ImportacaoPabx importacao = this->importacao();
        QStringList recusas;
        for (int tique = 0; tique < 3; ++tique)
            importacao.importaTudo(saida(nullptr, &recusas));
        EXPECT_EQ(lido(particular), conteudo);
        EXPECT_EQ(lido(alheio), deOutro);
        EXPECT_FALSE(lido(pasta.filePath("LOGIMP.LOG")).contains("segredo"));
        EXPECT_FALSE(lido(importacao.arquivoRejeitadas()).contains("segredo"));
        EXPECT_EQ(contagem("select count(*) from ligacoes"), caso.postadas) << "the call file is taken whatever lies beside it";
        // A refused name keeps its name (a link is not renamed before it is refused), and is told once.
        for (const QString &f : antes) {
            if (f != caminho || caso.chamadaRecusada) {
                EXPECT_TRUE(QFileInfo(f).isSymLink() || QFileInfo(f).isFile()) << f.toStdString() << " is left where it was";
            }
        }
        EXPECT_LE(recusas.size(), 1) << recusas.join(" / ").toStdString();
        if (caso.chamadaRecusada) {
            EXPECT_EQ(recusas.size(), 1);
            // The exchange's next call file, once the name is its own again, is posted.
            QFile::remove(caminho);
            grava(caminho, {chamada});
            EXPECT_EQ(importacao.importaTudo(saida(nullptr, &recusas)), ImportacaoPabx::Resultado::Concluida);
            EXPECT_EQ(contagem("select count(*) from ligacoes"), 1);
        }
    }
    EXPECT_TRUE(QFile::exists(particular));

    // The desk's own files: in a folder of its own, readable by their owner only.
    limpa();
    grava(caminho, {linha("101", "11987654321", "10,00"), "linha ilegivel"});
    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    const QFileDevice::Permissions deOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &f : {pasta.filePath("LOGIMP.LOG"), importacao().arquivoRejeitadas(), QFileInfo(importacao().arquivoTrabalho()).path()})
        EXPECT_EQ(QFileInfo(f).permissions() & deOutros, QFileDevice::Permissions()) << f.toStdString();
    EXPECT_EQ(lido(importacao().arquivoRejeitadas()), "linha ilegivel\r\n");
}

// A call whose amount no column holds (13 digits, 14 with the mark-up) is set aside like a line
// that cannot be read: the calls after it, and later files, are posted.
TEST_F(ImportacaoPabxTest, ALineTheDatabaseRefusesIsSetAsideAndTheImportGoesOn)
{
    TestDatabase::exec("update importatxt set posicaovalor = 64, tamanhovalor = 16");
    auto comPreco = [](int i, const QString &preco) { return linha("101", QStringLiteral("1198765432%1").arg(i), "0") + u' ' + preco; };
    QStringList linhas;
    for (int i = 1; i <= 9; ++i)
        linhas << comPreco(i, i == 4 ? QStringLiteral("9999999999999") : QStringLiteral("1,00"));
    grava(caminho, linhas);

    QStringList log;
    ASSERT_EQ(importa(&log), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 8);
    EXPECT_EQ(contagem("select count(*) from consumo"), 8);
    EXPECT_EQ(lido(importacao().arquivoRejeitadas()), linhas.at(3) + "\r\n");
    EXPECT_TRUE(log.contains("Linha não importada, guardada em " + importacao().arquivoRejeitadas() + ": " + linhas.at(3)));

    grava(caminho, {comPreco(0, "2,00")});
    ASSERT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 9);
}

// However many lines a run of the desk has imported, the monitor holds the latest ones only.
TEST_F(ImportacaoPabxTest, TheMonitorKeepsTheLatestLines)
{
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString("PABX", "Arquivo", caminho);
    TfmMain janela;
    AbaPabx &aba = *janela.abaPabx;
    // Each unreadable line adds two lines to the log; the call at the end three.
    const int ilegiveis = AbaPabx::linhasNoMonitor / 2 + 50;
    for (int vez = 1; vez <= 2; ++vez) {
        QStringList linhas;
        for (int i = 0; i < ilegiveis; ++i)
            linhas << QStringLiteral("ilegivel %1-%2").arg(vez).arg(i);
        grava(caminho, linhas << linha("101", QStringLiteral("1198765432%1").arg(vez), "10,00"));
        aba.ImportaLigacoesTxt(caminho);
        ASSERT_FALSE(QFile::exists(caminho));
        ASSERT_EQ(aba.lbPABX->count(), AbaPabx::linhasNoMonitor);
        EXPECT_EQ(aba.lbPABX->item(aba.lbPABX->count() - 1)->text(), "     LANÇADA NOS ITENS DE CONSUMO DO APTO 101");
        const int primeira = (2 * ilegiveis + 3 - AbaPabx::linhasNoMonitor) / 2;
        EXPECT_TRUE(aba.lbPABX->item(0)->text().endsWith(QStringLiteral(": ilegivel %1-%2").arg(vez).arg(primeira)))
            << aba.lbPABX->item(0)->text().toStdString();
    }
}

// A long file is read and posted a block at a time, each block in its own transaction, the
// desk's own folder keeping how far it got: a desk stopped between blocks, or after a block was
// written but before it was marked done, loses and doubles nothing; the trace gets a line a
// block, not a line a call.
TEST_F(ImportacaoPabxTest, ALongFileIsPostedABlockAtATime)
{
    QStringList linhas;
    for (int i = 0; i < 700; ++i)
        linhas << linha("101", QStringLiteral("11%1").arg(i, 9, 10, QChar(u'0')), "1,00");
    linhas << linhas.first();  // the same call again at the other end of the file: two calls
    grava(caminho, linhas);
    const qint64 tamanho = QFileInfo(caminho).size();
    ASSERT_GT(tamanho, 2 * ArquivoPabx::bytesPorBloco);

    const QString trace = pasta.filePath(QStringLiteral("trace.txt"));
    SqlTrace::start(trace);
    auto estacao = std::make_unique<ImportacaoPabx>(dados->database(), caminho, dados->pastaDados(), dados->DescricaoQuarto);
    ImportacaoPabx &primeira = *estacao;
    ASSERT_EQ(primeira.importa(saida(nullptr)), ImportacaoPabx::Resultado::EmAndamento);
    const int noPrimeiro = contagem("select count(*) from ligacoes");
    EXPECT_GT(noPrimeiro, 0);
    EXPECT_LT(noPrimeiro, linhas.size());
    EXPECT_EQ(contagem("select count(*) from consumo"), noPrimeiro);

    // What the import reads at a time: at most a block, ending where a line ends.
    QByteArray todo;
    for (bool fim = false; !fim;) {
        QByteArray bloco;
        QString erro;
        ASSERT_TRUE(ArquivoPabx::leBloco(primeira.arquivoTrabalho(), todo.size(), &bloco, &fim, &erro)) << erro.toStdString();
        EXPECT_LE(bloco.size(), ArquivoPabx::bytesPorBloco);
        EXPECT_TRUE(fim || bloco.endsWith('\n'));
        todo += bloco;
    }
    EXPECT_EQ(todo.size(), tamanho);

    // The second block is written; the desk stops before marking it done.
    const QString marcado = lido(primeira.arquivoProgresso());
    ASSERT_FALSE(marcado.isEmpty());
    ASSERT_EQ(primeira.importa(saida(nullptr)), ImportacaoPabx::Resultado::EmAndamento);
    EXPECT_GT(contagem("select count(*) from ligacoes"), noPrimeiro);
    {
        QFile progresso(primeira.arquivoProgresso());
        ASSERT_TRUE(progresso.open(QIODevice::WriteOnly | QIODevice::Truncate));
        progresso.write(marcado.toLatin1());
    }
    estacao.reset();  // the desk's program ends, and its hold on the file with it

    ImportacaoPabx depois = importacao();
    EXPECT_EQ(depois.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::Concluida);
    SqlTrace::stop();
    EXPECT_EQ(contagem("select count(*) from ligacoes"), linhas.size());
    EXPECT_EQ(contagem("select count(*) from consumo"), linhas.size());
    EXPECT_EQ(contagem("select count(*) from ligacoes where Numero = '11000000000'"), 2);
    EXPECT_FALSE(QFile::exists(depois.arquivoTrabalho()));
    EXPECT_FALSE(QFile::exists(depois.arquivoProgresso()));

    const QStringList doTrace = lido(trace).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_LT(doTrace.size(), 100) << "a line a block, not " << doTrace.size();
    EXPECT_GE(doTrace.filter(" do PABX: ").size(), 4);
}

// An exchange may keep its call file open and write on through that descriptor after the desk
// has renamed the file: those lines land in the renamed file, which is read on (a line the exchange
// has half written waits for its end) and deleted only once it has stopped growing from one
// import to the next. Every line is posted once, by a desk that goes on or one started again.
TEST_F(ImportacaoPabxTest, CallsWrittenThroughADescriptorTheExchangeKeepsOpenArePostedOnce)
{
    const int central = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(central, 0);
    int escritas = 0;
    auto escreve = [central](const QByteArray &bytes) { ASSERT_EQ(::write(central, bytes.constData(), size_t(bytes.size())), bytes.size()); };
    auto chamada = [&escritas] { return linha("101", QStringLiteral("11%1").arg(escritas++, 9, 10, QChar(u'0')), "1,00").toLatin1(); };
    auto chamadas = [&](int quantas) {
        QByteArray bytes;
        for (int i = 0; i < quantas; ++i)
            bytes += chamada() + "\r\n";
        escreve(bytes);
    };
    // The renamed call file, in the exchange's folder.
    auto tomados = [this] {
        return QDir(QFileInfo(caminho).path()).entryList({QFileInfo(importacao().prefixoTomado()).fileName() + u'*'}, QDir::Files);
    };

    chamadas(600);  // more than two blocks
    ImportacaoPabx estacao = importacao();
    ASSERT_EQ(estacao.importa(saida(nullptr)), ImportacaoPabx::Resultado::EmAndamento);
    ASSERT_FALSE(QFile::exists(caminho));
    chamadas(5);  // between two blocks of the import
    EXPECT_EQ(estacao.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::Concluida);
    chamadas(5);
    const QByteArray metade = chamada();
    escreve(metade.left(20));
    EXPECT_EQ(estacao.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::Concluida);
    escreve(metade.mid(20) + "\r\n");
    EXPECT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(tomados().size(), 1) << "grown since the import before: kept";

    // The exchange turns to a new call file: the one it left is done with, and the new one taken.
    ::close(central);
    grava(caminho, {QString::fromLatin1(chamada())});
    EXPECT_EQ(importa(), ImportacaoPabx::Resultado::Concluida);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(importa(), ImportacaoPabx::Resultado::SemArquivo);
    EXPECT_EQ(tomados(), QStringList()) << "stopped growing: deleted";

    EXPECT_EQ(contagem("select count(*) from ligacoes"), escritas);
    EXPECT_EQ(contagem("select count(distinct Numero) from ligacoes"), escritas);
    EXPECT_EQ(lido(importacao().arquivoRejeitadas()), "") << "no line cut in two";
}

// A desk that may not rename the call file (another user's file in a sticky folder, a folder
// closed to it) bills nothing: the tab says so once, in the status and the log, with the error and
// the file's owner, and again when the error changes or after the file could be taken.
TEST_F(ImportacaoPabxTest, ACallFileTheDeskCannotRenameIsToldWithItsErrorAndOwner)
{
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString("PABX", "Arquivo", caminho);
    TfmMain janela;
    AbaPabx &aba = *janela.abaPabx;
    int recusa = 0;
    RenomeioArquivo::setSource([&recusa](const QByteArray &de, const QByteArray &para) {
        return recusa ? recusa : (std::rename(de.constData(), para.constData()) == 0 ? 0 : errno);
    });
    struct Restaura {
        ~Restaura() { RenomeioArquivo::setSource({}); }
    } restaura;
    auto avisos = [&aba] {
        QStringList textos;
        for (int i = 0; i < aba.lbPABX->count(); ++i)
            if (aba.lbPABX->item(i)->text().contains(QStringLiteral("tomar o arquivo do PABX")))
                textos << aba.lbPABX->item(i)->text();
        return textos;
    };
    auto tresImportacoes = [&] {
        for (int tique = 0; tique < 9; ++tique)
            aba.tmPABXTimer(true, caminho);
    };

    auto chamada = [](int i) { return linha("101", QStringLiteral("1198765432%1").arg(i), "10,00"); };
    auto confereAviso = [&](int erro) {
        const QString aviso = avisos().last();
        for (const QString &nomeado : {caminho, QString::fromLocal8Bit(std::strerror(erro)), QFileInfo(caminho).owner()})
            EXPECT_TRUE(aviso.contains(nomeado)) << aviso.toStdString() << " names " << nomeado.toStdString();
        EXPECT_EQ(janela.lbstatusPABX->text(), aviso);
        EXPECT_EQ(janela.lbstatusPABX->styleSheet(), "color: red;");
        EXPECT_TRUE(QFile::exists(caminho));
        EXPECT_FALSE(QFile::exists(importacao().arquivoTomando()));
        EXPECT_EQ(QDir(QFileInfo(caminho).path()).entryList({QFileInfo(importacao().prefixoTomado()).fileName() + u'*'}, QDir::Files),
                  QStringList())
            << "nothing made beside it";
    };

    grava(caminho, {chamada(1)});
    recusa = ENOENT;  // another workstation took the file first
    tresImportacoes();
    EXPECT_EQ(avisos(), QStringList());
    recusa = EPERM;
    tresImportacoes();
    ASSERT_EQ(avisos().size(), 1) << avisos().join(" / ").toStdString();
    confereAviso(EPERM);
    recusa = EACCES;
    tresImportacoes();
    ASSERT_EQ(avisos().size(), 2) << "the error changed";
    confereAviso(EACCES);
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 0);

    recusa = 0;
    tresImportacoes();
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 1);
    EXPECT_EQ(janela.lbstatusPABX->text(), "Importando ligações do arquivo texto: " + caminho);

    // The exchange's next file, refused for the same error: told again.
    grava(caminho, {chamada(2)});
    recusa = EACCES;
    tresImportacoes();
    ASSERT_EQ(avisos().size(), 3);
    confereAviso(EACCES);
}

// At start-up the call file waiting is imported once the main window shows, not before it.
TEST_F(ImportacaoPabxTest, TheDeskShowsItsWindowBeforeImportingTheWaitingFile)
{
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString("PABX", "Arquivo", caminho);
    TestDatabase::exec("update config set verificar = 'S', caminhopabx = :c", {{"c", caminho}});
    grava(caminho, {linha("101", "11987654321", "10,00")});
    TfmMain janela;
    janela.iniciaSessao();
    janela.tmPABX->stop();  // the start-up's own import, not the poll's
    EXPECT_TRUE(QFile::exists(caminho)) << "nothing is imported before the window shows";
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 0);

    janela.restauraJanela();
    ASSERT_TRUE(janela.isVisible());
    for (int volta = 0; volta < 1000 && (QFile::exists(caminho) || janela.abaPabx->importando()); ++volta)
        QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 1);
    SqlTrace::stop();
}

// Two desks of one system user share the data folder, its working file and how far it was posted.
// One holds the file from its first block to its last: the other, stepping in between, posts
// nothing of it, nor of the next file the exchange writes meanwhile, until it is done. Each desk
// counts the repeats of a file as it posts it; counted for one file and used on another (the
// blocks of two files of alike lines end at the same byte), repeats were taken for calls stored.
TEST_F(ImportacaoPabxTest, TwoDesksOfOneUserPostAFileOneAtATime)
{
    const int porArquivo = 300;  // more than a block of these lines
    const QString primeira = linha("101", "11987654321", "1,00"), segunda = linha("101", "21987654321", "2,00");
    grava(caminho, QStringList(porArquivo, primeira));
    ASSERT_GT(QFileInfo(caminho).size(), ArquivoPabx::bytesPorBloco);

    ImportacaoPabx mesa1 = importacao();
    ImportacaoPabx mesa2(TestDatabase::otherWorkstation(), caminho, dados->pastaDados(), dados->DescricaoQuarto);
    ASSERT_EQ(mesa1.importa(saida(nullptr)), ImportacaoPabx::Resultado::EmAndamento);
    EXPECT_EQ(mesa2.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::EmOutraEstacao);
    grava(caminho, QStringList(porArquivo, segunda));
    EXPECT_EQ(mesa2.importa(saida(nullptr)), ImportacaoPabx::Resultado::EmOutraEstacao);
    EXPECT_TRUE(QFile::exists(caminho)) << "the next file waits for the first to be done";

    EXPECT_EQ(mesa1.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(mesa2.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::Concluida) << "done, the file is free to the other desk";
    EXPECT_EQ(mesa1.importaTudo(saida(nullptr)), ImportacaoPabx::Resultado::SemArquivo);

    EXPECT_EQ(contagem("select count(*) from ligacoes where Numero = '11987654321'"), porArquivo);
    EXPECT_EQ(contagem("select count(*) from ligacoes where Numero = '21987654321'"), porArquivo);
    EXPECT_EQ(contagem("select count(*) from consumo"), 2 * porArquivo);
    EXPECT_FALSE(QFile::exists(mesa1.arquivoRejeitadas()));
}

// Desks with data folders of their own post different files, which may hold one call: a desk
// that meets the call another desk is storing, uncommitted, waits for it and then neither stores
// nor charges it again, nor sets the line aside.
TEST_F(ImportacaoPabxTest, ACallAnotherDeskIsStoringIsStoredOnce)
{
    grava(caminho, {linha("101", "11987654321", "10,00")});
    ImportacaoPabx::Resultado resultado;
    {
        const EstacaoConcorrente outraMesa({"insert into ligacoes (Ramal, Data, Hora, Numero, Duracao, Valor, Ocorrencia) "
                                            "values ('101', '2024-07-03', '14:05:00', '11987654321', '00:02:30', 10.00, 1)"},
                                           "%insert into ligacoes%");
        resultado = importa();
        EXPECT_TRUE(outraMesa.ok());
    }
    EXPECT_EQ(resultado, ImportacaoPabx::Resultado::Concluida);
    EXPECT_EQ(contagem("select count(*) from ligacoes"), 1);
    EXPECT_EQ(contagem("select count(*) from consumo"), 0) << "the other desk's to charge";
    EXPECT_FALSE(QFile::exists(importacao().arquivoRejeitadas()));
}

// The rows the import reads for each call, counted as the benchmark counts them (each statement's
// ANALYZE FORMAT=JSON, from the server's general log): a file of repeats, or of distinct calls of
// one extension in one hour, read the calls stored before each one, so the thousandth repeat read
// a thousand rows and a long file took minutes. Eight times the calls read what one time did.
class ImportacaoPabxLinhasLidasTest : public ImportacaoPabxTest {};

TEST_F(ImportacaoPabxLinhasLidasTest, RowsReadForEachCallDoNotGrowWithTheCallsStored)
{
    ConnectionParameters pelaTomada = TestDatabase::administratorParameters();
    pelaTomada.socket = qEnvironmentVariable("HOTEL_TEST_SOCKET");  // the bare client connects through the server's socket
    MedicaoBench::ClienteNu admin(pelaTomada), piso(pelaTomada);
    const QByteArray conexao = TestDatabase::scalar("select connection_id()").toByteArray();
    auto lidasPorLigacao = [&](const QStringList &linhas) {
        TestDatabase::exec("delete from consumo");
        TestDatabase::exec("delete from ligacoes");
        grava(caminho, linhas);
        const QList<QByteArray> comandos = MedicaoBench::comandosDe([&] { importa(); }, admin, dados->database(), conexao);
        EXPECT_EQ(contagem("select count(*) from ligacoes"), linhas.size());
        double lidas = 0;
        for (const QByteArray &comando : comandos) {
            if (!comando.trimmed().toLower().startsWith("select"))
                continue;
            const QJsonObject plano = QJsonDocument::fromJson(piso.linhas("analyze format=json " + comando).value(0).value(0)).object();
            for (double n : MedicaoBench::linhasLidas(plano, QString::fromUtf8(comando)))
                lidas += n;
        }
        return lidas / linhas.size();
    };
    const struct {
        const char *arquivo;
        std::function<QString(int)> ligacao;
    } casos[] = {
        {"the same call again and again", [](int) { return linha("101", "11987654321", "1,00"); }},
        {"distinct calls of one extension in one hour",
         [](int i) { return linha("101", QStringLiteral("11%1").arg(i, 9, 10, QChar(u'0')), "1,00"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        double porTamanho[2] = {};
        for (int vez = 0; vez < 2; ++vez) {
            QStringList linhas;
            for (int i = 0; i < (vez == 0 ? 25 : 200); ++i)
                linhas << c.ligacao(i);
            porTamanho[vez] = lidasPorLigacao(linhas);
        }
        EXPECT_GT(porTamanho[0], 0) << "the statements were counted";
        EXPECT_LE(porTamanho[1], porTamanho[0] + 1) << porTamanho[0] << " rows a call for 25 calls, " << porTamanho[1] << " for 200";
    }
}

} // namespace
