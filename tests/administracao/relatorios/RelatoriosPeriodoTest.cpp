/*
 * Exercises the period reports of two dialogs by typing a start and end date, clicking Button2 and
 * reading the preview that ReportPreview::Recorder captured. TfmRelPeriodo gets its kind through
 * PreparaRelPeriodo, and TfmRelPeriodo1 gets it through its TipoRelatorio field. The fixture pins
 * the clock to 10/12/2026 10:00 and seeds one price class with room 101. The estada helper adds
 * closed stays whose guest name carries the receipt number. roda yields nullptr when a run records
 * no new preview, which is how the tests tell a warning box from a report;
 * RelatoriosPeriodo::PreencheTempRel and FormasDoDia are also called directly.
 */
#include "Clock.h"
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/MapaHospedagem.h"
#include "relatorios/periodo/RelatoriosPeriodo.h"
#include "relatorios/periodo/TfmRelPeriodo.h"
#include "relatorios/periodo/TfmRelPeriodo1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using TestDatabase::exec;
using TestDatabase::scalar;

// The edges of the period 01/11/2026 to 30/11/2026: the rows a report over it must list (true)
// and leave out (false).
struct Instante {
    // Timestamp in SQL text form, inserted as is into every seeded row of that instant.
    const char *quando;
    // Whether a report over November must list the row.
    bool dentro;
};
// Order matters: the first test numbers entry i as i + 1, and that number becomes the stay's
// receipt, the guest's name and the marker M<n>. Each edge is probed at 23:59:30 of one day,
// 00:00:00 of the next and midday.
const Instante instantes[] = {
    {"2026-10-31 23:59:30", false}, {"2026-11-01 00:00:00", true}, {"2026-11-01 12:00:00", true},
    {"2026-11-01 23:59:30", true},  {"2026-11-30 00:00:00", true}, {"2026-11-30 12:00:00", true},
    {"2026-11-30 23:59:30", true},  {"2026-12-01 00:00:00", false},
};
// Count of true entries in instantes (positions two to seven); the analytic summary expects this
// many stays.
constexpr int dentroDoPeriodo = 6;
// The same edges for columns that hold a date only.
const Instante dias[] = {{"2026-10-31", false}, {"2026-11-01", true}, {"2026-11-30", true}, {"2026-12-01", false}};

class RelatoriosPeriodoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        // Fixed "now": every default period checked in the third test is counted from 10/12/2026.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); });
        // Previews pile up for the whole test; roda compares the count before and after a click
        // rather than clearing them.
        previas = &ReportPreview::Recorder::install();
        // Room 1 is the only room estada books; its class LUXO lets the map test show that a
        // STANDARD filter leaves 101 out.
        exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values (1, 'LUXO', 100, 100)");
        exec("insert into quarto (idquarto, nome, idprecosimples, situacao) values (1, '101', 1, 'D')");
    }
    void TearDown() override
    {
        // Clearing the source ends the pinned time when each test finishes.
        Clock::setSource({});
        ProgramaTeste<TdmzDados>::TearDown();
    }

    // Adds a non-VIP guest and returns its generated key, read with last_insert_id right after the
    // insert.
    static int hospede(const QString &nome)
    {
        exec("insert into hospede (nome, vip) values (:n, 'N')", {{"n", nome}});
        return scalar("select last_insert_id()").toInt();
    }
    // A closed stay that was billed total; the receipt number is the stay's marker in the reports.
    static int estada(int recibo, const QString &saida, const char *total, const char *vlpago,
                      const char *forma = "DINHEIRO",
                      int diarias = 2, const char *vldiaria = "50.00")
    {
        // The guest is named after the receipt, so "HOSPEDE 7" in a report identifies receipt 7.
        const int idHospede = hospede(QStringLiteral("HOSPEDE %1").arg(recibo));
        // Entry is two days before exit, payment happens at exit, status 'I' marks it closed and
        // totalgeral equals total. idformapag is looked up by description, so a form must exist
        // before its name is passed.
        exec("insert into hospedagem (idquarto, idhospede, entrada, saida, datapagamento, status, recibonumero, desconto,"
             " observacao, idformapag, diarias, vldiaria, total, vldesconto, vlpago, totalgeral)"
             " values (1, :h, date_sub(:s, interval 2 day), :s, :s, 'I', :r, 0, '',"
             " (select idformapag from formapagamento where descricao = :f), :d, :vd, :t, 0, :p, :t)",
             {{"h", idHospede}, {"s", saida}, {"r", recibo}, {"f", QString::fromUtf8(forma)}, {"d", diarias}, {"vd", vldiaria},
              {"t", total}, {"p", vlpago}});
        // The stay's generated key, which callers use as cnthospedagem for advances, charges and
        // receivables.
        return scalar("select last_insert_id()").toInt();
    }

    // Types the period, runs the report once and returns the preview that run added, or nullptr
    // when it only raised a box.
    template <typename Dialogo>
    const ReportPreview::Recorder::Preview *roda(Dialogo &dialogo, const char *ini = "01/11/2026",
                                                 const char *fim = "30/11/2026")
    {
        dialogo.edIni->setText(QString::fromLatin1(ini));
        dialogo.edFim->setText(QString::fromLatin1(fim));
        const std::size_t antes = previas->previews().size();
        dialogo.Button2Click();
        // Button2 must be usable again after every run, warnings included.
        EXPECT_TRUE(dialogo.Button2->isEnabled());
        return previas->previews().size() > antes ? &previas->previews().back() : nullptr;
    }
    // First dialog: the kind is applied through PreparaRelPeriodo, not a field.
    const ReportPreview::Recorder::Preview *periodo(int tipo, const char *ini = "01/11/2026",
                                                    const char *fim = "30/11/2026")
    {
        TfmRelPeriodo dialogo;
        PreparaRelPeriodo(dialogo, tipo);
        return roda(dialogo, ini, fim);
    }
    // Second dialog: the kind is just the TipoRelatorio field.
    const ReportPreview::Recorder::Preview *periodo1(int tipo, const char *ini = "01/11/2026",
                                                     const char *fim = "30/11/2026")
    {
        TfmRelPeriodo1 dialogo;
        dialogo.TipoRelatorio = tipo;
        return roda(dialogo, ini, fim);
    }
    // Points at the recorder SetUp installs; null until then.
    ReportPreview::Recorder *previas = nullptr;
};

// Seeds five kinds of row for each instant and three kinds for each date-only edge. Every report
// is then run over November and must list exactly the rows marked inside.
TEST_F(RelatoriosPeriodoTest, EveryReportHoldsTheWholeFirstAndLastDayAndNothingOutside)
{
    // Lookup rows referenced below: withdrawal reason 1, stock item 1 (AGUA) in group 1 and
    // invoice 1.
    exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO')");
    exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
    exec("insert into estoque (idestoque, descricao, unidade, quantidade, minimo, custo, venda, idgrupoestoque)"
         " values (1, 'AGUA', 'UN', 10, 1, 1, 3, 1)");
    exec("insert into notafiscal (idnotafiscal, numeronota) values (1, 777)");
    int n = 0;
    for (const Instante &i : instantes) {
        ++n;
        // q is the instant, n its number from 1 to 8, m the marker "M<n>" written into a text
        // column the reports print.
        const QVariantMap v{{"q", QString::fromLatin1(i.quando)}, {"n", n}, {"m", QStringLiteral("M%1").arg(n)}};
        exec("insert into anormal (datahora, codigo, descricao, login) values (:q, 16, :m, 'ADMIN')", v);
        estada(n, QString::fromLatin1(i.quando), "100.00", "100.00");
        // dtreserva carries the instant; arrival and departure lie in 2027, so only the booking
        // date can decide the period.
        exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra)"
             " values (1, :q, '2027-02-01', '2027-02-03', (select min(idhospede) from hospede), 'R', :m)", v);
        exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal)"
             " values (:n, :q, 10, 10, :m, 'F', '+')", v);
        exec("insert into sangrias (valor, motivo, idmotivo, data, operador) values (5, :m, 1, :q, 'ADMIN')", v);
    }
    for (const Instante &d : dias) {
        // Numbering continues from 9 to 12, so dias entry i (from 0) carries number i + 9 and its
        // markers never collide with those of instants.
        ++n;
        const QVariantMap v{{"d", QString::fromLatin1(d.quando)}, {"n", n}, {"m", QStringLiteral("M%1").arg(n)}};
        exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login)"
             " values (now(), :d, :m, 10, 'N', 'ADMIN')", v);
        // numcheque holds n, which the receivables report prints as the row's marker.
        exec("insert into receber (idhospede, data, numcheque, valor, pago) values ((select min(idhospede) from hospede), :d, :n, 7, 'N')", v);
        // datavencimento equals the posting date, so the expiring-products report sees the same
        // four days.
        exec("insert into logestoque (idestoque, idnotafiscal, tipoentradasaida, data, quantidade, login, datavencimento)"
             " values (1, 1, 'E', :d, :n, 'ADMIN', :d)", v);
    }

    // marca turns a 1-based position in instantes or dias into the text that position's row
    // prints; porDia picks dias.
    struct Caso {
        const char *nome;
        std::function<const ReportPreview::Recorder::Preview *()> roda;
        std::function<QString(int)> marca;  // the text a row of instant n prints
        bool porDia;
    };
    const auto m = [](int n) { return QStringLiteral("M%1").arg(n); };
    const auto hospedeN = [](int n) { return QStringLiteral("HOSPEDE %1").arg(n); };
    // Day markers add 8: position 1 of dias, 31/10, is number 9, so expenses look for "M9".
    const Caso casos[] = {
        {"expenses", [&] { return periodo(1); }, [&](int n) { return m(n + 8); }, true},
        {"audit log", [&] { return periodo(2); }, m, false},
        {"receivables", [&] { return periodo(3); }, [](int n) { return QString::number(n + 8); }, true},
        {"payables", [&] { return periodo(4); }, [&](int n) { return m(n + 8); }, true},
        {"settled stays", [&] { return periodo(6); }, hospedeN, false},
        {"settled receipts", [&] { return periodo(7); }, hospedeN, false},
        {"descriptive summary", [&] { return periodo(8); }, hospedeN, false},
        {"payment forms", [&] { return periodo(9); }, hospedeN, false},
        {"stock postings", [&] { return periodo1(2); }, [](int n) { return QString::number(n + 8); }, true},
        {"reservations", [&] { return periodo1(3); }, m, false},
        {"general cash", [&] { return periodo1(6); }, m, false},
        {"expiring products", [&] { return periodo1(7); }, [](int) { return QStringLiteral("AGUA"); }, true},
        {"withdrawals", [&] { return periodo1(8); }, m, false},
    };
    for (const Caso &c : casos) {
        const auto *previa = c.roda();
        ASSERT_NE(previa, nullptr) << c.nome;
        const QStringList texto = LinhasDaPrevia(*previa);
        // All four stock rows name AGUA, so rows cannot be told apart; only the count of the two
        // inside days is checked.
        if (QString::fromLatin1(c.nome) == QLatin1String("expiring products")) {
            EXPECT_EQ(LinhasComCampo(texto, QStringLiteral("AGUA")), 2) << "both days of the period, whole";
            continue;
        }
        // The sizes of dias and instantes.
        const int quantos = c.porDia ? 4 : 8;
        for (int i = 0; i < quantos; ++i) {
            const bool dentro = c.porDia ? dias[i].dentro : instantes[i].dentro;
            // Exactly one line for a row inside, none outside; a row printed twice fails as well.
            EXPECT_EQ(LinhasComCampo(texto, c.marca(i + 1)), dentro ? 1 : 0)
                << c.nome << " at " << (c.porDia ? dias[i].quando : instantes[i].quando);
        }
    }

    // The analytic summary counts the six stays of the period on their payment form.
    const auto *analitico = periodo1(1);
    ASSERT_NE(analitico, nullptr);
    // Six stays of two daily rates each give 12 rates; six totals of 100,00 give 600,00, all in
    // cash.
    EXPECT_TRUE(LinhasDaPrevia(*analitico).contains(QStringLiteral("DINHEIRO | %1 | 12 | R$ 600,00 | R$ 0,00 | R$ 0,00 | R$ 600,00")
                                                .arg(dentroDoPeriodo)))
        << LinhasDaPrevia(*analitico).join(u'\n').toStdString();
}

// Each case runs a kind with nothing in the period. Kinds with a message must raise one "Aviso"
// box and no preview; the others still preview. Kinds 1 to 4 of the first dialog also write
// exactly one audit row with the given description.
TEST_F(RelatoriosPeriodoTest, EmptyPeriodsShowTheirMessageAndAuditRowsFollowTheirRule)
{
    struct Caso {
        bool segundo;
        int tipo;
        const char *mensagem;  // nullptr: previews without rows
        const char *auditoria; // nullptr: writes none
    };
    const Caso casos[] = {
        {false, 1, nullptr, "Entrada no relatório de despesas"},
        {false, 2, nullptr, "Entrada no relatório de anormalidades"},
        {false, 3, "Não há contas a receber neste período!", "Entrada no relatório de contas a receber"},
        {false, 4, "Não há contas a pagar neste período!", "Entrada no relatório de contas a pagar"},
        {false, 6, "Não há hospedagens quitadas neste período!", nullptr},
        {false, 7, "Não há recibos quitados nesse período!", nullptr},
        {false, 8, "Não há hospedagens neste período!", nullptr},
        {false, 9, "Não há recebimentos nesse período!", nullptr},
        {true, 2, "Não há lançamento de mercadorias neste período!", nullptr},
        {true, 3, "Não há reservas neste período!", nullptr},
        {true, 5, "Não há reservas neste período!", nullptr},
        {true, 6, "Não há movimentação nesse período!", nullptr},
        {true, 7, "Não há produtos a vencer nesse período!", nullptr},
        {true, 8, "Não há sangrias nesse período!", nullptr},
    };
    for (const Caso &c : casos) {
        // Boxes, previews and audit rows are reset per case so each count reflects one run; the
        // audit table must be empty because kind 2 reports it and kinds 1 to 4 write to it.
        caixas().clear();
        previas->clear();
        exec("delete from anormal");
        const auto *previa = c.segundo ? periodo1(c.tipo) : periodo(c.tipo);
        // Label such as "2 kind 7" for failure output.
        const QString nome = QStringLiteral("%1 kind %2").arg(c.segundo ? 2 : 1).arg(c.tipo);
        if (c.mensagem) {
            EXPECT_EQ(previa, nullptr) << nome.toStdString();
            ASSERT_EQ(caixas().boxes().size(), 1u) << nome.toStdString();
            EXPECT_EQ(caixas().boxes()[0].text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
        } else {
            EXPECT_NE(previa, nullptr) << nome.toStdString();
        }
        // Exactly one audit row where one is expected, none otherwise.
        EXPECT_EQ(scalar("select count(*) from anormal").toInt(), c.auditoria ? 1 : 0) << nome.toStdString();
        if (c.auditoria) {
            EXPECT_EQ(scalar("select descricao from anormal").toString(), QString::fromUtf8(c.auditoria));
        }
    }
    // A date that cannot be read stops the run with the conversion error.
    caixas().clear();
    previas->clear();
    // 31 February does not exist; the run must stop before any preview.
    EXPECT_EQ(periodo(1, "31/02/2026"), nullptr);
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_TRUE(caixas().boxes()[0].text.contains(QStringLiteral("não é uma data válida")));
}

// Shown on 10/12/2026, the dialog proposes each kind's period; the expenses' is fixed.
TEST_F(RelatoriosPeriodoTest, EachKindOpensOnItsPeriodAndTheExpensesCannotBeRetyped)
{
    struct Caso {
        int tipo;
        const char *ini;
        const char *fim;
        bool editavel;
    };
    // With today 10/12/2026: kind 1 runs 29 days ahead to 08/01/2027 and is locked; kinds 2 and 4
    // look back to 10/11; kind 6 looks back seven days; kind 9 runs one month ahead; kind 5 starts
    // today.
    const Caso casos[] = {
        {1, "10/12/2026", "08/01/2027", false}, {2, "10/11/2026", "10/12/2026", true},
        {4, "10/11/2026", "10/12/2026", true},  {5, "10/12/2026", "08/01/2027", true},
        {6, "03/12/2026", "10/12/2026", true},  {9, "10/12/2026", "10/01/2027", true},
    };
    for (const Caso &c : casos) {
        TfmRelPeriodo dialogo;
        PreparaRelPeriodo(dialogo, c.tipo);
        dialogo.show();
        EXPECT_EQ(dialogo.edIni->text(), QString::fromLatin1(c.ini)) << "kind " << c.tipo;
        EXPECT_EQ(dialogo.edIni->isEnabled(), c.editavel) << "kind " << c.tipo;
        if (c.tipo != 5) {  // the map's last day is not shown
            EXPECT_EQ(dialogo.edFim->text(), QString::fromLatin1(c.fim)) << "kind " << c.tipo;
            EXPECT_EQ(dialogo.edFim->isEnabled(), c.editavel) << "kind " << c.tipo;
        }
    }
}

// Stays 1 and 2 are settled and stay 3 still owes 80. The report and the view
// vw_quitacao_hospedagem must agree on that.
TEST_F(RelatoriosPeriodoTest, SettledStaysFollowTheSharedDefinitionAndTotalsAgreeWithSql)
{
    estada(1, "2026-11-10 10:00:00", "200.00", "200.00");               // paid
    const int adiantada = estada(2, "2026-11-11 10:00:00", "200.00", "150.00");  // paid with an advance
    exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values ('2026-11-05', 50, :c)",
         {{"c", adiantada}});
    // 200 of total less the 50 advance leaves 150 due, which stay 2 paid.
    exec("update hospedagem set totalgeral = 150 where cnthospedagem = :c", {{"c", adiantada}});  // due after the advance
    estada(3, "2026-11-12 10:00:00", "200.00", "120.00");               // owes 80
    // Adds 30 × 2 = 60 to stay 1 for the summary below.
    exec("update hospedagem set vltransferencia = 30, diastransferencia = 2 where recibonumero = 1");
    const auto *quitadas = periodo(6);
    ASSERT_NE(quitadas, nullptr);
    const QStringList texto = LinhasDaPrevia(*quitadas);
    EXPECT_EQ(LinhasComCampo(texto, "HOSPEDE 1") + LinhasComCampo(texto, "HOSPEDE 2"), 2);
    EXPECT_EQ(LinhasComCampo(texto, "HOSPEDE 3"), 0);
    EXPECT_EQ(previas->previews().back().title, "Hospedagens Quitadas");
    // The view counts the same two stays the report listed.
    EXPECT_EQ(scalar("select count(*) from vw_quitacao_hospedagem where quitada = 'S'").toInt(), 2);

    // "Recibos quitados" lists every closed stay paid in the period, whatever it still owes.
    const auto *recibos = periodo(7);
    ASSERT_NE(recibos, nullptr);
    const QStringList recibosTexto = LinhasDaPrevia(*recibos);
    EXPECT_EQ(LinhasComCampo(recibosTexto, "HOSPEDE 1") + LinhasComCampo(recibosTexto, "HOSPEDE 2") +
                  LinhasComCampo(recibosTexto, "HOSPEDE 3"),
              3)
        << recibosTexto.join(u'\n').toStdString();

    // The descriptive summary lists every closed stay; its grand total is the SQL sum of the
    // stays' totals with their transfers.
    const auto *resumo = periodo(8);
    ASSERT_NE(resumo, nullptr);
    const QString somaSql = scalar("select sum(total + coalesce(vltransferencia * diastransferencia, 0)) from hospedagem"
                                   " where status = 'I' and saida >= '2026-11-01' and saida < '2026-12-01'").toString();
    // Three totals of 200 plus the transfer of 60 on receipt 1.
    EXPECT_EQ(somaSql, "660.00");
    const QStringList resumoTexto = LinhasDaPrevia(*resumo);
    EXPECT_TRUE(resumoTexto.contains("TOTAL GERAL: | R$ 660,00")) << resumoTexto.join(u'\n').toStdString();
    EXPECT_TRUE(resumoTexto.contains("QUANTIDADE DE HOSPEDAGENS:  | 6"));
    EXPECT_TRUE(resumoTexto.contains(QStringLiteral("DIÁRIAS | 2 | VALOR DIÁRIA | R$ 100,00 | DESCONTO | R$ 0,00 | ADIANTAMENTO | R$ 50,00")));
}

// An open company receivable prints what is still to receive, as "Contas a receber" shows it:
// 500,00 of the stay's 1 612,80 came in through "Quitar".
TEST_F(RelatoriosPeriodoTest, ReceivablesPrintWhatACompanyStillOwes)
{
    // estada finds the payment form by description, so CONVENIO must exist first.
    exec("insert into formapagamento (descricao) values ('CONVENIO')");
    const int cnt = estada(20, "2026-11-10 10:00:00", "1612.80", "500.00", "CONVENIO");
    // A receivable for the full stay total, not yet paid.
    exec("insert into receber (idhospede, recibonumero, data, valor, pago, formapagamento)"
         " select idhospede, 20, '2026-11-10', 1612.80, 'N', 'CONVENIO' from hospedagem where cnthospedagem = :c",
         {{"c", cnt}});
    const auto *previa = periodo(3);
    ASSERT_NE(previa, nullptr);
    // 1612,80 − 500,00 = 1112,80; the trailing N is the receivable's paid flag.
    EXPECT_EQ(LinhasDaPrevia(*previa).filter(QStringLiteral("HOSPEDE 20")).join(u'\n').toStdString(),
              "10/11/2026 | HOSPEDE 20 | R$ 1112,80 | N");
}

TEST_F(RelatoriosPeriodoTest, PaymentFormsPrintWhatWasPaidAsMoney)
{
    // Paid slightly more than the total; the row prints exit time, guest, receipt, total and
    // amount paid, both amounts as money.
    estada(21, "2026-11-10 10:00:00", "150.00", "150.50");
    const auto *previa = periodo(9);
    ASSERT_NE(previa, nullptr);
    EXPECT_EQ(LinhasDaPrevia(*previa).filter(QStringLiteral("HOSPEDE 21")).join(u'\n').toStdString(),
              "10/11/2026 10:00:00 | HOSPEDE 21 | 21 | R$ 150,00 | R$ 150,50");
}

TEST_F(RelatoriosPeriodoTest, AnalyticSummaryCountsAStayWithTwoAdvancesOnce)
{
    // One stay with two advances must count once: 1 stay, 2 daily rates.
    const int estadia = estada(1, "2026-11-10 10:00:00", "100.00", "0.00");
    for (const char *dia : {"2026-11-08 09:00:00", "2026-11-09 09:00:00"})
        exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, Login) values (:d, 50, :c, 'ADMIN')",
             {{"d", dia}, {"c", estadia}});
    // A paid expense of 30 and, below, a general charge of 12 against the stay, both inside
    // November.
    exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login)"
         " values (now(), '2026-11-15', 'LUZ', 30, 'S', 'ADMIN')");
    exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, total, unitario, data)"
         " values (:c, 1, 1, 'GERAL', 12, 12, '2026-11-09 10:00:00')", {{"c", estadia}});
    const auto *previa = periodo1(1);
    ASSERT_NE(previa, nullptr);
    const QStringList texto = LinhasDaPrevia(*previa);
    EXPECT_TRUE(texto.contains("DINHEIRO | 1 | 2 | R$ 100,00 | R$ 0,00 | R$ 100,00 | R$ 0,00"))
        << texto.join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CARTÃO | 0 | 0 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00"))) << "every form has its row";
    EXPECT_TRUE(texto.contains("DESPESAS | R$ 12,00"));
    EXPECT_TRUE(texto.contains("TAXAS | R$ 30,00"));
    // 100 − 0 − 100 of lodging, + 100 advances − 30 expenses + 12 general charges
    EXPECT_TRUE(texto.contains("TOTAL GERAL | R$ 82,00"));
}

// Each connection fills temprel for its own month. c1 must read 1 (the November stay) only through
// the default connection and 2 (the October stay) only through the other.
TEST_F(RelatoriosPeriodoTest, DescriptiveSummaryRowsBelongToTheirConnection)
{
    estada(1, "2026-11-10 10:00:00", "100.00", "100.00");
    estada(2, "2026-10-10 10:00:00", "100.00", "100.00");
    // A second connection standing for another workstation.
    QSqlDatabase outra = TestDatabase::otherWorkstation();
    ASSERT_TRUE(RelatoriosPeriodo::PreencheTempRel(TestDatabase::connection(),
                                                   {QDate(2026, 11, 1), QDate(2026, 11, 30)}, 0));
    ASSERT_TRUE(RelatoriosPeriodo::PreencheTempRel(outra, {QDate(2026, 10, 1), QDate(2026, 10, 31)}, 0));
    EXPECT_EQ(scalar("select group_concat(c1) from temprel").toString(), "1");
    QSqlQuery daOutra(outra);
    ASSERT_TRUE(daOutra.exec("select group_concat(c1) from temprel") && daOutra.next());
    EXPECT_EQ(daOutra.value(0).toString(), "2");
}

TEST_F(RelatoriosPeriodoTest, AuditLogRowsAreStripedCreamAndWhiteWhenTheSettingsAskForIt)
{
    // Three identical audit rows, so only the fills tell them apart.
    for (int i = 0; i < 3; ++i)
        exec("insert into anormal (datahora, codigo, descricao, login) values ('2026-11-10 10:00', 16, 'X', 'ADMIN')");
    // Sets the striping option, reloads the configuration, runs the audit report and returns the
    // colours of the detail-row fills on page one.
    const auto cores = [this](const char *zebrado) {
        exec("update config set RelatorioZebrado = :z", {{"z", zebrado}});
        // The update only takes effect once the configuration is read again.
        dados->leConfiguracao();
        const auto *previa = periodo(2);
        QStringList vistas;
        for (const auto &[retangulo, cor] : previa->pages[0].fills)
            if (retangulo.height() < 6 && retangulo.width() > 150)  // the detail rows
                vistas << cor.name();
        return vistas;
    };
    // Three rows alternate cream and white, starting with cream.
    EXPECT_EQ(cores("S"), (QStringList{"#fffbf0", "#ffffff", "#fffbf0"}));
    EXPECT_TRUE(cores("N").isEmpty());
}

TEST_F(RelatoriosPeriodoTest, WithdrawalsTotalEachKindAndStockPostingsListExits)
{
    exec("insert into motivosangria (idmotivo, motivo) values (1, 'BANCO'), (2, 'TROCO')");
    exec("insert into sangrias (valor, motivo, idmotivo, data, operador) values"
         " (10, 'A', 1, '2026-11-02 10:00', 'ADMIN'), (15.5, 'B', 1, '2026-11-03 10:00', 'ADMIN'),"
         " (7, 'C', 2, '2026-11-04 10:00', 'ADMIN')");
    const auto *sangrias = periodo1(8);
    ASSERT_NE(sangrias, nullptr);
    const QStringList texto = LinhasDaPrevia(*sangrias);
    // Reason 1 sums 10 + 15,50 = 25,50, reason 2 sums 7,00, and the grand total is 32,50.
    EXPECT_EQ(texto.filter("Total").join(u'/'), "Total | R$ 25,50/Total | R$ 7,00/Total Geral | R$ 32,50");
    // The header repeats the period typed in roda.
    EXPECT_TRUE(texto.join(u'\n').contains("01/11/2026 ate 30/11/2026"));

    exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
    exec("insert into estoque (idestoque, descricao, unidade, quantidade, minimo, custo, venda, idgrupoestoque)"
         " values (1, 'AGUA', 'UN', 10, 1, 1, 3, 1)");
    // An exit ('S') with no invoice must print as Saída.
    exec("insert into logestoque (idestoque, idnotafiscal, tipoentradasaida, data, quantidade, login)"
         " values (1, null, 'S', '2026-11-05', 4, 'ADMIN')");
    const auto *postings = periodo1(2);
    ASSERT_NE(postings, nullptr);
    EXPECT_TRUE(LinhasDaPrevia(*postings).filter("AGUA").join("").contains(QStringLiteral("Saída")));
}

// Sixty STANDARD rooms overflow one page; each must appear once, and room 101 of class LUXO not at
// all.
TEST_F(RelatoriosPeriodoTest, OccupancyMapShowsEveryRoomOfTheClassOnFurtherPages)
{
    exec("insert into precosimples (idprecosimples, descricao) values (2, 'STANDARD')");
    // Names padded to two digits: S01 to S60.
    for (int i = 1; i <= 60; ++i)
        exec("insert into quarto (nome, idprecosimples, situacao) values (:n, 2, 'D')",
             {{"n", QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'))}});
    // A stay begun before the map, and a reservation spanning its first day.
    exec("update quarto set situacao = 'O', dataini = '2026-11-25 15:00', datafim = '2026-12-03 12:00' where nome = 'S01'");
    exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, tipo, logincadastra)"
         " select idquarto, now(), '2026-11-28', '2026-12-02', 'R', 'ADMIN' from quarto where nome = 'S02'");
    TfmRelPeriodo dialogo;
    PreparaRelPeriodo(dialogo, 5);
    dialogo.cbFiltro->setCurrentText("STANDARD");
    // Only the start is given; edFim keeps roda's default 30/11/2026, yet the header runs 01/12 to
    // 30/12, so the span follows from the start.
    const auto *previa = roda(dialogo, "01/12/2026");
    ASSERT_NE(previa, nullptr);
    ASSERT_GE(previa->pages.size(), 2);
    const QStringList texto = LinhasDaPrevia(*previa);
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(LinhasComCampo(texto, QStringLiteral("STA - S%1").arg(i, 2, 10, QChar(u'0'))), 1) << i;
    EXPECT_EQ(LinhasComCampo(texto, "LUX - 101"), 0);
    EXPECT_TRUE(texto.first().startsWith("Mapa de Hospedagem"));
    EXPECT_TRUE(texto.join(u'\n').contains(QStringLiteral("Período 01/12/2026 a 30/12/2026         CLASSIFICAÇÃO : STANDARD")));

    // The stay of S01: 25/11 15:00 to 03/12 12:00.
    const EstadoQuarto ocupado{"O", QDateTime(QDate(2026, 11, 25), QTime(15, 0)), QDateTime(QDate(2026, 12, 3), QTime(12, 0))};
    const QDate s(2026, 12, 1);
    using T = FormaMapa::Tipo;
    const QColor azul(0, 0, 255), verde(0, 128, 0);
    // Occupied on the map's first day: the whole cell in blue.
    EXPECT_EQ(FormasDoDia(s, s, ocupado, {}), (QVector<FormaMapa>{{T::Cheia, azul}}));
    // Checkout day 03/12: lower-left half only; the day after, nothing.
    EXPECT_EQ(FormasDoDia(s, s.addDays(2), ocupado, {}), (QVector<FormaMapa>{{T::MetadeInferiorEsquerda, azul}}));
    EXPECT_TRUE(FormasDoDia(s, s.addDays(3), ocupado, {}).isEmpty());
    // Reservation from 03/12 to 06/12 on a free room: arrival half, full middle days, departure
    // half, all in green.
    const QVector<ReservaMapa> reserva{{QDate(2026, 12, 3), QDate(2026, 12, 6)}};
    const EstadoQuarto livre{"D", {}, {}};
    EXPECT_EQ(FormasDoDia(s, QDate(2026, 12, 3), livre, reserva), (QVector<FormaMapa>{{T::MetadeSuperiorDireita, verde}}));
    EXPECT_EQ(FormasDoDia(s, QDate(2026, 12, 5), livre, reserva), (QVector<FormaMapa>{{T::Cheia, verde}}));
    EXPECT_EQ(FormasDoDia(s, QDate(2026, 12, 6), livre, reserva), (QVector<FormaMapa>{{T::MetadeInferiorEsquerda, verde}}));
    // Began 28/11, before the map, so it is still whole on 01/12.
    const QVector<ReservaMapa> antes{{QDate(2026, 11, 28), QDate(2026, 12, 2)}};
    EXPECT_EQ(FormasDoDia(s, s, livre, antes), (QVector<FormaMapa>{{T::Cheia, verde}})) << "spans the first day";
}

} // namespace
