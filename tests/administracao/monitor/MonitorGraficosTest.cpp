/*
 * Tests the monitor queries in ConsultasMonitor, the chart builders in GraficosMonitor and the
 * TFmMonitorGraficos window, against a fixture week from 2026-11-02 to 2026-11-08. The fixture
 * inserts two price classes, three rooms and seven stays placed around the week's edges. It also
 * adds stock, dishes, front-desk consumption and advances, restaurant tables, orders and
 * self-service lines, and cash book entries for ANA and ZECA. Query results are flattened by
 * pontos into "label=value" text. Chart tests inspect the Qt Charts series, and the window test
 * sets dates and class boxes and checks which tabs redraw.
 */
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "monitor/ConsultasMonitor.h"
#include "monitor/GraficosMonitor.h"
#include "monitor/TFmMonitorGraficos.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTabWidget>

namespace {

using namespace ConsultasMonitor;
using TestDatabase::exec;

// One week: Sunday 01/11/2026 is the day before it.
const Periodo semana{QDate(2026, 11, 2), QDate(2026, 11, 8)};

// QString::arg(double) uses its default format, so 4.5 prints as "4.5" and 3.0 as "3"; the pairs
// are joined with single spaces.
QString pontos(const QVector<Ponto> &linhas)
{
    QStringList texto;
    for (const Ponto &p : linhas)
        texto << QStringLiteral("%1=%2").arg(p.rotulo).arg(p.valor);
    return texto.join(u' ');
}

class MonitorGraficosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        // Class 1, STANDARD, holds rooms 101 and 102; class 2, LUXO, holds room 201.
        exec("insert into precosimples (idprecosimples, descricao) values (1, 'STANDARD'), (2, 'LUXO')");
        exec("insert into quarto (idquarto, nome, idprecosimples) values (1, '101', 1), (2, '102', 1), (3, '201', 2)");
        exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N')");
        struct Estada {
            int cnt, quarto;
            const char *entrada, *saida, *status, *total, *taxaHospedagem, *taxaGeral, *desconto;
            QVariant acompanhantes;
        };
        const Estada estadas[] = {
            // Monday 14h to Wednesday 11h: two days; lodging 200 + 10 % = 220, consumption 50, discount 20.
            {1, 1, "2026-11-02 14:00", "2026-11-04 11:00", "I", "200", "10", "0", "20", 1},
            // In and out on Wednesday: one day; 100 + 10 % general surcharge.
            {2, 1, "2026-11-04 09:00", "2026-11-04 18:00", "I", "100", "0", "10", "0", QVariant()},
            // Leaves after the week: begun in it, not closed in it.
            {3, 3, "2026-11-02 15:00", "2026-11-09 10:00", "I", "700", "0", "0", "0", 0},
            // Still open (Thursday), and a cancelled stay (closed without a check-out).
            {4, 2, "2026-11-05 20:00", nullptr, "A", nullptr, nullptr, nullptr, nullptr, QVariant()},
            {5, 2, "2026-11-06 08:00", nullptr, "I", nullptr, nullptr, nullptr, nullptr, QVariant()},
            // Begun before the week, left in it at noon.
            {6, 1, "2026-10-30 12:00", "2026-11-03 12:00", "I", "400", "0", "0", "0", 0},
            // Saturday to the last minutes of Sunday.
            {7, 3, "2026-11-07 10:00", "2026-11-08 23:30", "I", "150", "0", "0", "0", 2},
        };
        for (const Estada &e : estadas)
            exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, datahora, status, desconto,"
                 " observacao, total, taxahospedagem, taxageral, vldesconto, acompanhantes)"
                 " values (:c, :q, 1, :e, :s, :e, :st, 0, '', :t, :th, :tg, :d, :a)",
                 {{"c", e.cnt}, {"q", e.quarto}, {"e", e.entrada}, {"s", e.saida ? QVariant(e.saida) : QVariant()},
                  {"st", e.status}, {"t", e.total ? QVariant(e.total) : QVariant()},
                  {"th", e.taxaHospedagem ? QVariant(e.taxaHospedagem) : QVariant()},
                  {"tg", e.taxaGeral ? QVariant(e.taxaGeral) : QVariant()}, {"d", e.desconto ? QVariant(e.desconto) : QVariant()},
                  {"a", e.acompanhantes}});
        exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS'), (2, 'COZINHA')");
        exec("insert into estoque (idestoque, descricao, idgrupoestoque) values (1, 'AGUA', 1), (2, 'SUCO', 1), (3, 'ARROZ', 2)");
        exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'FEIJOADA', 45, 'PRATO', 'N'),"
             " (2, 'PUDIM', 8, 'SOBREMESA', 'N')");
        // Stay 1's front-desk consumption: 30 from stock plus 20 general, 50 in all.
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, unitario, total, quantidade, idestoque, data) values"
             " (1, 1, 1, 'ESTOQUE', 20, 30, 1.5, 1, '2026-11-03 10:00'), (1, 1, 1, 'GERAL', 20, 20, 1, null, '2026-11-03 11:00')");
        // Only stay 1 closes in the week, so only its 100 reaches the advances panel; stay 3's 40
        // does not.
        exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values"
             " ('2026-11-02 14:00', 100, 1), ('2026-11-02 15:00', 40, 3)");
        exec("insert into mesa (idmesa, nome, situacao) values (1, 'M1', 'D'), (2, 'M2', 'D')");
        // Table record 3 falls on 2026-11-01, before the week.
        exec("insert into regmesa (IdRegMesa, IdMesa, Status, DataHora, VFinal) values (1, 1, 'F', '2026-11-04 12:30', 60),"
             " (2, 2, 'F', '2026-11-04 12:10', 40), (3, 1, 'F', '2026-11-01 20:00', 99)");
        exec("insert into refeicao (IdRefeicao, Tipo, Status, Data, VFinal) values (1, 'P', 'F', '2026-11-03 19:45', 30)");
        exec("insert into selfservice (IdSelfService, Status, DataHora) values (1, 'F', '2026-11-04 12:00')");
        // Lines of an order and a table of the week, a self-service line and a table of the week before.
        exec("insert into consumorefeicao (IdRefeicao, IdRegMesa, IdSelfService, IdEstoque, IdPrato, Quantidade, DataHora) values"
             " (1, null, null, 1, null, 2, '2026-11-03 19:50'), (null, 1, null, 1, null, 1, '2026-11-04 12:40'),"
             " (null, 1, null, 2, null, 3, '2026-11-04 12:41'), (null, 2, null, null, 1, 2, '2026-11-04 12:20'),"
             " (null, null, 1, 2, null, 10, '2026-11-04 12:05'), (null, 3, null, 1, null, 5, '2026-11-01 20:10')");
        criaUsuario(QStringLiteral("ANA"), QStringLiteral("S"));
        criaUsuario(QStringLiteral("ZECA"), QStringLiteral("S"));
        // ANA's open book and ZECA's closed one; closings move no money.
        exec("insert into caixa (login, datahora, tipolanc, sinal, valor, saldofinal) values"
             " ('ANA', '2026-11-02 08:00', 'A', '+', 100, 100), ('ANA', '2026-11-02 09:00', 'E', '+', 50, 150),"
             " ('ANA', '2026-11-03 09:00', 'S', '-', 30, 120), ('ANA', '2026-11-03 18:00', 'F', '-', 120, 0),"
             " ('ANA', '2026-11-09 09:00', 'E', '+', 999, 999)");
        exec("insert into caixageral (idcaixa, login, datahora, tipolanc, sinal, valor, saldofinal) values"
             " (90, 'ZECA', '2026-11-03 10:00', 'E', '+', 200, 200), (91, 'ZECA', '2026-11-05 10:00', 'S', '-', 20, 180),"
             " (92, 'ZECA', '2026-11-05 18:00', 'F', '-', 180, 0)");
    }
};

TEST_F(MonitorGraficosTest, StaysPerRoomWeekdayAndHourFollowTheChosenClass)
{
    const QSqlDatabase db = TestDatabase::connection();
    struct Caso {
        int classe;
        const char *porQuarto, *porDia, *entradas, *saidas;
    };
    const Caso casos[] = {
        {0, "101=2 201=1", "SEGUNDA=2 QUARTA=1 QUINTA=1 SABADO=1", "9=1 10=1 14=1 15=1 20=1", "11=1 12=1 18=1 23=1"},
        {1, "101=2", "SEGUNDA=1 QUARTA=1 QUINTA=1", "9=1 14=1 20=1", "11=1 12=1 18=1"},
        {2, "201=1", "SEGUNDA=1 SABADO=1", "10=1 15=1", "23=1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        EXPECT_EQ(pontos(*HospedagensPorQuarto(db, semana, c.classe)), c.porQuarto);
        EXPECT_EQ(pontos(*HospedagensPorDiaDaSemana(db, semana, c.classe)), c.porDia);
        const auto horas = EntradasSaidas(db, semana, c.classe);
        // One row for each hour of the day.
        ASSERT_EQ(horas->size(), 24);
        QStringList entradas, saidas;
        for (const EntradaSaida &h : *horas) {
            if (h.entradas)
                entradas << QStringLiteral("%1=%2").arg(h.hora).arg(h.entradas);
            if (h.saidas)
                saidas << QStringLiteral("%1=%2").arg(h.hora).arg(h.saidas);
        }
        EXPECT_EQ(entradas.join(u' '), c.entradas);
        EXPECT_EQ(saidas.join(u' '), c.saidas);
    }
}

TEST_F(MonitorGraficosTest, CashFlowStartsTheListOnEveryLoginAndFollowsTheChosenOne)
{
    const QSqlDatabase db = TestDatabase::connection();
    QStringList logins;
    for (const Opcao &o : Logins(db))
        logins << o.texto + u'=' + o.valor.toString();
    EXPECT_EQ(logins, (QStringList{"TODOS=", "ZECA=ZECA", "ANA=ANA", "ADMIN=ADMIN"}));

    struct Caso {
        const char *login;
        const char *dias;  // day: movement / before / after
    };
    // With every login, caixa and caixageral add up per day and closings are skipped. 02/11: 100 +
    // 50 = 150. 03/11: −30 + 200 = 170, running 150 to 320. 05/11: −20, running 320 to 300. A
    // login without entries gives no days.
    const Caso casos[] = {
        {"", "02/11 150.00/0.00/150.00 03/11 170.00/150.00/320.00 05/11 -20.00/320.00/300.00"},
        {"ANA", "02/11 150.00/0.00/150.00 03/11 -30.00/150.00/120.00"},
        {"ZECA", "03/11 200.00/0.00/200.00 05/11 -20.00/200.00/180.00"},
        {"NINGUEM", ""},
    };
    for (const Caso &c : casos) {
        QStringList dias;
        const auto fluxo = FluxoCaixa(db, semana, QString::fromLatin1(c.login));
        ASSERT_TRUE(fluxo);
        for (const SaldoDia &d : *fluxo)
            dias << d.data.toString(QStringLiteral("dd/MM")) + u' ' + d.movimento.toDecimalText() + u'/' +
                        d.anterior.toDecimalText() + u'/' + d.atual.toDecimalText();
        EXPECT_EQ(dias.join(u' '), c.dias) << c.login;
    }
}

TEST_F(MonitorGraficosTest, BestSellersCountOrdersTablesAndTheFrontDeskButNotSelfService)
{
    const QSqlDatabase db = TestDatabase::connection();
    struct Caso {
        int grupo, limite;
        const char *esperado;
    };
    // AGUA: 2 (order) + 1 (table) + 1,5 (front desk); the table of the week before and the
    // self-service line do not count; a product without sales fills the list with 0.
    const Caso produtos[] = {{0, 2, "AGUA=4.5 SUCO=3"}, {0, 3, "AGUA=4.5 SUCO=3 ARROZ=0"}, {2, 5, "ARROZ=0"}, {1, 1, "AGUA=4.5"}};
    for (const Caso &c : produtos)
        EXPECT_EQ(pontos(*VendaProdutos(db, semana, c.grupo, c.limite)), c.esperado) << c.grupo << " " << c.limite;
    // FEIJOADA's 2 come from table record 2. The dish type filters the list.
    EXPECT_EQ(pontos(*VendaPratos(db, semana, QString(), 5)), "FEIJOADA=2 PUDIM=0");
    EXPECT_EQ(pontos(*VendaPratos(db, semana, QStringLiteral("SOBREMESA"), 5)), "PUDIM=0");

    const auto mesas = AberturaMesas(db, semana, 0);
    ASSERT_EQ(mesas->size(), 24);
    // Tables 1 and 2 were opened at 12:30 and 12:10.
    EXPECT_EQ(mesas->at(12).valor, 2);
    EXPECT_EQ(mesas->at(20).valor, 0);  // the week before
    // With 2 as the third argument, hour 12 holds 1.
    EXPECT_EQ(AberturaMesas(db, semana, 2)->at(12).valor, 1);
    // The only order falls at 19:45.
    EXPECT_EQ(AberturaPedidos(db, semana)->at(19).valor, 1);
}

TEST_F(MonitorGraficosTest, PanelsShowTheClosedStaysAndTheRestaurantsTotals)
{
    // Closed stays in the week are 1, 2 and 7. Stays 3, 4 and 5 count as recorded but are not
    // closed, and stay 6 was recorded before the week.
    const auto h = LeEstatisticasHospedagem(TestDatabase::connection(), semana);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->quartos, 3);
    EXPECT_EQ(h->hospedagens, 6);  // recorded in the week
    EXPECT_EQ(h->diasHospedados, 4);  // 2 + 1 (same day) + 1
    // 1 from stay 1 plus 2 from stay 7; stay 2's companions are NULL.
    EXPECT_EQ(h->acompanhantes, 3);
    // Stay 1 totals 250: 200 lodging, 20 of lodging surcharge and 50 consumption, less the 20
    // discount.
    EXPECT_EQ(h->valorMedio.toDecimalText(), "170.00");  // (250 + 110 + 150) / 3
    EXPECT_EQ(h->consumo.toDecimalText(), "50.00");
    EXPECT_EQ(h->adiantamentos.toDecimalText(), "100.00");
    EXPECT_EQ(h->descontos.toDecimalText(), "20.00");

    const auto r = LeEstatisticasRestaurante(TestDatabase::connection(), semana);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->aberturasMesas, 2);
    // 60 + 40 from the two tables of the week; their average is 50.
    EXPECT_EQ(r->vendasMesas.toDecimalText(), "100.00");
    EXPECT_EQ(r->mediaMesa.toDecimalText(), "50.00");
    EXPECT_EQ(r->pedidos, 1);
    EXPECT_EQ(r->pratosVendidos, "2");
    // 2 + 1 + 3 + 10: order, table and self-service lines of the week. Table 3's line falls the
    // week before and the front desk's 1.5 is not counted.
    EXPECT_EQ(r->produtosVendidos, "16");  // by the line's own time: the self-service line too

    // No closed stay: the average is zero, not an error.
    const auto vazio = LeEstatisticasHospedagem(TestDatabase::connection(), {QDate(2020, 1, 1), QDate(2020, 1, 2)});
    EXPECT_EQ(vazio->valorMedio.cents(), 0);
    EXPECT_EQ(vazio->diasHospedados, 0);
}

TEST_F(MonitorGraficosTest, EachWorkstationReadsItsOwnResult)
{
    // Another desk computes the same chart for another week between this desk's call and its read.
    const QSqlDatabase outra = TestDatabase::otherWorkstation();
    EXPECT_EQ(EntradasSaidas(TestDatabase::connection(), semana, 0)->at(14).entradas, 1);
    EXPECT_EQ(EntradasSaidas(outra, {QDate(2026, 12, 1), QDate(2026, 12, 7)}, 0)->at(14).entradas, 0);
    SqlQuery minha(TestDatabase::connection(), QStringLiteral("select Entrada from entradasxsaidas where Hora = 14"));
    ASSERT_TRUE(minha.exec() && minha.next());
    EXPECT_EQ(minha.value(0).toInt(), 1);
}

TEST(GraficosMonitorTest, SeriesAreBuiltFromTheRows)
{
    QChart grafico;
    const QVector<Ponto> linhas{{QStringLiteral("101"), 2}, {QStringLiteral("201"), 5}};
    // With no colour, Barras builds a stacked series with one set per bar. Each set holds zero
    // everywhere except at its own bar, so set 1 is 0 at bar 0 and 5 at bar 1.
    GraficosMonitor::Barras(grafico, linhas);
    ASSERT_EQ(grafico.series().size(), 1);
    auto *empilhada = qobject_cast<QStackedBarSeries *>(grafico.series().first());
    ASSERT_TRUE(empilhada);  // one set per bar: a colour each
    ASSERT_EQ(empilhada->count(), 2);
    EXPECT_EQ(empilhada->barSets().at(1)->at(0), 0);
    EXPECT_EQ(empilhada->barSets().at(1)->at(1), 5);
    EXPECT_TRUE(empilhada->isLabelsVisible());

    // Drawn again: the old series and axes go.
    GraficosMonitor::Barras(grafico, linhas, QColor(72, 145, 145));
    ASSERT_EQ(grafico.series().size(), 1);
    EXPECT_EQ(grafico.axes().size(), 2);
    auto *barras = qobject_cast<QBarSeries *>(grafico.series().first());
    ASSERT_TRUE(barras);
    ASSERT_EQ(barras->count(), 1);
    EXPECT_EQ(barras->barSets().first()->color(), QColor(72, 145, 145));
    EXPECT_EQ(barras->barSets().first()->at(1), 5);

    // Two sets, check-ins in green and check-outs, with the value labels hidden.
    GraficosMonitor::EntradasSaidas(grafico, {{9, 3, 1}, {10, 0, 2}});
    auto *horas = qobject_cast<QBarSeries *>(grafico.series().first());
    ASSERT_EQ(horas->count(), 2);
    EXPECT_EQ(horas->barSets().at(0)->label(), "Check-IN");
    EXPECT_EQ(horas->barSets().at(0)->color(), QColor(0, 193, 0));
    EXPECT_EQ(horas->barSets().at(1)->at(1), 2);
    EXPECT_FALSE(horas->isLabelsVisible());

    GraficosMonitor::Pizza(grafico, {{QStringLiteral("AGUA"), 4.5}, {QStringLiteral("ARROZ"), 0}});
    auto *pizza = qobject_cast<QPieSeries *>(grafico.series().first());
    ASSERT_EQ(pizza->count(), 2);
    // The slice label joins the name and the value with a decimal comma.
    EXPECT_EQ(pizza->slices().at(0)->label(), "AGUA: 4,5");
    EXPECT_TRUE(pizza->slices().at(0)->isLabelVisible());

    // Money in cents becomes units on a line series: −2050 cents is −20.5, and each x is the date
    // in milliseconds since the epoch.
    GraficosMonitor::FluxoCaixa(grafico, {{QDate(2026, 11, 2), {}, {}, Money::fromCents(15000)},
                                          {QDate(2026, 11, 3), {}, {}, Money::fromCents(-2050)}});
    auto *linha = qobject_cast<QLineSeries *>(grafico.series().first());
    ASSERT_EQ(linha->count(), 2);
    EXPECT_DOUBLE_EQ(linha->at(1).y(), -20.5);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(linha->at(0).x())).date(), QDate(2026, 11, 2));

    // A hotel's rooms: one colour, and a width that shows each bar's name.
    QVector<Ponto> quartos;
    for (int i = 0; i < 300; ++i)
        quartos.append({QString::number(101 + i), double(i % 3)});
    // 300 rooms get a single set rather than stacked ones.
    GraficosMonitor::Barras(grafico, quartos);
    auto *muitas = qobject_cast<QBarSeries *>(grafico.series().first());
    ASSERT_TRUE(muitas);
    ASSERT_EQ(muitas->count(), 1);
    EXPECT_EQ(muitas->barSets().first()->count(), 300);
    // At least 40 pixels per bar for 300 bars; 7 bars need no minimum, so 0.
    EXPECT_GE(GraficosMonitor::LarguraMinima(300), 300 * 40);
    EXPECT_EQ(GraficosMonitor::LarguraMinima(7), 0);

    // The title appends both dates as dd/MM/yy, joined by "ate".
    EXPECT_EQ(GraficosMonitor::Titulo(QStringLiteral("Venda De Pratos - De "), semana), "Venda De Pratos - De 02/11/26 ate 08/11/26");
}

TEST_F(MonitorGraficosTest, WindowComputesEveryTabAndAClassChoiceRedrawsOnlyItsTab)
{
    auto &previas = ReportPreview::Recorder::install();
    TFmMonitorGraficos f;
    // The "&&" in a tab text shows as one literal "&".
    EXPECT_EQ(f.PageControl1->count(), 10);
    EXPECT_EQ(f.PageControl1->tabText(2), "Check-IN && Check-OUT");
    const QDate hoje = QDate::currentDate();
    // Date boxes start from a week before today to today.
    EXPECT_EQ(f.DataIni[9]->date(), hoje.addDays(-7));
    EXPECT_EQ(f.GrafHorariosPedidos->chart()->title(),
              GraficosMonitor::Titulo(QStringLiteral("Abertura De Pedidos Por Horario - De "), {hoje.addDays(-7), hoje}));
    EXPECT_EQ(f.valorDe(QStringLiteral("QtdQuartos")), "3");
    // Before any range holds a stay, the panels show three rooms and "R$ 0,00".
    EXPECT_EQ(f.valorDe(QStringLiteral("VlrHospedagens")), "R$ 0,00");
    EXPECT_EQ(f.BoxLogin->currentText(), "TODOS");

    // Setting the dates of tabs 0 and 1 to the fixture week redraws their charts: 101 and 201 give
    // two sets.
    for (int i : {0, 1})
        f.DataIni[i]->setDate(semana.ini), f.DataFim[i]->setDate(semana.fim);
    ASSERT_EQ(f.GrafQtdHospedagem->chart()->series().size(), 1);
    EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(f.GrafQtdHospedagem->chart()->series().first())->count(), 2);
    const QString tituloSemana = f.GrafDiasSemana->chart()->title();

    // Index 2 is LUXO. The choice redraws tab 0 at once and copies itself into the other two class
    // boxes. Tab 1 keeps its four weekdays until its own date changes.
    f.BoxClassif1->setCurrentIndex(2);  // LUXO
    EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(f.GrafQtdHospedagem->chart()->series().first())->count(), 1);
    EXPECT_EQ(f.BoxClassif2->currentText(), "LUXO");
    EXPECT_EQ(f.BoxClassif3->currentText(), "LUXO");
    EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(f.GrafDiasSemana->chart()->series().first())->count(), 4);  // not redrawn
    // Ending on Saturday with LUXO leaves Monday (stay 3) and Saturday (stay 7).
    f.DataFim[1]->setDate(semana.fim.addDays(-1));
    EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(f.GrafDiasSemana->chart()->series().first())->count(), 2);  // LUXO now
    EXPECT_NE(f.GrafDiasSemana->chart()->title(), tituloSemana);

    f.DataIni[8]->setDate(semana.ini);
    f.DataFim[8]->setDate(semana.fim);
    // The panels format the 170.00 average as "R$ 170,00".
    EXPECT_EQ(f.valorDe(QStringLiteral("VlrHospedagens")), "R$ 170,00");
    EXPECT_EQ(f.valorDe(QStringLiteral("QtddiasHospedados")), "4");

    // A double click on a chart previews it under its title.
    f.resize(1000, 640);
    QWidget *area = f.GrafQtdHospedagem->viewport();
    // A double click on the chart's viewport sends the chart to the preview recorder under its
    // title, with no message box.
    QMouseEvent clique(QEvent::MouseButtonDblClick, QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &clique);
    ASSERT_EQ(previas.previews().size(), 1u);
    EXPECT_EQ(previas.previews().back().title, f.GrafQtdHospedagem->chart()->title());
    EXPECT_TRUE(caixas().boxes().empty());
}

} // namespace
