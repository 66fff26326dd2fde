/*
 * Runs the shared inicio routines against a test database: audit rows, the per-login cash book and
 * its lock, currency parsing, rights checks, the save-or-discard prompt, holiday and printer
 * messages, and building and saving e-mail. Fixture tests use DadosTeste, whose textoAnormalidade
 * supplies the audit texts. Message boxes are captured by caixas(), which tests clear before
 * checking what was shown or queuing an answer. The e-mail tests read each built message back with
 * le and decodificaPalavras, checking line endings, header bytes, duplicate fields and folding.
 */
#include "Clock.h"
#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "hospede/MensagemEmail.h"
#include "inicio/ModuloDados.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "inicio/Rotinas.h"
#include "SqlTrace.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTemporaryDir>

namespace {

// A data module with an audit table of its own, as each program has.
class DadosTeste : public ModuloDados {
public:
    // Gives a fixed text for code 1, passes the caller's text through for code 16, and returns a
    // null string for anything else; the audit test expects that null stored as NULL.
    QString textoAnormalidade(int codigo, const QString &texto) const override
    {
        return codigo == 1 ? QStringLiteral("Abertura") : codigo == 16 ? texto : QString();
    }
};

using RotinasTest = ProgramaTeste<DadosTeste>;

TEST_F(RotinasTest, AuditRowsCarryTheProgramsTextAndTheLogin)
{
    ASSERT_TRUE(Rotinas::RegistraAnormalidade(1));
    ASSERT_TRUE(Rotinas::RegistraAnormalidade(16, QStringLiteral("Excluiu a cidade X")));
    // Code 99 has no text in DadosTeste, yet the row is still written, with a null description.
    ASSERT_TRUE(Rotinas::RegistraAnormalidade(99, QStringLiteral("ignorado")));
    // Rows are ordered by their key, so they come back in the order they were written; each one
    // carries the fixture's login.
    SqlQuery q(TestDatabase::connection(), QStringLiteral("select codigo, descricao, login from anormal order by idanormal"));
    ASSERT_TRUE(q.exec());
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).isNull() ? "NULL" : q.value(1).toString(),
                                               q.value(2).toString());
    EXPECT_EQ(rows, (QStringList{"1|Abertura|ADMIN", "16|Excluiu a cidade X|ADMIN", "99|NULL|ADMIN"}));
}

TEST_F(RotinasTest, CashBookRunsTheBalanceFromTheLatestRow)
{
    // With no cash rows yet, the cash is closed and the balance is an empty Money.
    Rotinas::VerificaCaixaAberto();
    EXPECT_FALSE(dados->CaixaAberto);
    Rotinas::AtualizaSaldoCaixa();
    EXPECT_EQ(dados->SaldoCaixa, Money());

    struct Movimento {
        const char *tipo, *sinal;
        qint64 valor, saldoEsperado;
    };
    // Amounts are in cents, each with its running balance: the first row of kind A starts at
    // 10000, +2550 gives 12550, -3000 gives 9550, and +1 gives 9551.
    const Movimento movimentos[] = {{"A", "+", 10000, 10000}, {"E", "+", 2550, 12550}, {"S", "-", 3000, 9550}, {"E", "+", 1, 9551}};
    // A workstation with its clock behind writes a later row with an earlier time: the balance
    // still follows the order of writing.
    QDateTime hora = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    for (const Movimento &m : movimentos) {
        // Each entry commits before the next one is written, so each balance is read from the
        // previous committed row.
        Transaction t(TestDatabase::connection());
        const auto saldo = Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("mov"), m.tipo, m.sinal, hora, Money::fromCents(m.valor));
        ASSERT_TRUE(saldo && t.commit());
        EXPECT_EQ(saldo->cents(), m.saldoEsperado);
        // Stepping the time back a minute per row makes time order the reverse of writing order; a
        // balance taken from the newest time would come out wrong.
        hora = hora.addSecs(-60);
    }
    Rotinas::AtualizaSaldoCaixa();
    EXPECT_EQ(dados->SaldoCaixa.cents(), 9551);
    // Rows now exist for this login, so the cash counts as open.
    Rotinas::VerificaCaixaAberto();
    EXPECT_TRUE(dados->CaixaAberto);

    // Another login's cash is its own.
    dados->LoginAtual = QStringLiteral("OUTRO");
    Rotinas::AtualizaSaldoCaixa();
    EXPECT_EQ(dados->SaldoCaixa, Money());

    // A 60-character memo is accepted and stored cut to 50 characters, as the next check reads
    // back.
    ASSERT_TRUE(Rotinas::LancaMovimentoCaixa(QString(60, u'M'), "E", "+", hora, Money::fromCents(100), Money::fromCents(100)));
    EXPECT_EQ(TestDatabase::scalar("select length(memorando) from caixa where login = 'OUTRO'").toInt(), 50);
}

TEST_F(RotinasTest, CashLockIsTakenOncePerTransaction)
{
    QTemporaryDir pasta;
    const QString rastro = pasta.filePath(QStringLiteral("rastro.txt"));
    // Records every statement run until stop into the trace file, so the locking select on
    // permisso can be counted afterwards.
    SqlTrace::start(rastro);
    const QDateTime hora(QDate(2026, 12, 14), QTime(10, 0));
    {
        Transaction t(TestDatabase::connection());
        // Opening the cash and both entries share one transaction, so only the first call takes
        // the lock.
        ASSERT_TRUE(Rotinas::GaranteCaixaAberto(Money::fromCents(10000), hora));
        EXPECT_EQ(Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("mov"), "E", "+", hora, Money::fromCents(2550)).value().cents(), 12550);
        EXPECT_EQ(Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("mov"), "S", "-", hora, Money::fromCents(3000)).value().cents(), 9550);
        ASSERT_TRUE(t.commit());
    }
    // Another workstation of the login writes between two operations: the next one reads it.
    TestDatabase::exec("insert into caixa (memorando, tipolanc, sinal, valor, saldofinal, login, datahora) "
                       "values ('outra', 'E', '+', 404.50, 500.00, 'ADMIN', now())");
    {
        Transaction t(TestDatabase::connection());
        // The row written outside these calls set saldofinal to 500.00, so this entry builds on
        // that latest row: 50000 + 1 = 50001 cents, not 9550 + 1.
        EXPECT_EQ(Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("mov"), "E", "+", hora, Money::fromCents(1)).value().cents(), 50001);
        ASSERT_TRUE(t.commit());
    }
    SqlTrace::stop();
    QFile arquivo(rastro);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Two transactions give two locks, however many entries each one holds.
    EXPECT_EQ(arquivo.readAll().count("from permisso where login = :plogin for update"), 2) << "once per transaction";
}

TEST_F(RotinasTest, ConverteValorKeepsDigitsAndComma)
{
    struct Caso {
        const char *texto;
        std::optional<qint64> centavos;
    };
    // Only digits and the comma count. R$ 1.234,50 keeps 1234,50, which is 123450 cents. Empty or
    // letters-only text is zero, and 12 is whole units, 1200. The minus is dropped, so -7,00 gives
    // 700. Two commas cannot be read, so no value comes back.
    const Caso casos[] = {{"R$ 1.234,50", 123450}, {"", 0}, {"abc", 0}, {"12", 1200}, {"0,5", 50}, {"1,2,3", std::nullopt},
                          {"R$ -7,00", 700}};
    for (const Caso &c : casos) {
        // Cleared for each case, so the count below sees only the boxes shown by this call.
        caixas().clear();
        const auto valor = Rotinas::ConverteValor(QString::fromUtf8(c.texto));
        ASSERT_EQ(valor.has_value(), c.centavos.has_value()) << c.texto;
        if (valor) {
            EXPECT_EQ(valor->cents(), *c.centavos) << c.texto;
            EXPECT_TRUE(caixas().boxes().empty());
        } else {
            EXPECT_EQ(caixas().boxes().size(), 1u) << "a text that cannot be read is told, not taken as zero";
        }
    }
}

TEST_F(RotinasTest, RightsChecksRefuseOnlyN)
{
    struct Caso {
        const char *direito;
        bool recusa;
    };
    // Only an upper-case N refuses; S, an empty right and a lower-case n all let the checks pass,
    // while TemDireito is true only for S.
    for (const Caso &c : {Caso{"N", true}, Caso{"S", false}, Caso{"", false}, Caso{"n", false}}) {
        // Recreates the TESTE user with this case's right, so no case sees another's row.
        TestDatabase::exec("delete from permisso where login = 'TESTE'");
        criaUsuario(QStringLiteral("TESTE"), QString::fromLatin1(c.direito));
        dados->LoginAtual = QStringLiteral("TESTE");
        caixas().clear();
        bool incluirRecusado = false, excluirRecusado = false;
        // A refusal shows up as a thrown Abort, after a box whose text the case checks.
        try { Rotinas::VerificaPermissaoIncluir(); } catch (const Abort &) { incluirRecusado = true; }
        try { Rotinas::VerificaPermissaoExcluir(); } catch (const Abort &) { excluirRecusado = true; }
        EXPECT_EQ(incluirRecusado, c.recusa) << c.direito;
        EXPECT_EQ(excluirRecusado, c.recusa) << c.direito;
        if (c.recusa) {
            EXPECT_TRUE(caixas().saw(QStringLiteral("Você não tem permissão para incluir registro. \rContate o gerente!")));
            EXPECT_TRUE(caixas().saw(QStringLiteral("Você não tem permissão para excluir registro. \rContate o gerente!")));
        }
        EXPECT_EQ(Rotinas::TemDireito(QStringLiteral("incluir")), QString::fromLatin1(c.direito) == "S");
    }
}

// A right that could not be read is no right: the checks that refuse only "N" refuse it too,
// after the one box that tells why.
TEST_F(RotinasTest, ARightThatCouldNotBeReadIsNotGranted)
{
    caixas().clear();
    // While this object is in scope, reads from the server fail, so none of the rights below can
    // be read.
    QuedaServidor queda;
    bool incluirRecusado = false, excluirRecusado = false;
    try { Rotinas::VerificaPermissaoIncluir(); } catch (const Abort &) { incluirRecusado = true; }
    try { Rotinas::VerificaPermissaoExcluir(); } catch (const Abort &) { excluirRecusado = true; }
    EXPECT_TRUE(incluirRecusado);
    EXPECT_TRUE(excluirRecusado);
    EXPECT_FALSE(Rotinas::TemDireito(QStringLiteral("incluir")));
    EXPECT_FALSE(Rotinas::LoginTemDireito(QStringLiteral("ADMIN"), QStringLiteral("incluir")));
    // NegaDireito answers the opposite question, so a right that could not be read counts as
    // denied.
    EXPECT_TRUE(Rotinas::NegaDireito(QStringLiteral("incluir")));
    // All five failed reads together show a single box, not one each.
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
}

// Only the rights columns are rights: another column of the user's row, or a text that would
// change the statement, is refused even when the row holds "S" there.
TEST_F(RotinasTest, TemDireitoReadsOnlyTheRightsColumns)
{
    // The rights columns must equal the fixture's full list, so a right added on one side only
    // fails here.
    EXPECT_EQ(Rotinas::ColunasDeDireitos(), todosOsDireitos());
    TestDatabase::exec("delete from permisso where login = 'TESTE'");
    criaUsuario(QStringLiteral("TESTE"), QStringLiteral("S"), QStringLiteral("S"));
    dados->LoginAtual = QStringLiteral("TESTE");
    EXPECT_TRUE(Rotinas::TemDireito(QStringLiteral("AltPrecoConsumo")));
    // Each name is refused although the row may hold S there: other columns, another letter case,
    // a text carrying quoting, an empty name, and a right with a trailing space.
    for (const char *nome : {"senha", "login", "SENHA", "incluir` or `senha", "", "cclassificacao "})
        EXPECT_FALSE(Rotinas::TemDireito(QString::fromLatin1(nome))) << nome;
}

TEST_F(RotinasTest, ConfirmaGravacaoSavesOrDiscardsThenCloses)
{
    // Runs once per answer; the pending append reaches the table only when the answer is yes, as
    // the row count shows.
    for (const bool salvar : {true, false}) {
        TestDatabase::exec("delete from pais");
        DataSet paises(TestDatabase::connection(), QStringLiteral("select * from pais"));
        ASSERT_TRUE(paises.open());
        paises.append();
        paises.field("idpais").setValue("BRA");
        // Queues the reply for the next box, so ConfirmaGravacao runs without anyone answering.
        caixas().answerNext(salvar ? Messages::Answer::Yes : Messages::Answer::No);
        Rotinas::ConfirmaGravacao(paises);
        EXPECT_TRUE(caixas().saw(QStringLiteral("Registro em edição. Salvar?")));
        EXPECT_FALSE(paises.isOpen());
        EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), salvar ? 1 : 0);
    }
}

TEST_F(RotinasTest, HolidayAndPrinterMessages)
{
    // A stored holiday matches only its own day; the day before is not a holiday.
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2026-12-25', 'NATAL')");
    EXPECT_EQ(Rotinas::VerificaFeriado(QDate(2026, 12, 25)), true);
    EXPECT_EQ(Rotinas::VerificaFeriado(QDate(2026, 12, 24)), false);

    // Codes 1 and -9 show nothing; 0 shows a communication error, and -3 shows a warning that the
    // tax rate is not programmed, each under its own caption.
    Rotinas::VerificaRetornoImpressora(1);
    Rotinas::VerificaRetornoImpressora(-9);
    EXPECT_TRUE(caixas().boxes().empty());
    Rotinas::VerificaRetornoImpressora(0);
    Rotinas::VerificaRetornoImpressora(-3);
    ASSERT_EQ(caixas().boxes().size(), 2u);
    EXPECT_EQ(caixas().boxes()[0].caption, "Erro");
    EXPECT_EQ(caixas().boxes()[0].text, "Erro de Comunicação !");
    EXPECT_EQ(caixas().boxes()[1].caption, "Atenção");
    EXPECT_EQ(caixas().boxes()[1].text, "Alíquota não programada !");
}

// A message as a mail reader takes it apart: the header fields (continuation lines joined) up to
// the first empty line, then the body.
struct MensagemLida {
    // Field names are lower-cased, and a folded value is joined back into one entry.
    QMap<QByteArray, QByteArray> campos;
    QByteArray corpo;
    // False as soon as a CR or LF appears outside a CRLF pair.
    bool linhasComCrLf = true;
    // False as soon as any header byte falls outside printable ASCII.
    bool cabecalhoAscii = true;
};

// Splits at the first blank line into header and body. A header line that starts with a space or
// tab extends the previous field; any other line opens a field whose name must not already be
// there.
MensagemLida le(const QByteArray &bruta)
{
    MensagemLida lida;
    const qsizetype fim = bruta.indexOf("\r\n\r\n");
    const QByteArray cabecalho = bruta.left(fim);
    lida.corpo = bruta.mid(fim + 4);
    // Removing every CRLF pair first leaves any lone CR or LF visible.
    lida.linhasComCrLf = !QByteArray(bruta).replace("\r\n", "").contains('\n') && !QByteArray(bruta).replace("\r\n", "").contains('\r');
    QByteArray nome;
    for (const QByteArray &linha : cabecalho.split('\n')) {
        const QByteArray l = linha.endsWith('\r') ? linha.chopped(1) : linha;
        for (const char c : l)
            lida.cabecalhoAscii = lida.cabecalhoAscii && uchar(c) >= 0x20 && uchar(c) < 0x7f;
        if (l.startsWith(' ') || l.startsWith('\t')) {
            // The continuation keeps its leading blank, so a folded address list reads back with a
            // space at each fold.
            lida.campos[nome] += l;
        } else {
            const qsizetype doisPontos = l.indexOf(':');
            nome = l.left(doisPontos).toLower();
            EXPECT_FALSE(lida.campos.contains(nome)) << nome.constData();
            lida.campos[nome] = l.mid(doisPontos + 1).trimmed();
        }
    }
    return lida;
}

// Joins the base64 payloads of all UTF-8 B words in a header before decoding, so a character split
// across two words still decodes whole.
QString decodificaPalavras(const QByteArray &valor)
{
    QString texto;
    static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    for (auto it = palavra.globalMatch(QString::fromLatin1(valor)); it.hasNext();)
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

TEST(EmailMessage, AMessageEveryMailReaderParses)
{
    // The inputs are chosen to break a header: empty entries and mixed separators in the
    // addresses, a long subject with accents and an emoji, and a sender name holding a CRLF and a
    // bcc line.
    MensagemEmail::Dados dados{"a@x.com; b@y.com;; ,c@z.com", "MARIA", QString::fromUtf8("Promoção de aniversário para você, hóspede especial! 🎂 Venha nos visitar"),
                               "HOTEL SOL\r\nbcc: todos@exemplo.com", "sol@hotel.com", "Volte sempre\nAbraços"};
    // A fixed moment with a -3 hour offset makes the Date header fully predictable.
    const QByteArray bruta = MensagemEmail::monta(dados, QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7), QTimeZone(-3 * 3600)));
    const MensagemLida m = le(bruta);
    EXPECT_TRUE(m.linhasComCrLf);
    EXPECT_TRUE(m.cabecalhoAscii);
    // Keys come sorted, as QMap keeps them; no bcc key appears, so the text in the sender name
    // never became a field of its own.
    EXPECT_EQ(m.campos.keys(), (QList<QByteArray>{"content-type", "date", "from", "mime-version", "subject", "to", "x-mimeole",
                                                  "x-msmail-priority", "x-priority", "x-unsent"}));
    EXPECT_EQ(m.campos["from"], "\"HOTEL SOL bcc: todos@exemplo.com\" <sol@hotel.com>") << "a line break cannot start a header";
    // Empty entries are dropped and the separators become a comma and a space.
    EXPECT_EQ(m.campos["to"], "a@x.com, b@y.com, c@z.com");
    EXPECT_EQ(decodificaPalavras(m.campos["subject"]), dados.assunto);
    EXPECT_EQ(m.campos["date"], "Mon, 14 Dec 2026 09:05:07 -0300");
    EXPECT_EQ(m.campos["content-type"],
              "multipart/related; boundary=\"----=_nextpart_000_000d_01c1b46e.e73e3320\"; type=\"multipart/alternative\"");
    // No line, header or body, goes past 78 bytes, so the long subject must be folded.
    for (const QByteArray &linha : bruta.split('\n'))
        EXPECT_LE(linha.size(), 78) << linha.constData();

    // The body opens the related part, whose root is the alternative holding the text in UTF-8.
    const QByteArray esperado = "------=_nextpart_000_000d_01c1b46e.e73e3320\r\n"
                                "content-type: multipart/alternative;\r\n"
                                " boundary=\"----=_nextpart_001_000d_01c1b46e.e73e3320\"\r\n"
                                "\r\n"
                                "------=_nextpart_001_000d_01c1b46e.e73e3320\r\n"
                                "content-type: text/plain; charset=\"utf-8\"\r\n"
                                "content-transfer-encoding: 8bit\r\n"
                                "\r\n"
                                "Sr(a)  MARIA\r\n"
                                "\r\n"
                                "Volte sempre\r\n" + QString::fromUtf8("Abraços").toUtf8() + "\r\n"
                                "------=_nextpart_001_000d_01c1b46e.e73e3320--\r\n"
                                "--------=_nextpart_000_000d_01c1b46e.e73e3320--\r\n";
    // The replace turns the literal's last line into the outer part's closing delimiter, two
    // dashes before the boundary and two after.
    EXPECT_EQ(m.corpo, QByteArray(esperado).replace("--------=", "------="));
}

TEST(EmailMessage, TheDateCarriesTheMomentsOwnOffset)
{
    const struct {
        int segundos;
        const char *data;
    } casos[] = {{-3 * 3600, "Sun, 05 Jul 2026 23:59:00 -0300"}, {0, "Sun, 05 Jul 2026 23:59:00 +0000"},
                 {5 * 3600 + 1800, "Sun, 05 Jul 2026 23:59:00 +0530"}, {-(9 * 3600 + 30 * 60), "Sun, 05 Jul 2026 23:59:00 -0930"}};
    // The same wall-clock time is tried under four offsets; the Date header keeps each offset as
    // given, half hours and negative ones included.
    for (const auto &c : casos) {
        const QDateTime agora(QDate(2026, 7, 5), QTime(23, 59), QTimeZone(c.segundos));
        EXPECT_EQ(le(MensagemEmail::monta({"a@x.com", "", "Oi", "HOTEL", "h@x.com", ""}, agora)).campos["date"], c.data);
    }
}

// A message to a month's guests: their addresses go in Bcc only, the list folded between
// addresses however long it gets, and the reader gets every address back.
TEST(EmailMessage, ManyRecipientsInBccOnFoldedLines)
{
    // Forty long addresses make the Bcc value far longer than one line, so it has to fold.
    QStringList enderecos;
    for (int i = 1; i <= 40; ++i)
        enderecos << QStringLiteral("hospede.aniversariante.%1@exemplo.com.br").arg(i);
    MensagemEmail::Dados dados{enderecos.join(QStringLiteral("; ")), "", "Feliz aniversário", "HOTEL", "h@x.com", "Parabéns"};
    // With copiaOculta, every address goes to Bcc and To becomes the empty group.
    dados.copiaOculta = true;
    const QByteArray bruta = MensagemEmail::monta(dados, QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone(-3 * 3600)));
    const MensagemLida m = le(bruta);
    EXPECT_TRUE(m.cabecalhoAscii);
    EXPECT_EQ(m.campos["to"], "undisclosed-recipients:;");
    // Splitting on comma and space gives back the 40 addresses in order, which shows the folds
    // fall only between addresses.
    EXPECT_EQ(QString::fromLatin1(m.campos["bcc"]).split(QStringLiteral(", ")), enderecos);
    for (const QByteArray &linha : bruta.split('\n'))
        EXPECT_LE(linha.size(), 78) << linha.constData();
    EXPECT_FALSE(bruta.contains("to: hospede")) << "no guest's address outside Bcc";
}

// Two messages in one second are two files; the folder keeps both.
TEST_F(RotinasTest, MessagesOfTheSameSecondGetFilesOfTheirOwn)
{
    QTemporaryDir pasta;
    // Saved messages go under CaminhoApp, here a temporary folder.
    dados->CaminhoApp = pasta.path() + u'/';
    // Freezing the clock gives both messages the same second; the default source is restored right
    // after both are written.
    Clock::setSource([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); });
    TestDatabase::exec("update config set nomehotel = 'HOTEL SOL', email = 'sol@hotel.com', mensagem = 'Volte sempre'");
    const QString primeiro = Rotinas::GravaEmail("a@x.com", "MARIA", "Oi");
    const QString segundo = Rotinas::GravaEmail("b@y.com", "JOAO", "Oi");
    Clock::setSource({});
    EXPECT_EQ(QFileInfo(primeiro).fileName(), "14090507.eml");
    // A second file from the same second gets a -2 suffix instead of taking the first file's name.
    EXPECT_EQ(QFileInfo(segundo).fileName(), "14090507-2.eml");
    QFile a(primeiro), b(segundo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // Each file holds its own recipient, so the second write did not overwrite the first.
    EXPECT_EQ(le(a.readAll()).campos["to"], "a@x.com");
    EXPECT_EQ(le(b.readAll()).campos["to"], "b@y.com");
}

TEST(Imagem, SofteningPullsNeighboursAThirdOfTheWay)
{
    QImage img(3, 1, QImage::Format_RGB888);
    img.setPixelColor(0, 0, QColor(0, 0, 0));
    img.setPixelColor(1, 0, QColor(150, 150, 150));
    img.setPixelColor(2, 0, QColor(150, 150, 150));
    Rotinas::SuavizaImagem(img, QRect(0, 0, 3, 1), 100);
    // Left to right, in place: pixel 0 pulls pixel 1 to 0 + 150*50/150 = 50; pixel 1 (50) pulls
    // pixel 0 to 50 - 2500/150 = 34 (truncated toward zero) and pixel 2 to 50 + 5000/150 = 83;
    // pixel 2 (83) pulls pixel 1 to 83 - 1650/150 = 72.
    EXPECT_EQ(img.pixelColor(0, 0).red(), 34);
    EXPECT_EQ(img.pixelColor(1, 0).red(), 72);
    EXPECT_EQ(img.pixelColor(2, 0).red(), 83);
}

} // namespace
