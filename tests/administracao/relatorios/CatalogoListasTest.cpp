/*
 * Tests the restaurant catalogue lists of RelatoriosLista and the open-invoice report
 * FaturasAbertas against a test database. Previews are captured by the ReportPreview recorder
 * instead of being shown. Each test seeds tables and calls a report with no parent widget. It then
 * reads either the recorded message boxes or the text lines of the last preview through
 * LinhasDaUltimaPrevia.
 */
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "relatorios/RelatorioLista.h"
#include "relatorios/TFaturasAbertas.h"

namespace {

using TestDatabase::exec;
using TestDatabase::scalar;

class CatalogoListasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        // The recorder is installed in SetUp, which runs before every test, after the base setup.
        // The pointer refers to the object that install returns.
        previas = &ReportPreview::Recorder::install();
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(CatalogoListasTest, RestaurantListsSayTheyAreEmptyInTheirOwnWords)
{
    // Each empty list must give exactly one information box with its own text and the caption
    // AVISO, and no preview at all.
    const std::pair<void (*)(QWidget *), const char *> casos[] = {
        {RelatoriosLista::Pratos, "Não Ha Pratos Para Exibir !!"},
        {RelatoriosLista::Prestadores, "Não Ha Prestadores Para Exibir !!"},
        {RelatoriosLista::Garcons, "Não Ha Garçons Para Exibir !!"},
    };
    for (const auto &[item, texto] : casos) {
        caixas().clear();
        item(nullptr);
        ASSERT_EQ(caixas().boxes().size(), 1u) << texto;
        EXPECT_EQ(caixas().boxes()[0].text, QString::fromUtf8(texto));
        EXPECT_EQ(caixas().boxes()[0].caption, "AVISO");
        EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Information);
    }
    EXPECT_TRUE(previas->previews().empty());
}

TEST_F(CatalogoListasTest, DishesListTheirIngredientsAndWaitersPrintTheirBlock)
{
    exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'COZINHA')");
    exec("insert into estoque (idestoque, descricao, unidade, quantidade, minimo, custo, venda, idgrupoestoque) values"
         " (1, 'ARROZ', 'KG', 10, 1, 1, 1, 1), (2, 'FEIJAO', 'KG', 10, 1, 1, 1, 1)");
    exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'FEIJOADA', 45.5, 'PRATO', 'N'),"
         " (2, 'SUCO', 8, 'BEBIDA', 'N')");
    exec("insert into itemprato (idprato, idestoque, quantidade) values (1, 1, 0.25), (1, 2, 0.3)");
    RelatoriosLista::Pratos(nullptr);
    ASSERT_EQ(previas->previews().size(), 1u);
    // mid(3) skips the three header lines. Dish 2 is listed before dish 1. The ingredient lines of
    // dish 1 follow, with quantities shown to three decimals, so 0.25 prints as 0,250.
    EXPECT_EQ(LinhasDaUltimaPrevia(*previas).mid(3), (QStringList{"2 | SUCO | BEBIDA | R$ 8,00", "1 | FEIJOADA | PRATO | R$ 45,50",
                                                     "0,250 | ARROZ", "0,300 | FEIJAO"}));

    exec("insert into estado (idestado, nome) values ('PE', 'PERNAMBUCO')");
    exec("insert into cidade (idcidade, nomecidade, idestado) values (1, 'RECIFE', 'PE')");
    exec("insert into garcon (nome, documento, endereco, cep, fone, celular, idcidade)"
         " values ('JOAO', '123', 'RUA A', '50000-000', '3333-3333', '99999-9999', 1)");
    RelatoriosLista::Garcons(nullptr);
    const QStringList garcom = LinhasDaUltimaPrevia(*previas);
    // The expected line joins the address, city and state fields of the waiter's block in one
    // line.
    EXPECT_TRUE(garcom.contains(QStringLiteral("Cidade | RECIFE | UF | PE").prepend("Endereço | RUA A | ")))
        << garcom.join(u'\n').toStdString();
}

TEST_F(CatalogoListasTest, OpenInvoicesListTheCompanysUnsettledAgreementStays)
{
    exec("insert into formapagamento (descricao) values ('CONVENIO')");
    exec("insert into precosimples (idprecosimples, descricao) values (1, 'LUXO')");
    exec("insert into quarto (idquarto, nome, idprecosimples) values (1, '101', 1)");
    exec("insert into conveniada (IDCONVENIADA, NOME) values (1, 'ACME LTDA'), (2, 'OUTRA SA')");
    struct Estada {
        int recibo;
        int empresa;
        const char *total, *pago;
    };
    // Three stays: the first is unsettled for company 1, the second is fully paid, and the third
    // belongs to company 2. Only the first should be listed.
    const Estada estadas[] = {{1, 1, "300.00", "0.00"}, {2, 1, "200.00", "200.00"}, {3, 2, "100.00", "0.00"}};
    for (const Estada &e : estadas) {
        exec("insert into hospede (nome, vip) values (:n, 'N')", {{"n", QStringLiteral("HOSPEDE %1").arg(e.recibo)}});
        const int hospede = scalar("select last_insert_id()").toInt();
        exec("insert into conveniados (idconveniada, idhospede) values (:c, :h)", {{"c", e.empresa}, {"h", hospede}});
        // totalgeral is the total plus the 15 of consumption minus the 20 discount, so the first
        // stay gives 300 + 15 - 20 = 295, the amount the report shows.
        exec("insert into hospedagem (idquarto, idhospede, entrada, saida, status, recibonumero, desconto, observacao,"
             " idformapag, total, vldesconto, vlpago, acompanhantes, totalgeral)"
             " values (1, :h, '2026-11-01 12:00', '2026-11-03 12:00', 'I', :r, 0, '',"
             " (select idformapag from formapagamento where descricao = 'CONVENIO'), :t, 20, :p, 2, :t + 15 - 20)",
             {{"h", hospede}, {"r", e.recibo}, {"t", e.total}, {"p", e.pago}});
        // last_insert_id() here is the stay just inserted, so each consumption row is linked to
        // its own stay.
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, unitario, total)"
             " values (last_insert_id(), 1, :h, 'GERAL', 15, 15)", {{"h", hospede}});
    }
    FaturasAbertas(1);
    ASSERT_EQ(previas->previews().size(), 1u);
    const QStringList texto = LinhasDaUltimaPrevia(*previas);
    EXPECT_EQ(previas->previews().back().title, QStringLiteral("Faturas Não Quitadas"));
    EXPECT_TRUE(texto.join(u'\n').contains("ACME LTDA"));
    EXPECT_TRUE(texto.contains("1 | 101 | HOSPEDE 1 | 01/11/2026 12:00:00 | 03/11/2026 12:00:00 | R$ 295,00 | R$ 0,00"))
        << texto.join(u'\n').toStdString();
    // The stay's detail line shows 2 companions, the 15 of consumption and the 20 discount given
    // above.
    EXPECT_TRUE(texto.contains("PESSOAS | 2 | CONSUMO | R$ 15,00 | DESCONTOS | R$ 20,00"));
    EXPECT_EQ(texto.filter("HOSPEDE").size(), 1) << "the settled stay and the other company's stay are left out";
    EXPECT_TRUE(texto.contains("TOTAL GERAL | R$ 295,00"));

    // A company without unsettled stays previews an empty invoice with a zero total.
    FaturasAbertas(1, scalar("select cnthospedagem from hospedagem where recibonumero = 2").toInt());
    EXPECT_TRUE(LinhasDaUltimaPrevia(*previas).contains("TOTAL GERAL | R$ 0,00"));
}

} // namespace
