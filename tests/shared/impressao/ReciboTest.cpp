/*
 * Tests how hospitality receipts print. Three layouts (A4, a 136 by 235 mm pre-printed form, and
 * one with dates) are each bound to a query, paginated, and then checked page by page as text
 * lines. Further tests cover logo drawing and the amount due rebuilt from a stay's rows. The
 * fixture first writes the header and footer config, then reloads it. It then seeds one guest, one
 * room and one stay with receipt number 77, and pins the clock. Most tests open a layout's query
 * through abre before reading pages().
 */
#include "Clock.h"
#include "inicio/ModuloDados.h"
#include "ProgramaTeste.h"
#include "impressao/ReciboHospedagem.h"
#include "impressao/TfmRelRec.h"
#include "impressao/TfmRelRec2.h"
#include "impressao/TfmRelRec3.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Returns the given text unchanged and ignores the int, so any text passed through this hook
// reaches the page as given.
class DadosTeste : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// The receipt reprint's kind of statement: one row per consumption line, the stay repeated.
const QString comLinhas = QStringLiteral(
    "select h.entrada, h.saida, h.recibonumero, h.diarias, h.vldiaria, q.nome as quarto, s.nome, s.endereco,\n"
    " s.empresa, s.cnpj, s.ie, s.documento, c.descricao, c.quantidade, c.unitario, c.total, c.data\n"
    " from hospedagem h inner join consumo c on c.cnthospedagem = h.cnthospedagem\n"
    " inner join quarto q on q.idquarto = h.idquarto inner join hospede s on s.idhospede = h.idhospede\n"
    " where h.recibonumero = :precibonumero order by c.idconsumo");
// Same stay columns as comLinhas but without the consumo join. A stay with no consumption rows
// still yields its one row here, while the inner join above would yield none.
const QString semLinhas = QStringLiteral(
    "select h.entrada, h.saida, h.recibonumero, h.diarias, h.vldiaria, q.nome as quarto, s.nome, s.endereco,\n"
    " s.empresa, s.cnpj, s.ie, s.documento\n"
    " from hospedagem h inner join quarto q on q.idquarto = h.idquarto\n"
    " inner join hospede s on s.idhospede = h.idhospede where h.recibonumero = :precibonumero");

// Fixture shared by every test. Its SetUp order matters: config is written before it is read, and
// the guest and room exist before the stay that refers to them.
class ReciboTest : public ProgramaTeste<DadosTeste> {
protected:
    void SetUp() override
    {
        ProgramaTeste<DadosTeste>::SetUp();
        // Pinned to 15/03/2024 11:30, which is why every receipt's emission date reads 15/03/2024.
        Clock::setSource([] { return QDateTime(QDate(2024, 3, 15), QTime(11, 30)); });
        // topo3 is left empty; the three rodape lines are what the tests expect at the bottom of
        // the pages.
        TestDatabase::exec("update config set topo1 = 'HOTEL VESQUIM', topo2 = 'RUA DAS FLORES, 10', topo3 = '',"
                           " rodape1 = 'OBRIGADO PELA PREFERÊNCIA', rodape2 = 'VOLTE SEMPRE', rodape3 = 'FONE 3333-3333'");
        // Must follow the update, or the data module would still hold the config it read before
        // the new header and footer were written.
        dados->leConfiguracao();
        TestDatabase::exec("insert into hospede (idhospede, nome, endereco, empresa, cnpj, ie, documento, vip)"
                           " values (1, 'MARIA DA SILVA', 'AV. BRASIL, 1000', 'ACME LTDA', '12.345.678/0001-90',"
                           " '123.456', 'RG 1234567', 'N')");
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'A')");
        // Stay from 12/03 14:00 to 15/03 11:00 with 3 diárias at 150.00, which makes 450.00 of
        // lodging. Receipt number 77 is the value abre binds to :precibonumero.
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, status,"
                           " recibonumero, desconto, observacao, diarias, vldiaria)"
                           " values (1, 1, 1, '2024-03-12 14:00:00', '2024-03-15 11:00:00', 'I', 77, 0, '', 3, 150.00)");
    }
    void TearDown() override
    {
        // Clears the pinned source so tests run later see the real time again.
        Clock::setSource({});
        ProgramaTeste<DadosTeste>::TearDown();
    }

    // Inserts quantas consumption rows named with a zero-padded two-digit number (i = 5 gives
    // "ITEM 05"). Each is 2 × 3.50 = 7.00 and dated 13/03/2024.
    static void lancaLinhas(int quantas)
    {
        for (int i = 1; i <= quantas; ++i)
            TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade,"
                               " unitario, total, data) values (1, 1, 1, 'ESTOQUE', :d, 2, 3.50, 7.00, '2024-03-13 20:15:00')",
                               {{"d", QStringLiteral("ITEM %1").arg(i, 2, 10, QChar(u'0'))}});
    }

    static void abre(LayoutRecibo &layout, const QString &sql)
    {
        layout.qyRecibo->setSql(sql);
        // Binds the stay's receipt number so either statement returns its rows.
        layout.qyRecibo->setParam(QStringLiteral("precibonumero"), 77);
        ASSERT_TRUE(layout.qyRecibo->open());
    }

    // The consumption lines in the order the pages print them, and how many each page holds.
    static QStringList linhasImpressas(const QVector<ReportPage> &paginas, std::vector<int> *porPagina = nullptr)
    {
        QStringList linhas;
        for (const ReportPage &pagina : paginas) {
            int nestaPagina = 0;
            // Only lines containing "ITEM " count as consumption lines, so title, totals and
            // footer lines are skipped.
            for (const QString &linha : pagina.lines())
                if (linha.contains(QLatin1String("ITEM "))) {
                    linhas << linha;
                    ++nestaPagina;
                }
            // A count is pushed even when it is zero, so a page holding only the summary shows up
            // as a 0 entry.
            if (porPagina)
                porPagina->push_back(nestaPagina);
        }
        return linhas;
    }
};

TEST_F(ReciboTest, A4ReceiptRunsItsLinesOverPagesWithTheTitleFirstAndTheAmountsLast)
{
    // 60 lines of 7.00 make the 420.00 of consumption; added to 450.00 of diárias this gives the
    // 870.00 set below.
    lancaLinhas(60);
    TfmRelRec recibo;
    abre(recibo, comLinhas);
    recibo.QRLabelDiaria->setText(QStringLiteral("3"));
    recibo.QRLabelValor->setText(QStringLiteral("R$ 150,00"));
    recibo.qrTotalConsumo->setText(QStringLiteral("R$ 420,00"));
    recibo.qrTotalDiarias->setText(QStringLiteral("R$ 450,00"));
    recibo.lbSubTotal->setText(QStringLiteral("R$ 870,00"));
    recibo.qrTotal->setText(QStringLiteral("R$ 870,00"));
    recibo.lbObs->setText(QStringLiteral("OBS.: cliente antigo"));

    // Each pages() call lays the report out afresh from the open query and the labels' current
    // text.
    const QVector<ReportPage> paginas = recibo.QuickRep1.pages();
    ASSERT_EQ(paginas.size(), 2);
    std::vector<int> porPagina;
    const QStringList linhas = linhasImpressas(paginas, &porPagina);
    ASSERT_EQ(linhas.size(), 60) << "every line once";
    EXPECT_EQ(porPagina, (std::vector<int>{33, 27})) << "33 lines of 5.6 mm fit under the 91 mm title on A4";
    EXPECT_EQ(linhas.first(), "ITEM 01 | 2 | R$ 3,50 | R$ 7,00");
    EXPECT_EQ(linhas.last(), "ITEM 60 | 2 | R$ 3,50 | R$ 7,00");

    const ReportPage &primeira = paginas[0];
    EXPECT_EQ(primeira.sizeMm.toSize(), QSize(210, 297));
    EXPECT_TRUE(primeira.contains("HOTEL VESQUIM"));
    EXPECT_TRUE(primeira.contains("RUA DAS FLORES, 10"));
    EXPECT_EQ(primeira.lineWith("MARIA DA SILVA"), "Cliente   : | MARIA DA SILVA");
    EXPECT_EQ(primeira.lineWith("12.345.678/0001-90"), "CNPJ     : | 12.345.678/0001-90 | Insc. Est.: | 123.456");
    EXPECT_EQ(primeira.lineWith("12/03/2024 14:00:00"), "Chegada: | 12/03/2024 14:00:00 | Saída | 15/03/2024 11:00:00");
    EXPECT_EQ(primeira.lineWith("101"), "Número  : | 101 | Data da emissão: | 15/03/2024");
    EXPECT_EQ(primeira.lineWith("3"), "Diárias   : | 3 | Vl Diária: | R$ 150,00");
    EXPECT_EQ(primeira.lineWith("77"), "Recibo nº | 77");
    // The first page ends with item 33, so the amounts band has not printed yet.
    EXPECT_FALSE(primeira.contains("R$ 870,00")) << "the amounts print once, after the last line";

    const ReportPage &ultima = paginas[1];
    EXPECT_FALSE(ultima.contains("MARIA DA SILVA")) << "the title prints on the first page only";
    EXPECT_EQ(ultima.lineWith("R$ 420,00"), "CONSUMO TOTAL.........: | R$ 420,00");
    EXPECT_EQ(ultima.lineWith("OBS.: cliente antigo"), "OBS.: cliente antigo");
    EXPECT_EQ(ultima.lineWith("TOTAL.........................:"), "TOTAL.........................: | R$ 870,00");
    EXPECT_EQ(ultima.lineWith("COMISSÃO.................:").toStdString(), "COMISSÃO.................: | R$ 0,00")
        << "labels the caller leaves keep the layout's text";
    // The last three lines of the final page are the three rodape strings from the config.
    const QStringList rodape = ultima.lines().mid(ultima.lines().size() - 3);
    EXPECT_EQ(rodape, (QStringList{"OBRIGADO PELA PREFERÊNCIA", "VOLTE SEMPRE", "FONE 3333-3333"}));
}

TEST_F(ReciboTest, PrePrintedReceiptIsA136By235PageWithTheFooterOnEveryPage)
{
    lancaLinhas(60);
    TfmRelRec2 recibo;
    abre(recibo, comLinhas);
    recibo.qrTotal->setText(QStringLiteral("R$ 870,00"));
    recibo.qrSubTotal->setText(QStringLiteral("R$ 870,00"));
    // Overrides the layout's default commission caption; page 3 must show this text.
    recibo.lbComissao->setText(QStringLiteral("COMISSÃO (10%)..............:"));

    const QVector<ReportPage> paginas = recibo.QuickRep1.pages();
    std::vector<int> porPagina;
    EXPECT_EQ(linhasImpressas(paginas, &porPagina).first(), "13/03/2024 | 2 | ITEM 01 | R$ 3,50 | R$ 7,00");
    EXPECT_EQ(porPagina, (std::vector<int>{33, 27, 0})) << "the 96 mm summary does not fit under 27 lines";
    for (const ReportPage &pagina : paginas) {
        EXPECT_NEAR(pagina.sizeMm.width(), 136, 0.01);
        EXPECT_NEAR(pagina.sizeMm.height(), 235, 0.01);
        // The footer band prints on every page here, not just after the last line, so each page's
        // last three texts are the rodape strings.
        EXPECT_EQ(pagina.textList().mid(pagina.texts.size() - 3),
                  (QStringList{"OBRIGADO PELA PREFERÊNCIA", "VOLTE SEMPRE", "FONE 3333-3333"}));
    }
    const ReportPage &primeira = paginas[0];
    EXPECT_EQ(primeira.lineWith("MARIA DA SILVA"), "MARIA DA SILVA | 12/03/2024 14:00:00");
    EXPECT_EQ(primeira.lineWith("RG 1234567"), "RG 1234567 | 101");
    EXPECT_EQ(primeira.lineWith("77"), "77 | 15/03/2024");
    // The pre-printed form puts only values on the page; captions such as "Cliente   :" are never
    // drawn.
    EXPECT_FALSE(primeira.contains("Cliente   :")) << "the form is pre-printed: values only";
    EXPECT_EQ(paginas[2].lineWith("R$ 870,00"), "SUBTOTAL....: | R$ 870,00");
    EXPECT_TRUE(paginas[2].contains("COMISSÃO (10%)..............:"));
}

TEST_F(ReciboTest, ReceiptWithDatesPrintsEachLinesDateAndTheStaysRate)
{
    lancaLinhas(2);
    TfmRelRec3 recibo;
    abre(recibo, comLinhas);
    const QVector<ReportPage> paginas = recibo.QuickRep1.pages();
    ASSERT_EQ(paginas.size(), 1);
    // This layout prefixes each line with its consumption date, taken from the c.data column.
    EXPECT_EQ(linhasImpressas(paginas), (QStringList{"13/03/2024 | ITEM 01 | 2 | R$ 3,50 | R$ 7,00",
                                                    "13/03/2024 | ITEM 02 | 2 | R$ 3,50 | R$ 7,00"}));
    EXPECT_EQ(paginas[0].lineWith("R$ 150,00"), "Diárias   : | 3 | Vl Diária: | R$ 150,00");
    // The service-fee caption comes from the layout itself, since this test sets no label.
    EXPECT_TRUE(paginas[0].contains("TAXA DE SERVIÇO.........:"));
}

TEST_F(ReciboTest, StayWithoutLinesStillPrintsTitleAndAmounts)
{
    TfmRelRec recibo;
    // With semLinhas the query yields one row and no item columns, yet the title and amounts still
    // print on a single page.
    abre(recibo, semLinhas);
    recibo.qrTotal->setText(QStringLiteral("R$ 450,00"));
    const QVector<ReportPage> paginas = recibo.QuickRep1.pages();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("MARIA DA SILVA"));
    EXPECT_EQ(paginas[0].lineWith("R$ 450,00"), "TOTAL.........................: | R$ 450,00");
    EXPECT_TRUE(linhasImpressas(paginas).isEmpty());
}

TEST_F(ReciboTest, LogoIsDrawnWhenItsFileLoads)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("logo.png"));
    // A 400×100 solid image saved to a temporary directory that is removed when pasta goes out of
    // scope.
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(arquivo));

    TfmRelRec3 recibo;
    abre(recibo, semLinhas);
    // Before any logo loads, the page has no image.
    EXPECT_EQ(recibo.QuickRep1.pages()[0].images, 0);
    // Loading a missing file reports false.
    EXPECT_FALSE(recibo.qrLogo->loadFromFile(pasta.filePath(QStringLiteral("nao-existe.png"))));
    EXPECT_TRUE(recibo.qrLogo->loadFromFile(arquivo));
    EXPECT_EQ(recibo.QuickRep1.pages()[0].images, 1);
}

// A stay closed before its amount due was kept owes what its reprint rebuilds from its rows:
// lodging and a transfer with their surcharge, postings, the general surcharge, less the
// discount; the advances are received.
TEST_F(ReciboTest, AStayClosedBeforeItsAmountDueWasKeptOwesWhatItsReprintRebuilds)
{
    // Lodging surcharge 7.5 %, general surcharge 5 %, a 1-day transfer of 80, a 12.34 discount and
    // 500 paid on the stay itself.
    TestDatabase::exec("update hospedagem set taxahospedagem = 7.5, taxageral = 5, vltransferencia = 80, diastransferencia = 1,"
                       " vldesconto = 12.34, vlpago = 500 where cnthospedagem = 1");
    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total)"
                       " values (1, 1, 1, 'RESTAURANTE', 'JANTAR', 1, 33.33, 33.33), (1, 1, 1, 'ESTOQUE', 'AGUA', 1, 7, 7)");
    // A 100.00 advance, so 600.00 is received in all (500 paid plus this advance).
    TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values (now(), 100, 1)");
    const auto config = ReciboHospedagem::configRecibo();
    ASSERT_TRUE(config);
    const auto recibo = ReciboHospedagem::leGravado(dados->database(), 1, *config);
    ASSERT_TRUE(recibo);
    // The total plus the advance gives the whole amount the reprint says the stay owed.
    const Money devidoReimpressao = recibo->figuras.totalGeral + recibo->figuras.adiantamento;
    // The sum is 610.08; with 5 % added it is about 640.58, and less 12.34 it comes to 628.24.
    EXPECT_EQ(devidoReimpressao, Money::fromCents(62824));  // 450 + 33,75 + 80 + 6 + 40,33, then 5 %, less 12,34
    // valordevido must equal the rebuilt amount. The balance is 628.24 − 600.00 = 28.24, and since
    // something is still owed, quitada is N.
    EXPECT_EQ(TestDatabase::scalar("select concat(valordevido, ' ', valorrecebido, ' ', saldo, ' ', quitada)"
                                   " from vw_quitacao_hospedagem where cnthospedagem = 1").toString(),
              devidoReimpressao.toDecimalText() + QStringLiteral(" 600.00 28.24 N"));
}

} // namespace
