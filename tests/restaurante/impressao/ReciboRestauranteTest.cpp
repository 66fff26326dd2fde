/*
 * Tests the restaurant receipt: the byte-exact raw text for the three account kinds against golden
 * files, the zero-filled number formats, reading a receipt from the database, and where it goes
 * when the text printer is unset, cannot be opened, or works. The free function recibo builds one
 * in-memory receipt per account kind, shared by the golden and empty-block tests. The
 * ReciboRestauranteTest fixture seeds a table with one open occupation, one line and one cash
 * payment, and records report previews instead of showing them. The cash-report test also reads
 * its page through that recorder.
 */
#include "conta/OperacoesConta.h"
#include "impressao/ReciboRestaurante.h"
#include "impressao/TfmRelCaixaq.h"
#include "IniFile.h"
#include "ArquivoGolden.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace ReciboRestaurante;
using CalculoConta::TipoConta;

class DadosTeste : public ModuloDados {
public:
    // Returns the text it is given and ignores the code.
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// Shorthand for money in cents, so c(4590) is 45,90.
Money c(qint64 centavos) { return Money::fromCents(centavos); }

// Compares against the named file in the folder given by PASTA_GOLDEN.
void confereGolden(const QByteArray &bytes, const char *nome) { ::confereGolden(bytes, QStringLiteral(PASTA_GOLDEN), nome); }

// Builds one fixed receipt: the table kind gets id 4 and the others 12, and all share the label
// 5a. Only the first and third header lines and the first footer line are filled, so the
// empty-line test can count the printed ones. Self-service gets no advance, and only an order gets
// a provider and a customer.
Recibo recibo(TipoConta tipo)
{
    Recibo r;
    r.conta = {tipo, tipo == TipoConta::Mesa ? 4 : 12, QStringLiteral("5a")};
    r.topo[0] = QStringLiteral("RESTAURANTE DA POUSADA");
    r.topo[2] = QStringLiteral("Rua São João, 10");
    r.rodape[0] = QStringLiteral("OBRIGADO PELA PREFERÊNCIA");
    r.impressao = QDateTime(QDate(2024, 5, 10), QTime(21, 15, 30));
    // Quantities are in thousandths: 1000 is one unit and 2500 is 2,5 units, so 12,00 times 2,5
    // gives the 30,00 total. The third unit price of 10000,00 is wider than its column.
    r.itens = {{QStringLiteral("Filé à parmegiana com arroz e fritas (meia)"), c(4590), 1000, c(4590)},
               {QStringLiteral("Caipirinha"), c(1200), 2500, c(3000)},
               {QStringLiteral("Vinho da casa garrafa"), c(1000000), 1000, c(1000000)}};
    r.pagamentos = {{QDateTime(QDate(2024, 5, 10), QTime(21, 10)), QStringLiteral("Cartão"), c(5000)}};
    if (tipo != TipoConta::SelfService)
        r.adiantamentos = {{QDateTime(QDate(2024, 5, 10), QTime(20, 0)), QStringLiteral("DINHEIRO"), c(2000)}};
    if (tipo == TipoConta::Pedido) {
        r.prestador = QStringLiteral("MOTOBOY JOSÉ");
        r.cliente = Cliente{QStringLiteral("Ana Conceição"), QStringLiteral("Av. Brasil, 1000 - ap. 12"), QStringLiteral("1155551234"), {}};
    }
    // The first amount is the sum of the three line totals, 4590 + 3000 + 1000000 = 1007590. The
    // last is the advance, zero when there is none, so the totals agree with the printed blocks.
    r.totais = CalculoConta::Totaliza({tipo, c(1007590), c(500), Percentual::inteiro(10), c(90), c(5000), r.adiantamentos.isEmpty() ? c(0) : c(2000)});
    return r;
}

TEST(ReciboRestauranteTextoTest, TheThreeRawReceiptsAreTheirGoldenBytes)
{
    // Each kind is compared byte for byte with its golden file; the checks that follow pin a few
    // fields whose rule the bytes alone do not show.
    const QByteArray mesa = Texto(recibo(TipoConta::Mesa));
    confereGolden(mesa, "recibo-mesa.bin");
    confereGolden(Texto(recibo(TipoConta::Pedido)), "recibo-pedido.bin");
    confereGolden(Texto(recibo(TipoConta::SelfService)), "recibo-self-service.bin");

    // The label 5a is printed upper-cased.
    EXPECT_TRUE(mesa.contains("MESA : 5A"));
    EXPECT_TRUE(mesa.contains(" R$ 10000,0\x1b")) << "a unit value of 10000 or more is cut to 7 characters";
    // The 2,5 quantity appears in its zero-filled form.
    EXPECT_TRUE(mesa.contains("\x1b\x0f   002,50"));
}

TEST(ReciboRestauranteTextoTest, EmptyBlocksAndEmptyHeaderLinesAreLeftOut)
{
    // Emptying the three lists of the full table receipt leaves only the totals and the fixed
    // header and footer lines.
    Recibo r = recibo(TipoConta::Mesa);
    r.itens.clear();
    r.pagamentos.clear();
    r.adiantamentos.clear();
    const QByteArray t = Texto(r);
    EXPECT_FALSE(t.contains("PRODUTO"));
    EXPECT_FALSE(t.contains("\x1b\x0f PAGAMENTOS "));
    EXPECT_FALSE(t.contains("\x1b\x0f ADIANTAMENTOS "));
    // The consumption total is printed even with no lines.
    EXPECT_TRUE(t.contains(" CONSUMO "));
    EXPECT_EQ(t.count("\x1b" "a1\x1b\x0f"), 4);  // two header lines, the time, one footer line
}

// ZerosValor pads cents to seven characters with the comma; 1234567 already needs eight and is not
// cut. ZerosQuantidade takes thousandths and keeps two decimals, so 1235 (1,235) becomes 001,24.
TEST(ReciboRestauranteTextoTest, NumbersAreZeroFilledWithTheComma)
{
    EXPECT_EQ(ZerosValor(c(1250)).toStdString(), "0012,50");
    EXPECT_EQ(ZerosValor(c(1234567)).toStdString(), "12345,67");
    EXPECT_EQ(ZerosQuantidade(2500).toStdString(), "002,50");
    EXPECT_EQ(ZerosQuantidade(1235).toStdString(), "001,24");
    EXPECT_EQ(ZerosQuantidade(350).toStdString(), "000,35");
}

// Fixture with a table named 5 whose occupation 4 is open, one consumption line of 2,5 at 4,00
// making 10,00, one 10,00 cash payment, a self-service account 3, and no restaurant printer set.
// The ini file lives in a temporary folder that the printer test rewrites.
class ReciboRestauranteTest : public ProgramaTeste<DadosTeste> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        previas = &ReportPreview::Recorder::install();
        TestDatabase::exec("update config set topo1 = 'RESTAURANTE', topo2 = '', topo3 = '', rodape1 = 'VOLTE SEMPRE',"
                           " rodape2 = '', rodape3 = '', impressoraRestaurante = ''");
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '5', 'D')");
        TestDatabase::exec("insert into regmesa (IdRegMesa, IdMesa, Status, DataHora) values (4, 1, 'A', now())");
        TestDatabase::exec("insert into selfservice (IdSelfService, Status, DataHora) values (3, 'A', now())");
        TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal)"
                           " values (4, 'Suco', 2.5, 4.00, 10.00)");
        const int dinheiro = TestDatabase::scalar("select idformapag from formapagamento where descricao = 'DINHEIRO'").toInt();
        // Adiciona returns an error value that is invalid when the payment was recorded.
        ASSERT_FALSE(OperacoesConta::Adiciona(mesa, OperacoesConta::Tipo::Pagamento, dinheiro, 0, c(1000)).isValid());
    }
    void TearDown() override
    {
        // Puts back the real preview window so the recorder installed in SetUp does not outlive
        // the test.
        ReportPreview::setHandler(ReportPreview::previewWindow());
        ProgramaTeste::TearDown();
    }
    // The account every fixture test reads: kind table, occupation 4, label 5.
    const OperacoesConta::Conta mesa{TipoConta::Mesa, 4, QStringLiteral("5")};
    QTemporaryDir pasta;
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(ReciboRestauranteTest, WithoutATextPrinterATableGetsTheReportAndASelfServiceNothing)
{
    // The totals passed in carry the 10,00 consumption and the 10,00 payment, so the report shows
    // the account as settled.
    const auto r = Le(mesa, CalculoConta::Totaliza({TipoConta::Mesa, c(1000), {}, {}, {}, c(1000), {}}));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->itens.size(), 1);
    // The stored quantity 2.5 comes back as 2500 thousandths.
    EXPECT_EQ(r->itens[0].quantidadeMilesimos, 2500);
    ASSERT_EQ(r->pagamentos.size(), 1);
    EXPECT_EQ(r->pagamentos[0].forma.toStdString(), "DINHEIRO");
    EXPECT_TRUE(GeraReciboMesa(*r));
    ASSERT_EQ(previas->previews().size(), 1u);
    const QString texto = previas->previews()[0].pages[0].textList().join(u'|');
    for (const char *esperado : {"RESTAURANTE", "Mesa:", "5", "Suco", "LIQUIDADO", "R$ 10,00", "VOLTE SEMPRE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << " in " << texto.toStdString();

    // The self-service receipt succeeds without producing a preview, so the count stays at one.
    const auto ss = Le({TipoConta::SelfService, 3, {}}, {});
    ASSERT_TRUE(ss);
    EXPECT_TRUE(GeraReciboSelfService(*ss));
    EXPECT_EQ(previas->previews().size(), 1u);
}

TEST_F(ReciboRestauranteTest, APrinterThatRefusesTheBytesCanBeAskedAgain)
{
    // A folder cannot be opened as the printer's file.
    TestDatabase::exec("update config set impressoraRestaurante = 'RESTAURANTE'");
    // The printer entry points at the temporary folder itself, which cannot be opened as a file,
    // so Gera fails with exactly one message box.
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("RESTAURANTE"), pasta.path());
    auto r = Le(mesa, {});
    ASSERT_TRUE(r);
    EXPECT_FALSE(Gera(*r));
    EXPECT_EQ(caixas().boxes().size(), 1u);

    // Pointing the same entry at a file in the folder lets Gera write there, and the file holds
    // exactly the raw text.
    const QString arquivo = pasta.filePath(QStringLiteral("restaurante.prn"));
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("RESTAURANTE"), arquivo);
    r = Le(mesa, {});
    EXPECT_TRUE(Gera(*r));
    EXPECT_EQ(leArquivo(arquivo), Texto(*r));
}

TEST_F(ReciboRestauranteTest, CashReportShowsTheLoginsRowsInTimeOrderWithoutTheCardFeeLine)
{
    // The rows go in out of time order and one belongs to another login, so the report must both
    // filter by login and sort by time.
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) values"
                       " ('2024-05-10 20:00:00', 12, 'Restaurante - Pagamento 5', 'E', 32, '+', 'ADMIN'),"
                       " ('2024-05-10 18:00:00', 20, 'Restaurante - Abertura do caixa', 'A', 20, '+', 'ADMIN'),"
                       " ('2024-05-10 19:00:00', 99, 'outro operador', 'E', 99, '+', 'OUTRO')");
    TfmRelCaixaq relatorio(QStringLiteral("ADMIN"), QStringLiteral("R$ 32,00"));
    relatorio.QuickRep1.preview();
    ASSERT_EQ(previas->previews().size(), 1u);
    const QStringList linhas = previas->previews()[0].pages[0].lines();
    const QString texto = linhas.join(u'\n');
    EXPECT_TRUE(texto.contains("Operador: ADMIN"));
    EXPECT_FALSE(texto.contains("outro operador"));
    EXPECT_FALSE(texto.contains("tarifa"));
    EXPECT_LT(texto.indexOf("Abertura do caixa"), texto.indexOf("Pagamento 5"));
    EXPECT_TRUE(texto.contains("R$ 32,00"));
}

} // namespace
