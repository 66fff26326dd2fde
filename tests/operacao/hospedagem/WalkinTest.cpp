/*
 * Tests the walk-in: the rate proposed from the simple price or the weekday table, and the
 * refusals when that rate is missing or its read fails. It also tests GravacaoWalkin::Grava, which
 * writes the stay, advance, cash, fees and room state in one go, along with its refusals and the
 * guest registration form. SetUp seeds one guest, one price class, and room 101 with two fees and
 * one payment form. It also fixes the clock at Sunday 2024-07-07 14:00, and every expected date
 * and weekday below comes from that instant. Refusal cases end with nadaGravado, which checks the
 * written tables, the room's state and the receipt counter together.
 */
#include "Clock.h"
#include "DialogDriver.h"
#include "QuedaServidor.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"
#include "hospedagem/AbreContaWalkin.h"
#include "hospedagem/GravacaoWalkin.h"
#include "quartos/DiariaTabela.h"
#include "hospedagem/ImprimeFNRH.h"
#include "ProgramaTeste.h"
#include "ReportItems.h"
#include "inicio/TdmzDados.h"
#include "hospedagem/TfmRelFNRH.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class WalkinTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = "Apartamento";
        // Every date written or compared below comes from this instant; the 14:00 comes back in
        // the fee lines' dates and the form's hour.
        Clock::setSource([] { return QDateTime(QDate(2024, 7, 7), QTime(14, 0)); });  // a Sunday
        // The registration form test reads 'F', 'N' and 'C' back as its female, business and car
        // marks; the stay row stores the discount '5' as 5.
        idHospede = inserido("insert into hospede (nome, vip, sexo, motivoviagem, meiotransporte, desconto) "
                             "values ('ANA', 'N', 'F', 'N', 'C', '5')");
        // Normal 150 and season 220 are the two prices simple mode chooses between.
        idPreco = inserido("insert into precosimples (descricao, preconormal, precotemporada) values ('LUXO', 150, 220)");
        // 'D' is a free room: nadaGravado expects it unchanged after a refusal, and a written
        // walk-in turns it to 'O'.
        idQuarto = inserido("insert into quarto (nome, situacao, idprecosimples) values ('101', 'D', :p)", {{"p", idPreco}});
        // Both fees belong to room 101, so a walk-in there adds two TAXA consumption lines, of
        // 3.50 and 7.00.
        TestDatabase::exec("insert into taxa (idquarto, descricao, preco) values (:q, 'TAXA DE TURISMO', 3.50), (:q, 'ISS', 7)",
                           {{"q", idQuarto}});
        idForma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
    }
    void TearDown() override
    {
        // The default source comes back, so later tests do not inherit the fixed clock.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        // last_insert_id() answers for its own connection's last auto-increment insert, so this
        // holds only while exec and scalar share one connection.
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // The table name is concatenated into the SQL, so only the fixed names these tests use belong
    // here.
    static int conta(const QString &tabela) { return TestDatabase::scalar("select count(*) from " + tabela).toInt(); }
    // The baseline walk-in covers two nights, 7 to 9 July, with the typed rate equal to the
    // proposed 150,00, no advance and no cash opening.
    GravacaoWalkin::Dados walkin() const
    {
        GravacaoWalkin::Dados d;
        d.idQuarto = idQuarto;
        d.nomeQuarto = "101";
        d.idHospede = idHospede;
        d.desconto = "5";
        d.acompanhantes = 2;
        d.prevSaida = QDateTime(QDate(2024, 7, 9), QTime());
        d.diariaProposta = Money::fromCents(15000);
        d.vlDiaria = Money::fromCents(15000);
        d.observacao = "JANELA";
        return d;
    }
    void nadaGravado()
    {
        // Each table a walk-in writes must still be empty; the streamed name tells which one was
        // not.
        for (const char *tabela : {"hospedagem", "adiantamento", "caixa", "consumo", "anormal"})
            EXPECT_EQ(conta(tabela), 0) << tabela;
        EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", idQuarto}}).toString(), "D");
        // A null receipt counter shows no receipt number was taken, since taking the first writes
        // 1 here.
        EXPECT_TRUE(TestDatabase::scalar("select recibonumero from config").isNull());
    }

    int idHospede = 0, idPreco = 0, idQuarto = 0, idForma = 0;
};

// Simple mode gives Monday 8 July the normal 150 and the holiday 7 September the season 220.
// Weekday mode gives Sunday row '1' (180), Monday row '2' (160) and the holiday row '8' (250).
TEST_F(WalkinTest, ProposedRateBySimpleOrWeekdayTable)
{
    const QDate domingo(2024, 7, 7), segunda(2024, 7, 8), feriado(2024, 9, 7);
    TestDatabase::exec("insert into feriado (dia) values ('2024-09-07')");
    TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values (:p, '1', 180), (:p, '2', 160), (:p, '8', 250)",
                       {{"p", QString::number(idPreco)}});
    struct Caso {
        bool diversificado;
        QDate dia;
        qint64 centavos;
    };
    for (const Caso &c : {Caso{false, segunda, 15000}, Caso{false, feriado, 22000}, Caso{true, domingo, 18000},
                          Caso{true, feriado, 25000}, Caso{true, segunda, 16000}}) {
        dados->PrecoDiversificado = c.diversificado;
        EXPECT_EQ(Rotinas::DiariaTabela(idPreco, c.dia), Money::fromCents(c.centavos))
            << c.diversificado << " " << c.dia.toString().toStdString();
    }
}

// A price that does not exist (the class has no row for today's weekday, or none for the holiday
// today is, or a row whose price was never typed) stops the walk-in as an unread one does, in its
// own words naming the class and the day: the values dialog never opens with 0,00 and nothing
// is written.
TEST_F(WalkinTest, APriceThatDoesNotExistIsToldProposesNothingAndWritesNothing)
{
    // Weekday mode, so the proposal comes from precoclassif rows; each case leaves out or nulls
    // the row today needs.
    dados->PrecoDiversificado = true;
    struct Caso {
        const char *precos;   // the class's rows
        const char *feriado;  // today's holiday, if any
        const char *aviso;
    };
    // The first case has no Sunday row '1', the second has it with a null price, and the third has
    // Sunday's row but no row '8' on a day that is a holiday.
    const Caso casos[] = {
        {"(:p, '2', 160), (:p, '8', 250)", nullptr, "A classe LUXO não tem preço para domingo, 07/07/2024."},
        {"(:p, '1', null), (:p, '8', 250)", nullptr, "A classe LUXO não tem preço para domingo, 07/07/2024."},
        {"(:p, '1', 180), (:p, '2', 160)", "FESTA", "A classe LUXO não tem preço para o feriado FESTA, 07/07/2024."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.precos);
        // The rows are rebuilt per case, so one case's rows never answer another case's day.
        TestDatabase::exec("delete from precoclassif");
        TestDatabase::exec("delete from feriado");
        TestDatabase::exec(QStringLiteral("insert into precoclassif (idprecosimples, diasemana, valor) values ") + c.precos,
                           {{"p", QString::number(idPreco)}});
        if (c.feriado)
            TestDatabase::exec("insert into feriado (dia, descricao) values ('2024-07-07', :d)", {{"d", c.feriado}});
        // The list is reopened so it sees this case's rows, then positioned on room 101, the room
        // AbreContaWalkin is asked to open.
        ASSERT_TRUE(dados->qyDesocupado->openSql(dados->qyDesocupado->sql()));
        ASSERT_TRUE(dados->qyDesocupado->locate(QStringLiteral("idquarto"), idQuarto));
        caixas().clear();
        bool proposta = false;
        // Should the values dialog show, the flag records it and reject closes it, so the test
        // cannot wait on input.
        DialogDriver::whenShown<TfmPrecDir>([&proposta](TfmPrecDir *valores) {
            proposta = true;
            valores->reject();
        });
        EXPECT_FALSE(AbreContaWalkin(nullptr));
        DialogDriver::stopWaiting();
        EXPECT_FALSE(proposta) << "the values dialog opened";
        // Two boxes are expected: the question asked before the rate is read, then the warning
        // naming the class and the day.
        ASSERT_EQ(caixas().texts().size(), 2) << caixas().texts().join(" | ").toStdString();
        EXPECT_EQ(caixas().texts().back(),
                  QString::fromUtf8(c.aviso) + "\rCadastre o preço na classificação de preços. Nada foi gravado.");
        EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Warning);
        nadaGravado();
    }
}

// A rate whose read fails (a lock another desk holds, a query interrupted) stops the walk-in with
// the failure told: the values dialog never opens with 0,00 or the normal price in place of the
// weekday's or the season's, and nothing is written.
TEST_F(WalkinTest, ARateThatCouldNotBeReadProposesNothingAndWritesNothing)
{
    // Today is a holiday with a row '8', so a read that succeeded would propose 230 in weekday
    // mode or the season 220 in simple mode; an empty Edit1 shows neither reached the dialog.
    TestDatabase::exec("insert into feriado (dia) values ('2024-07-07')");
    TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values (:p, '8', 230)",
                       {{"p", QString::number(idPreco)}});
    struct Caso {
        bool diversificado;
        const char *tabela;
        const char *leitura;
    };
    // The third case shows simple mode also reads feriado, to choose between the normal and the
    // season price.
    for (const Caso &c : {Caso{true, "precoclassif", "%from precoclassif%"}, Caso{true, "feriado", "%from feriado%"},
                          Caso{false, "feriado", "%from feriado%"}}) {
        SCOPED_TRACE(c.tabela);
        dados->PrecoDiversificado = c.diversificado;
        ASSERT_TRUE(dados->qyDesocupado->openSql(dados->qyDesocupado->sql()));
        ASSERT_TRUE(dados->qyDesocupado->locate(QStringLiteral("idquarto"), idQuarto));
        caixas().clear();
        QString proposta;
        DialogDriver::whenShown<TfmPrecDir>([&proposta](TfmPrecDir *valores) {
            proposta = valores->Edit1->text();
            valores->reject();
        });
        bool abriu = true;
        {
            // While outraEstacao lives, the read matching c.leitura on c.tabela waits and is
            // interrupted; the block ends it right after the walk-in returns.
            const auto outraEstacao = interrompeLeitura(QString::fromLatin1(c.tabela), QString::fromLatin1(c.leitura));
            abriu = AbreContaWalkin(nullptr);
            EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
        }
        DialogDriver::stopWaiting();
        EXPECT_FALSE(abriu);
        EXPECT_TRUE(proposta.isEmpty()) << "proposed " << proposta.toStdString();
        // The question, then the failure told.
        EXPECT_EQ(caixas().texts().size(), 2) << caixas().texts().join(" | ").toStdString();
        // The last box must be an error, not the warning given for a missing price.
        EXPECT_TRUE(!caixas().boxes().empty() && caixas().boxes().back().icon == Messages::Icon::Error) << "the failure told";
        nadaGravado();
    }
}

// The typed 130,00 differs from the proposed 150,00, and there is an advance of 100,00 and a cash
// opening of 50,00. One Grava writes audit 19 then 9, the advance, and the cash lines with
// balances 50.00 then 150.00. It also marks the room occupied until the expected departure and
// adds both fees dated at the clock.
TEST_F(WalkinTest, StayAdvanceCashFeesAndRoomInOneGo)
{
    GravacaoWalkin::Dados d = walkin();
    d.vlDiaria = Money::fromCents(13000);
    d.adiantamento = Money::fromCents(10000);
    d.idFormaPagamento = idForma;
    d.abertura = Money::fromCents(5000);  // the box was closed and opened at the question
    DatabaseError erro;
    const auto r = GravacaoWalkin::Grava(d, &erro);
    ASSERT_TRUE(r) << erro.message.toStdString();
    // The counter was null, so the first receipt handed out is 1.
    EXPECT_EQ(r->reciboNumero, 1);
    EXPECT_EQ(TestDatabase::scalar("select recibonumero from config").toInt(), 1);

    SqlQuery h(TestDatabase::connection(), "select status, idquarto, idhospede, recibonumero, desconto, acompanhantes, prevsaida, "
                                           "vldiaria, observacao from hospedagem where cnthospedagem = :c");
    h.bind("c", r->cntHospedagem);
    ASSERT_TRUE(h.exec() && h.next());
    EXPECT_EQ(h.value(0).toString(), "A");
    EXPECT_EQ(h.value(2).toInt(), idHospede);
    EXPECT_EQ(h.value(4).toInt(), 5);
    EXPECT_EQ(h.value(5).toInt(), 2);
    EXPECT_EQ(h.value(6).toDateTime(), QDateTime(QDate(2024, 7, 9), QTime()));
    EXPECT_EQ(Money::fromVariant(h.value(7)), Money::fromCents(13000));

    // Audit 19 comes before 9, by idanormal order.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(codigo, ':', descricao) order by idanormal separator '|') from anormal")
                  .toString(),
              "19:Valor da diária alterado na abertura do apartamento 101|9:Ocupação do apartamento 101");
    EXPECT_EQ(TestDatabase::scalar("select concat(valoradiantamento, '|', tipopagamento, '|', cnthospedagem, '|', login, '|', "
                                   "observacoes) from adiantamento")
                  .toString(),
              QString("100.00|%1|%2|ADMIN|Pagamento antecipado na data da entrada do hóspede").arg(idForma).arg(r->cntHospedagem));
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(tipolanc, sinal, ' ', memorando, ' ', valor, ' ', saldofinal) "
                                   "order by idcaixa separator '|') from caixa where login = 'ADMIN'")
                  .toString(),
              "A+ Abertura do caixa 50.00 50.00|E+ Pagamento antecipado apartamento 101 100.00 150.00");
    EXPECT_EQ(TestDatabase::scalar("select concat(situacao, ' ', datafim) from quarto where idquarto = :q", {{"q", idQuarto}})
                  .toString(),
              "O 2024-07-09 00:00:00");
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(tipo, ' ', descricao, ' ', quantidade, ' ', total, ' ', data) "
                                   "order by idconsumo separator '|') from consumo where cnthospedagem = :c",
                                   {{"c", r->cntHospedagem}})
                  .toString(),
              "TAXA TAXA DE TURISMO 1.000 3.50 2024-07-07 14:00:00|TAXA ISS 1.000 7.00 2024-07-07 14:00:00");
}

TEST_F(WalkinTest, NoAdvanceNoCashAndTheSameRateNoAudit19)
{
    GravacaoWalkin::Dados d = walkin();
    d.observacao = QString();  // nothing typed
    const auto r = GravacaoWalkin::Grava(d);
    ASSERT_TRUE(r);
    EXPECT_EQ(TestDatabase::scalar("select observacao from hospedagem").toString(), "");
    EXPECT_EQ(conta("adiantamento"), 0);
    EXPECT_EQ(conta("caixa"), 0);
    // Only the occupation audit is written: code 19 appears only when the typed rate differs from
    // the proposed one.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(codigo) from anormal").toString(), "9");
}

TEST_F(WalkinTest, RefusedWithNothingWritten)
{
    // A reservation arriving before the expected departure.
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                                 "values (:q, now(), '2024-07-08', '2024-07-10', :h, 'R', 'ADMIN')",
                                 {{"q", idQuarto}, {"h", idHospede}});
    DatabaseError erro;
    EXPECT_FALSE(GravacaoWalkin::Grava(walkin(), &erro));
    // The notice and the period are separated by two \r, with dates as dd/MM/yyyy.
    EXPECT_EQ(erro.message, "APARTAMENTO reservado no período \r\rDe 08/07/2024 a 10/07/2024");
    nadaGravado();
    // Cancelling the reservation clears it away, so the next refusals come from the cash box and
    // the room state alone.
    TestDatabase::exec("update reserva set dtcancela = '2024-07-01' where idreserva = :r", {{"r", reserva}});

    // An advance with the cash box closed and no opening amount.
    GravacaoWalkin::Dados d = walkin();
    d.adiantamento = Money::fromCents(10000);
    EXPECT_FALSE(GravacaoWalkin::Grava(d, &erro));
    EXPECT_EQ(erro.message, "O caixa está fechado.");
    nadaGravado();

    // Another workstation occupied the room meanwhile.
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto = :q", {{"q", idQuarto}});
    EXPECT_FALSE(GravacaoWalkin::Grava(walkin(), &erro));
    EXPECT_EQ(erro.message, "Apartamento 101 não está livre.\rNada foi gravado.");
    EXPECT_EQ(conta("hospedagem"), 0);
}

TEST_F(WalkinTest, RegistrationFormMarksAndPdf)
{
    TestDatabase::exec("insert ignore into pais (idpais, nome) values ('BR', 'BRASIL')");
    TestDatabase::exec("insert ignore into estado (idestado, nome, idpais) values ('SC', 'SANTA CATARINA', 'BR')");
    const int cidade = inserido("insert into cidade (nomecidade, idestado, idpais) values ('JOINVILLE', 'SC', 'BR')");
    // Home and company share the city; the home line joins city, state and country, while the
    // company gets city and state in two labels.
    TestDatabase::exec("update hospede set idcidade = :c, idcidadeempresa = :c where idhospede = :h", {{"c", cidade}, {"h", idHospede}});
    TestDatabase::exec("update config set nomehotel = 'HOTEL PRAIA'");

    TfmRelFNRH ficha;
    PreencheFNRH(ficha, idHospede, "101");
    EXPECT_EQ(ficha.qrFeminino->text(), "X");
    EXPECT_EQ(ficha.qrMasculino->text(), " ");
    EXPECT_EQ(ficha.qrNegocio->text(), "X");
    EXPECT_EQ(ficha.qrTurismo->text(), " ");
    EXPECT_EQ(ficha.qrAutomovel->text(), "X");
    EXPECT_EQ(ficha.qrAviao->text(), " ");
    EXPECT_EQ(ficha.qrQuarto->text(), "101");
    EXPECT_EQ(ficha.qrCidadeHosp->text(), "JOINVILLE - SC - BRASIL");
    EXPECT_EQ(ficha.qrCidadeEmp->text(), "JOINVILLE");
    EXPECT_EQ(ficha.qrUfEmp->text(), "SC");
    // Day, month, two-digit year and hour of the fixed clock: 07, 07, 24 and 14:00.
    EXPECT_EQ(ficha.qrDia->text() + ficha.qrMes->text() + ficha.qrAno->text() + ficha.qrHora->text(), "07072414:00");
    const auto paginas = ficha.QuickRep1.pages();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList textos = paginas[0].textList();
    EXPECT_TRUE(textos.contains("ANA"));
    EXPECT_TRUE(textos.contains("HOTEL PRAIA"));

    // A guest with no marks gets none.
    TestDatabase::exec("update hospede set sexo = null, motivoviagem = '', meiotransporte = null");
    PreencheFNRH(ficha, idHospede, "101");
    for (ReportLabel *marca : {ficha.qrFeminino, ficha.qrMasculino, ficha.qrTurismo, ficha.qrNegocio, ficha.qrConvencao,
                               ficha.qrOutro, ficha.qrAviao, ficha.qrNavio, ficha.qrAutomovel, ficha.qrOnibus})
        EXPECT_EQ(marca->text(), " ");

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("fnrh.pdf");
    ASSERT_TRUE(ficha.QuickRep1.writePdf(pdf));
    // More than 1000 bytes shows content was written, not an empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
