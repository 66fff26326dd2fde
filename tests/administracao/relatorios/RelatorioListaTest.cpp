/*
 * Tests the list reports of RelatoriosLista: empty-table boxes, page breaks, price modes, vehicle
 * filtering, the below-minimum rule, stripe colours and the two-column holiday layout. Each test
 * seeds the database and may change a setting on the data module dados. It then calls one or more
 * reports with no parent and inspects the recorded previews page by page, through their text lines
 * and fills. The tests index previews in call order, and unicaPrevia expects exactly one.
 */
#include "impressao/ListrasRelatorio.h"
#include "ProgramaTeste.h"
#include "relatorios/RelatorioLista.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"

namespace {

class RelatorioListaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        previas = &ReportPreview::Recorder::install();
    }
    // Flags a non-fatal failure when the count is not one but still returns the last preview.
    // back() needs at least one preview to exist.
    const ReportPreview::Recorder::Preview &unicaPrevia()
    {
        EXPECT_EQ(previas->previews().size(), 1u);
        return previas->previews().back();
    }
    // Writes the stripe setting to config, then rereads the configuration into the data module so
    // the next report sees the new value.
    void zebrado(const char *valor)
    {
        TestDatabase::exec("update config set RelatorioZebrado = :v", {{"v", QString::fromLatin1(valor)}});
        dados->leConfiguracao();
    }
    static QStringList linhasDepoisDoCabecalho(const ReportPage &pagina)
    {
        return pagina.lines().mid(3);  // title with date and time, page number, headings
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(RelatorioListaTest, WithoutRowsEachItemShowsItsBoxInsteadOfThePreview)
{
    struct Caso {
        void (*item)(QWidget *);
        const char *texto;
        Messages::Icon icone;
    };
    // Each list reports its empty state with its own box and the caption Aviso. Veiculos uses a
    // question icon, and every other list uses a warning.
    const Caso casos[] = {
        {RelatoriosLista::Precos, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::Fornecedores, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::Estoque, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::Grupos, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::Subgrupos, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::Feriados, "Não há registros cadastrados!", Messages::Icon::Warning},
        {RelatoriosLista::EstoqueAbaixoDoMinimo, "Não há registros abaixo do mínimo!", Messages::Icon::Warning},
        {RelatoriosLista::Veiculos, "Hospedagens sem veículos cadastrados!", Messages::Icon::Question},
    };
    for (const Caso &c : casos) {
        caixas().clear();
        c.item(nullptr);
        ASSERT_EQ(caixas().boxes().size(), 1u) << c.texto;
        EXPECT_EQ(caixas().boxes()[0].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
        EXPECT_EQ(caixas().boxes()[0].icon, c.icone) << c.texto;
    }
    EXPECT_TRUE(previas->previews().empty());

    // The occupied rooms preview even when no stay is open.
    RelatoriosLista::Ocupados(nullptr);
    const auto &previa = unicaPrevia();
    EXPECT_EQ(previa.title, "Relatório de Ocupações");
    ASSERT_EQ(previa.pages.size(), 1);
    // With no rows, the heading row is the page's last line.
    EXPECT_EQ(previa.pages[0].lines().last(), "Quarto | Hóspede | Pessoas | Nº Recibo | Entrada | Previsão saída");
}

TEST_F(RelatorioListaTest, SuppliersListBreaksPagesUnderTheHeader)
{
    // Suppliers are inserted from 70 down to 1, so the expected order, 01 first, differs from
    // insertion order. Padding to two digits keeps the textual order numeric.
    for (int i = 70; i >= 1; --i)
        TestDatabase::exec("insert into fornecedor (razao, email, fone, fax) values (:r, :e, '1111-1111', '')",
                           {{"r", QStringLiteral("FORNECEDOR %1").arg(i, 2, 10, QChar(u'0'))},
                            {"e", QStringLiteral("f%1@exemplo.com.br").arg(i)}});
    // ContadorLinhas is left nonzero before the call, and the check below shows the report resets
    // it to 0.
    dados->ContadorLinhas = 9;
    RelatoriosLista::Fornecedores(nullptr);
    EXPECT_TRUE(caixas().boxes().empty());
    EXPECT_EQ(dados->ContadorLinhas, 0);
    const auto &previa = unicaPrevia();
    EXPECT_EQ(previa.title, "Fornecedores");
    ASSERT_EQ(previa.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        const QStringList linhas = previa.pages[p].lines();
        EXPECT_EQ(linhas[0], "Fornecedores | " + previa.pages[p].texts[1].text) << "title, then date and time";
        EXPECT_EQ(linhas[1], QStringLiteral("Página %1").arg(p + 1));
        EXPECT_EQ(linhas[2], "Razão social | E-mail | Fone | Fax");
    }
    const QStringList primeira = linhasDepoisDoCabecalho(previa.pages[0]);
    EXPECT_EQ(primeira.size(), 50) << "50 lines of 5 mm under the 24 mm header of an A4 page";
    EXPECT_EQ(primeira.first(), "FORNECEDOR 01 | f1@exemplo.com.br | 1111-1111");
    // The remaining 70 - 50 = 20 rows go to the second page, which ends with supplier 70.
    EXPECT_EQ(linhasDepoisDoCabecalho(previa.pages[1]).last(), "FORNECEDOR 70 | f70@exemplo.com.br | 1111-1111");
}

TEST_F(RelatorioListaTest, PricesFollowTheDataModulesPriceMode)
{
    TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada)"
                       " values (1, 'SIMPLES', 100, 120.5)");
    // The row's own id is the report's first column: given, not left to the table's counter.
    TestDatabase::exec("insert into precoclassif (idprecoclassif, idprecosimples, diasemana, ds, valor) values (1, '1', '1', 'Domingo', 90)");

    // The same report runs in both price modes. false lists the simple prices with a six-digit
    // code, so 1 prints as 000001. true lists the per-day values.
    dados->PrecoDiversificado = false;
    RelatoriosLista::Precos(nullptr);
    dados->PrecoDiversificado = true;
    RelatoriosLista::Precos(nullptr);

    ASSERT_EQ(previas->previews().size(), 2u);
    const ReportPage &simples = previas->previews()[0].pages[0];
    EXPECT_TRUE(simples.lines()[0].startsWith("Relatório de classificação de preços | "));
    EXPECT_EQ(simples.lines()[2], "Código | Descrição | Preço Normal | Preço Temporada");
    EXPECT_EQ(simples.lines()[3], "000001 | SIMPLES | R$ 100,00 | R$ 120,50");
    const ReportPage &porDia = previas->previews()[1].pages[0];
    EXPECT_EQ(previas->previews()[1].title, "Relatório de classificação de preços");
    EXPECT_EQ(porDia.lines()[2], "Código | Descrição | Dia da semana | Valor");
    EXPECT_EQ(porDia.lines()[3], "1 | SIMPLES | Domingo | R$ 90,00");
}

TEST_F(RelatorioListaTest, VehiclesOfOpenStaysInOccupiedRoomsUnderTheHousesRoomWord)
{
    struct Estadia {
        int quarto;
        const char *situacao;
        const char *status;
        const char *placa;
    };
    const Estadia estadias[] = {
        {101, "O", "A", "ABC1D23"},  // listed
        {102, "O", "A", ""},         // no plate
        {103, "A", "A", "XYZ9K88"},  // room not occupied
        {104, "O", "I", "JJJ1111"},  // stay closed
    };
    for (const Estadia &e : estadias) {
        // One map feeds all three inserts, and the guest uses the room's number as its id.
        const QVariantMap v{{"q", e.quarto}, {"nome", QString::number(e.quarto)}, {"sit", e.situacao},
                            {"status", e.status}, {"placa", e.placa}, {"hospede", QStringLiteral("HÓSPEDE %1").arg(e.quarto)}};
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (:q, :nome, :sit)", v);
        TestDatabase::exec("insert into hospede (idhospede, nome, carro, placa, vip) values (:q, :hospede, 'GOL', :placa, 'N')", v);
        TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao)"
                           " values (:q, :q, :status, 0, '')", v);
    }
    // The column title is the house's room word upper-cased, so Chalé becomes CHALÉ.
    dados->DescricaoQuarto = QStringLiteral("Chalé");
    RelatoriosLista::Veiculos(nullptr);
    const ReportPage &pagina = unicaPrevia().pages[0];
    // mid(2) keeps the heading and the rows. Only room 101 passes every filter.
    EXPECT_EQ(pagina.lines().mid(2), (QStringList{"CHALÉ | Hóspede | Veículo | Placa", "101 | HÓSPEDE 101 | GOL | ABC1D23"}));
}

TEST_F(RelatorioListaTest, StockBelowMinimumIncludesTheProductAtItsMinimum)
{
    TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
    TestDatabase::exec("insert into estoque (descricao, unidade, quantidade, minimo, custo, venda, idgrupoestoque) values"
                       " ('AGUA', 'UN', 5, 5, 1.1, 3, 1), ('SUCO', 'UN', 2.5, 5, 2, 6, 1), ('CERVEJA', 'UN', 10, 5, 3, 8, 1)");
    // AGUA, at a quantity equal to its minimum of 5, is listed. SUCO at 2,5 is listed too, and
    // CERVEJA at 10 is not. Quantities print without trailing zeros.
    RelatoriosLista::EstoqueAbaixoDoMinimo(nullptr);
    const auto &previa = unicaPrevia();
    EXPECT_EQ(previa.title, "Estoque abaixo do mínimo");
    EXPECT_EQ(linhasDepoisDoCabecalho(previa.pages[0]),
              (QStringList{"AGUA | UN | 5 | 5 | R$ 1,10 | R$ 3,00", "SUCO | UN | 2,5 | 5 | R$ 2,00 | R$ 6,00"}));
}

// Collects the colour of each fill on the page, in order, from the second member of each fill
// pair.
QVector<QColor> coresDasLinhas(const ReportPage &pagina)
{
    QVector<QColor> cores;
    for (const auto &fundo : pagina.fills)
        cores << fundo.second;
    return cores;
}

TEST_F(RelatorioListaTest, StripesFollowTheSettingExceptInTheSubgroupList)
{
    TestDatabase::exec("insert into grupo (idgrupo, descricao) values (1, 'DESPESAS FIXAS'), (2, 'DESPESAS VARIÁVEIS'),"
                       " (3, 'IMPOSTOS')");
    TestDatabase::exec("insert into subgrupo (descricao, idgrupo) values ('ALUGUEL', 1), ('ENERGIA', 2), ('ISS', 3)");
    const QColor branco = ListrasRelatorio::branco(), face = ListrasRelatorio::faceDeBotao();

    // Four previews in this order: groups and subgroups without stripes, then groups and subgroups
    // with stripes.
    zebrado("N");
    RelatoriosLista::Grupos(nullptr);
    RelatoriosLista::Subgrupos(nullptr);
    zebrado("S");
    RelatoriosLista::Grupos(nullptr);
    RelatoriosLista::Subgrupos(nullptr);
    ASSERT_EQ(previas->previews().size(), 4u);

    EXPECT_TRUE(previas->previews()[0].pages[0].fills.isEmpty()) << "no stripes unless the setting is \"S\"";
    // With "S", the three group rows alternate starting from white.
    EXPECT_EQ(coresDasLinhas(previas->previews()[2].pages[0]), (QVector<QColor>{branco, face, branco}));
    for (int i : {1, 3}) {
        const ReportPage &subgrupos = previas->previews()[i].pages[0];
        // Subgroups are striped under both settings and start with the button-face colour, the
        // reverse of the groups.
        EXPECT_EQ(coresDasLinhas(subgrupos), (QVector<QColor>{face, branco, face})) << "always, by the line counter";
        EXPECT_EQ(linhasDepoisDoCabecalho(subgrupos),
                  (QStringList{"ALUGUEL | DESPESAS FIXAS", "ENERGIA | DESPESAS VARIÁVEIS", "ISS | IMPOSTOS"}));
    }
}

TEST_F(RelatorioListaTest, HolidaysRunInTwoColumnsOnLetterPaper)
{
    // Sixty holidays, three days apart.
    for (int i = 0; i < 60; ++i)
        TestDatabase::exec("insert into feriado (dia, descricao) values (:d, :t)",
                           {{"d", QDate(2025, 1, 1).addDays(i * 3)}, {"t", QStringLiteral("FERIADO %1").arg(i + 1)}});
    RelatoriosLista::Feriados(nullptr);
    const auto &previa = unicaPrevia();
    ASSERT_EQ(previa.pages.size(), 1);
    const ReportPage &pagina = previa.pages[0];
    // A page of 215.9 by 279.4 mm is US Letter.
    EXPECT_NEAR(pagina.sizeMm.width(), 215.9, 0.1);
    EXPECT_NEAR(pagina.sizeMm.height(), 279.4, 0.1);
    EXPECT_EQ(pagina.lines()[2], "Data | Descrição | Data | Descrição");
    // With 47 rows in the first column, the second column holds holidays 48 to 60, 13 rows, so all
    // 60 fit on one page.
    EXPECT_EQ(pagina.lines()[3], "01/01/2025 | FERIADO 1 | 22/05/2025 | FERIADO 48")
        << "47 rows fill the first column before the second starts";
}

} // namespace
