/*
 * Checks how a stay's receipt is issued and reprinted (EmiteRecibo, ReemiteRecibo) in each report
 * layout. The fixture seeds a test database with one closed stay, its consumption and the hotel's
 * header and footer, fixes the clock, and maps the LPT1 printer to a file in a temporary folder.
 * It also installs a recorder that keeps previewed and printed reports. Each test picks a layout
 * through config.tiporel, queues Yes/No answers for the questions that layout asks, and then reads
 * back either the printer file's bytes (against golden files and line by line) or the recorded
 * report pages.
 */
#include "Clock.h"
#include "impressao/EmiteRecibo.h"
#include "impressao/ReciboHospedagem.h"
#include "ImpressoraTexto.h"
#include "IniFile.h"
#include "inicio/ModuloDados.h"
#include "ArquivoGolden.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "impressao/RotinasTexto.h"
#include "Windows1252.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Returns the given text unchanged and ignores its number, so the receipts depend only on the
// database rows and the figures passed in.
class DadosTeste : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// Turns a UTF-8 literal into the Windows-1252 bytes that the printer texts hold, so expectations
// on raw bytes can be written with their accents.
QByteArray b(const char *utf8) { return Windows1252::deTexto(QString::fromUtf8(utf8)); }

// Forwards to the global golden-file check with the folder named by the PASTA_GOLDEN macro.
void confereGolden(const QByteArray &bytes, const char *nome) { ::confereGolden(bytes, QStringLiteral(PASTA_GOLDEN), nome); }

// The lines of a Windows-1252 printer text as UTF-8, without their CR LF.
std::vector<std::string> linhas(const QByteArray &texto)
{
    // Splitting on '\n' leaves one empty element after a final newline: "A\r\nB\r\n" gives {"A",
    // "B", ""}. The tests index these lines from 0.
    std::vector<std::string> l;
    for (const QByteArray &linha : texto.split('\n'))
        l.push_back(Windows1252::paraTexto(linha.endsWith('\r') ? linha.chopped(1) : linha).toStdString());
    return l;
}

// Gives every test a fresh temporary folder, INI file, clock and preview recorder, so output files
// and recorded reports never carry over between tests.
class EmiteReciboTest : public ProgramaTeste<DadosTeste> {
protected:
    void SetUp() override
    {
        ProgramaTeste<DadosTeste>::SetUp();
        // Every emission sees 16/03/2024 11:45, which keeps the printed emission date equal to the
        // golden files.
        Clock::setSource([] { return QDateTime(QDate(2024, 3, 16), QTime(11, 45)); });
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        // The receipt printer named LPT1 resolves to lpt1.prn in the temporary folder, so what is
        // printed can be read back. Later tests rewrite this key to make the printer fail or to
        // add HOTEL.
        dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("LPT1"), lpt1());
        // From here on, previewed and printed reports land in previews() and printed() and are not
        // shown.
        previas = &ReportPreview::Recorder::install();
        // Layout '2' is the default, and it prints the 40-column text to LPT1. The empty third
        // header and footer lines test that blank lines are left out. ImpressoraHotel stays empty
        // until naImpressoraHotel sets it.
        TestDatabase::exec(
            "update config set tiporel = '2', porcentagem = 'S', valorporcentagem = '10', formatopadrao = 'Apartamento',"
            " topo1 = 'HOTEL POUSADA VESQUIM', topo2 = 'Rua São João, 10 - Praça da Sé', topo3 = '',"
            " rodape1 = 'OBRIGADO PELA PREFERÊNCIA', rodape2 = 'VOLTE SEMPRE', rodape3 = '', ImpressoraHotel = '',"
            " logotipo = ''");
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        // AGUA is shown on receipts and CERVEJA is not. Layout 1 lists only shown products.
        TestDatabase::exec("insert into estoque (idestoque, descricao, idgrupoestoque, exibir) values"
                           " (1, 'AGUA', 1, 'S'), (2, 'CERVEJA', 1, 'N')");
        // The guest's name is longer than 40 characters, which is what the 40-column cut is tested
        // on.
        TestDatabase::exec("insert into hospede (idhospede, nome, endereco, empresa, cnpj, ie, documento, vip) values"
                           " (1, 'JOSÉ DA CONCEIÇÃO ANDRADE DE ALBUQUERQUE MARANHÃO', 'Av. Brasil, 1000 - Jardim Paulistano',"
                           " 'ACME COMÉRCIO LTDA', '12.345.678/0001-90', '123.456.789', 'RG 1234567', 'N')");
        // Room 2 is the one used by the open stay that a later test adds.
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'A'), (2, '202', 'O')");
        // Three days at 150,00 after one at 120,00 in the previous room; 10 % lodging surcharge;
        // 20,00 of discounts; closed.
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, status, recibonumero,"
                           " desconto, observacao, diarias, vldiaria, vltransferencia, diastransferencia, taxahospedagem,"
                           " taxageral, vldesconto, obsdesconto, total) values (1, 1, 1, '2024-03-12 14:00:00',"
                           " '2024-03-16 11:30:00', 'I', 123, 0, '', 3, 150.00, 120.00, 1, 10, 0, 20.00,"
                           " 'Cliente antigo - cortesia', 450.00)");
        // Amounts are kept as text so that the database gets exact decimals such as 2.5. An
        // idestoque of 0 means the row has no product.
        struct Linha {
            const char *tipo, *descricao, *quantidade, *unitario, *total, *data;
            int idestoque;
        };
        // The rows add up to 126,80 (7,00 + 20,00 + 45,00 + 20,00 + 30,00 + 4,80). The two
        // restaurant rows (50,00) add 10 % each of surcharge and commission (5,00 + 5,00), which
        // gives the 136,80 of consumption in figuras().
        const Linha consumo[] = {
            {"ESTOQUE", "ÁGUA MINERAL SEM GÁS 500ML", "2", "3.50", "7.00", "2024-03-13 20:15:00", 1},
            {"ESTOQUE", "CERVEJA LONG NECK", "2.5", "8.00", "20.00", "2024-03-12 22:00:00", 2},
            {"GERAL", "LAVANDERIA - CAMISA E CALÇA SOCIAL PASSADA A FERRO", "1", "45.00", "45.00", "2024-03-14 09:00:00", 0},
            {"RESTAURANTE", "Restaurante mesa 4", "1", "20.00", "20.00", "2024-03-13 13:00:00", 0},
            {"RESTAURANTE", "Restaurante mesa 7", "1", "30.00", "30.00", "2024-03-15 13:00:00", 0},
            {"TELEFONIA", "Lig. 11 5555-1234", "1", "4.80", "4.80", "2024-03-14 18:30:00", 0},
        };
        // A zero idestoque is bound as a null QVariant, so rows without a product have no estoque
        // link.
        for (const Linha &l : consumo)
            TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade,"
                               " unitario, total, data, idestoque) values (1, 1, 1, :t, :d, :q, :u, :v, :dt, :e)",
                               {{"t", l.tipo}, {"d", QString::fromUtf8(l.descricao)}, {"q", l.quantidade},
                                {"u", l.unitario}, {"v", l.total}, {"dt", l.data},
                                {"e", l.idestoque ? QVariant(l.idestoque) : QVariant()}});
    }
    void TearDown() override
    {
        // Puts the normal preview window back as the handler, so the recorder installed in SetUp
        // does not outlive this test.
        ReportPreview::setHandler(ReportPreview::previewWindow());
        // An empty source returns the clock to real time.
        Clock::setSource({});
        ProgramaTeste<DadosTeste>::TearDown();
    }

    QString lpt1() const { return pasta.filePath(QStringLiteral("lpt1.prn")); }
    // Layout "0" on the hotel's text printer, ordered by date: the control text it takes.
    QByteArray naImpressoraHotel(const FigurasCheckout &f)
    {
        // Maps the HOTEL printer to its own file and points the config at it. The two Yes answers
        // are for the confirmation and for ordering by date; this path asks no preview question.
        const QString hotel = pasta.filePath(QStringLiteral("hotel.prn"));
        dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("HOTEL"), hotel);
        TestDatabase::exec("update config set tiporel = '0', ImpressoraHotel = 'HOTEL'");
        caixas().answerNextYes();
        caixas().answerNextYes();
        EmiteRecibo(1, f);
        return leArquivo(hotel);
    }
    // Only the layout changes. The other config columns keep the values set in SetUp.
    static void tipoRel(const char *tipo) { TestDatabase::exec("update config set tiporel = :t", {{"t", tipo}}); }

    // What the closing stored beside the restaurant rates (10 % each), and an advance of 100,00:
    // what the back office's reprint reads.
    static void fechamentoGravado(const char *colunas)
    {
        // The caller's column assignments are pasted into the same update, so they must be valid
        // SQL, for example "vldesconto = 50, totalgeral = 613.80".
        TestDatabase::exec(QStringLiteral("update hospedagem set percrestaurante = 10, comissaogarcon = 10, %1"
                                          " where cnthospedagem = 1").arg(QString::fromLatin1(colunas)));
        TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, idhospede)"
                           " values ('2024-03-12 14:10:00', 100, 1, 1)");
    }
    // The report layouts at check-out and in the back office's reprint.
    struct Emissao {
        // The layout code written to config.tiporel.
        const char *tipo;
        // True runs ReemiteRecibo, which asks nothing. False runs EmiteRecibo with its questions
        // answered.
        bool reemissao;
        std::string nome() const { return std::string("layout ") + tipo + (reemissao ? " reprint" : " check-out"); }
    };
    // Covers the report layouts 0, 1 and 3 on both paths. Layout 2 is left out because it writes
    // to LPT1 and makes no report.
    static constexpr Emissao emissoes[] = {{"0", false}, {"1", false}, {"3", false}, {"0", true}, {"1", true}, {"3", true}};
    // The last page of the receipt in that layout, every question answered Yes (previewed).
    const ReportPage *ultimaPagina(const Emissao &e, const FigurasCheckout &f)
    {
        // Clearing first makes the count checked below belong to this call alone.
        previas->clear();
        tipoRel(e.tipo);
        if (e.reemissao) {
            ReemiteRecibo(1);
        } else {
            caixas().answerNextYes();
            // Layout 1 has no ordering question, so queuing an extra answer there would leave it
            // for the next call.
            if (QByteArray(e.tipo) != "1")
                caixas().answerNextYes();  // order by date
            caixas().answerNextYes();      // preview
            EmiteRecibo(1, f);
        }
        EXPECT_EQ(previas->previews().size(), 1u) << e.nome();
        // Returns null when the count is wrong, so callers must check the pointer before using it.
        return previas->previews().size() == 1 ? &previas->previews()[0].pages.back() : nullptr;
    }

    // The check-out window's figures for the stay above: consumption 136,80 (with 5,00 of
    // restaurant surcharge and 5,00 of waiter commission), lodging 570,00 + 57,00 surcharge,
    // 100,00 in advances.
    static FigurasCheckout figuras()
    {
        // Lodging is 570,00 (3 x 150,00 + 1 x 120,00) and its 10 % surcharge is 57,00. Credits are
        // 136,80 + 570,00 + 57,00 = 763,80, and the amount due is 763,80 - 20,00 of discount -
        // 100,00 of advance = 643,80.
        FigurasCheckout f;
        f.consumo = Money::fromCents(13680);
        f.adiantamento = Money::fromCents(10000);
        f.taxaReal = Money::fromCents(5700);
        f.totalCreditos = Money::fromCents(76380);
        f.totalGeral = Money::fromCents(64380);
        f.comissaoGarcon = Percentual::inteiro(10);
        f.percRestaurante = Percentual::inteiro(10);
        f.restaurante = Money::fromCents(500);
        f.comissao = Money::fromCents(500);
        return f;
    }

    // Holds HOTEL.INI, lpt1.prn and hotel.prn. It is deleted when the fixture is destroyed.
    QTemporaryDir pasta;
    // Owned by the ReportPreview library. The fixture only keeps a pointer to read it.
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(EmiteReciboTest, FortyColumnReceiptGoesToTheReceiptPrinterAsItsGoldenBytes)
{
    // Layout 2 asks only for confirmation, so one Yes prints the receipt.
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    const QByteArray texto = leArquivo(lpt1());
    confereGolden(texto, "recibo-40-colunas.bin");

    const std::vector<std::string> l = linhas(texto);
    EXPECT_EQ(l[1], "Rua São João, 10 - Praça da Sé") << "no accent conversion on the 40-column printer";
    EXPECT_EQ(l[4], "-----------RECIBO Nº 00000123-----------");
    EXPECT_EQ(l[5], "JOSÉ DA CONCEIÇÃO ANDRADE DE ALBUQUERQUE") << "the name cut to 40";
    EXPECT_EQ(l[6], "APARTAMENTO\x1b\x0e" "101\x1b\x14");
    EXPECT_EQ(l[8], "PERIODO: 12/03/24 14:00 a 16/03/24 11:30");
    // Both rows are stock rows, and the beer (12/03) comes before the water (13/03) by date, even
    // though it was inserted second.
    EXPECT_EQ(l[11], "CERVEJA LONG NECK           2   R$ 20,00") << "by kind, then date; 2,5 prints as 2";
    EXPECT_EQ(l[12], "ÁGUA MINERAL SEM GÁS        2    R$ 7,00") << "cut at 20";
    EXPECT_EQ(l[13], "LAVANDERIA - CAMISA         1   R$ 45,00");
    EXPECT_EQ(l[17], "----------------------------------------");
    EXPECT_EQ(l[18], "CONSUMO...................: R$ 136,80");
    EXPECT_EQ(l[19], "RESTAURANTE (10%).........: R$ 5,00") << "10 % of the restaurant rows";
    EXPECT_EQ(l[20], "COMISSAO (10%)............: R$ 5,00") << "waiter rate 10 % of 20,00 + 30,00";
    EXPECT_EQ(l[21], "DIARIAS...................: R$ 570,00") << "3 x 150,00 + 1 x 120,00 in the previous room";
    EXPECT_EQ(l[22], "DESCONTO..................: R$ 20,00") << "the discount alone";
    EXPECT_EQ(l[23], "ADIANTAMENTO..............: R$ 100,00");
    EXPECT_EQ(l[24], "TAXA DE SERVIÇO...........: R$ 57,00");
    // 763,80 of credits - 20,00 of discount - 100,00 of advance = 643,80.
    EXPECT_EQ(l[26], "     \x1b\x0eTOTAL: R$ 643,80\x1b\x14");
    EXPECT_TRUE(previas->previews().empty() && previas->printed().empty());
    EXPECT_EQ(caixas().texts(), QStringList{"Deseja realmente emitir recibo?"}) << "layout 2 asks nothing else";
}

TEST_F(EmiteReciboTest, LongConsumptionListPrintsEveryRowOnceInItsOrder)
{
    TestDatabase::exec("delete from consumo");
    for (int i = 70; i >= 1; --i)
        TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario,"
                           " total, data) values (1, 1, 1, 'ESTOQUE', :d, 1, 2.50, 2.50, :dt)",
                           {{"d", QStringLiteral("ITEM %1 DO FRIGOBAR DO QUARTO").arg(i, 2, 10, QChar(u'0'))},
                            {"dt", QDateTime(QDate(2024, 3, 12), QTime(15, 0)).addSecs(i * 600)}});
    caixas().answerNextYes();
    // No restaurant rows are left, so the restaurant and commission amounts are zeroed to match
    // what the checkout window would pass.
    FigurasCheckout semRestaurante = figuras();  // the window charged no restaurant rows
    semRestaurante.restaurante = Money();
    semRestaurante.comissao = Money();
    EmiteRecibo(1, semRestaurante);
    const QByteArray texto = leArquivo(lpt1());
    confereGolden(texto, "recibo-40-colunas-longo.bin");
    const std::vector<std::string> l = linhas(texto);
    EXPECT_EQ(l[11], "ITEM 01 DO FRIGOBAR         1    R$ 2,50");
    EXPECT_EQ(l[80], "ITEM 70 DO FRIGOBAR         1    R$ 2,50");
    EXPECT_EQ(l[81], "----------------------------------------");
    EXPECT_EQ(texto.count("ITEM "), 70);
}

TEST_F(EmiteReciboTest, HotelPrinterTakesTheControlTextInPlaceOfLayoutZero)
{
    const QString hotel = pasta.filePath(QStringLiteral("hotel.prn"));
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("HOTEL"), hotel);
    TestDatabase::exec("update config set tiporel = '0', ImpressoraHotel = 'HOTEL'");
    caixas().answerNextYes();
    // Both questions get Yes. The preview question never comes because the text goes to the
    // printer.
    caixas().answerNextYes();  // order by date
    EmiteRecibo(1, figuras());
    EXPECT_EQ(caixas().texts(), (QStringList{"Deseja realmente emitir recibo?", "Deseja Ordenar Por Data ??"}));
    EXPECT_EQ(caixas().boxes()[1].caption, "AVISO");
    EXPECT_TRUE(previas->previews().empty() && previas->printed().empty()) << "no report in its place";

    const QByteArray texto = leArquivo(hotel);
    confereGolden(texto, "recibo-impressora-hotel.bin");
    // The length 15 is given explicitly because the literal holds a zero byte, which would end a
    // QByteArray built from the C string alone.
    EXPECT_TRUE(texto.startsWith(QByteArray("\x1bt1\0\x12\x1b" "a0\x1b\x14\x1b" "F\x1b-0", 15)));
    EXPECT_TRUE(texto.contains("\x1b" "a1\x1b\x0f" "Rua S\xC4o Jo\xC4o, 10 - Pra\xC6" "a da S\xC8\x12\n\x1b" "a0"))
        << "header lines centred, condensed, accents in ABICOMP";
    EXPECT_FALSE(texto.contains("\x1b" "a1\x1b\x0f\x12")) << "the empty third header line is left out";
    // The address value is padded to 56 bytes after conversion, so the accents count as one byte
    // each.
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0f" "Endere\xC6o : " + b("Av. Brasil, 1000 - Jardim Paulistano").leftJustified(56, ' ') + "\x12"));
    // Builds the expected bytes of one field in the two-column block: the label followed by the
    // value padded to 22.
    auto campo = [](const QByteArray &legenda, const QByteArray &valor) {
        return "\x1b" "a0\x1b\x0f" + legenda + valor.leftJustified(22, ' ') + "\x12";
    };
    EXPECT_TRUE(texto.contains(campo("Insc. Est  :", "123.456.789"))) << "label cut to 12";
    // Days in the current room, then days in the previous room.
    EXPECT_TRUE(texto.contains(campo("Diarias  : ", "3 / 1"))) << "days in both rooms";
    EXPECT_TRUE(texto.contains(campo("Vl.Diarias :", "150,00 / 120,00")));
    EXPECT_TRUE(texto.contains(campo("Emiss\xC4o    :", "16/03/2024")));
    // Ordered by date, the beer of the first night comes first.
    EXPECT_LT(texto.indexOf("CERVEJA LONG NECK"), texto.indexOf(b("ÁGUA MINERAL")));
    EXPECT_TRUE(texto.contains(b("LAVANDERIA - CAMISA E CALÇA SOCIAL PASSADA ") + "\x12\x1b\x0f" "1   \x12"))
        << "descriptions cut at 43, values not converted";
    EXPECT_TRUE(texto.contains(QByteArray(37, ' ') + "\x1b" "ECOMISS\xA4O (10%)..: \x1b" "FR$ 5,00     \x12"));
    EXPECT_TRUE(texto.contains("DESCONTO........: \x1b" "FR$ 20,00    \x12")) << "discounts without the advances";
    // The text ends with 16 CR LF pairs of feed.
    EXPECT_TRUE(texto.endsWith(QByteArray("\r\n").repeated(16)));
}

TEST_F(EmiteReciboTest, LayoutZeroPreviewsTheStayWithTransferDiscountAndServiceCharge)
{
    tipoRel("0");
    caixas().answerNextYes();
    // No keeps the order by kind, then date.
    caixas().answerNextNo();   // by kind, then date
    caixas().answerNextYes();  // preview
    EmiteRecibo(1, figuras());
    EXPECT_EQ(caixas().texts(), (QStringList{"Deseja realmente emitir recibo?", "Deseja Ordenar Por Data ??", "Deseja visualizar?"}));
    ASSERT_EQ(previas->previews().size(), 1u);
    const ReportPage &pagina = previas->previews()[0].pages[0];
    EXPECT_TRUE(pagina.contains("------------------------------------ CONSUMO ------------------------------------"));
    EXPECT_EQ(pagina.lineWith("3 / 1").toStdString(), "Diárias   : | 3 / 1 | Vl Diária: | 150,00 / 120,00");
    // Keeping the lines that hold both "R$ " and " | R$" selects the item rows with their unit and
    // total columns.
    const QStringList linhasImpressas = pagina.lines().filter(QStringLiteral("R$ ")).filter(QStringLiteral(" | R$"));
    EXPECT_EQ(linhasImpressas.first().toStdString(), "CERVEJA LONG NECK | 2,5 | R$ 8,00 | R$ 20,00") << "by kind, then date";
    const ReportPage &ultima = previas->previews()[0].pages.back();
    EXPECT_EQ(ultima.lineWith("CONSUMO TOTAL.........:").toStdString(), "CONSUMO TOTAL.........: | R$ 136,80");
    EXPECT_EQ(ultima.lineWith("RESTAURANTE (10%).....:").toStdString(), "RESTAURANTE (10%).....: | R$ 5,00");
    EXPECT_EQ(ultima.lineWith("COMISSÃO (10%)...........:").toStdString(), "COMISSÃO (10%)...........: | R$ 5,00");
    EXPECT_EQ(ultima.lineWith("DIÁRIAS....................:").toStdString(), "DIÁRIAS....................: | R$ 570,00");
    EXPECT_EQ(ultima.lineWith("TAXA DE SERVIÇO........:").toStdString(), "TAXA DE SERVIÇO........: | R$ 57,00");
    EXPECT_EQ(ultima.lineWith("DESCONTO.................:").toStdString(), "DESCONTO.................: | R$ 20,00");
    EXPECT_TRUE(ultima.contains("OBS.: Cliente antigo - cortesia"));
    // The subtotal is the credits, 763,80, before the discount and the advance are taken off.
    EXPECT_EQ(ultima.lineWith("SUBTOTAL..................:").toStdString(), "SUBTOTAL..................: | R$ 763,80");
    EXPECT_EQ(ultima.lineWith("TOTAL.........................:").toStdString(), "TOTAL.........................: | R$ 643,80");
    // Issuing the receipt leaves the stay's status as it was.
    EXPECT_EQ(TestDatabase::scalar("select status from hospedagem where cnthospedagem = 1").toString(), "I");
}

TEST_F(EmiteReciboTest, LayoutOneListsOnlyShownProductsAndItsTotalIsTheAmountDue)
{
    tipoRel("1");
    caixas().answerNextYes();
    caixas().answerNextNo();  // print at once
    EmiteRecibo(1, figuras());
    EXPECT_EQ(caixas().texts(), (QStringList{"Deseja realmente emitir recibo?", "Deseja visualizar?"})) << "no ordering question";
    ASSERT_EQ(previas->printed().size(), 1u);
    EXPECT_TRUE(previas->previews().empty());
    const QVector<ReportPage> &paginas = previas->printed()[0].pages;
    QStringList tudo;
    for (const ReportPage &p : paginas)
        tudo += p.lines();
    // Only the water is shown, so it appears once. Its 2 x 3,50 = 7,00 is the consumption total
    // further down.
    EXPECT_EQ(tudo.filter(QStringLiteral("ÁGUA MINERAL")).size(), 1);
    EXPECT_TRUE(tudo.filter(QStringLiteral("CERVEJA")).isEmpty()) << "a product not shown on receipts";
    EXPECT_TRUE(tudo.filter(QStringLiteral("LAVANDERIA")).isEmpty()) << "rows without a product are left out";
    const ReportPage &ultima = paginas.back();
    EXPECT_EQ(ultima.lineWith("CONSUMO TOTAL......:").toStdString(), "CONSUMO TOTAL......: | R$ 7,00") << "the shown products' sum";
    EXPECT_EQ(ultima.lineWith("TAXA DE SERVIÇO.....:").toStdString(), "TAXA DE SERVIÇO.....: | R$ 57,00");
    // The subtotal and total still come from the figures passed in, not from the shortened list.
    EXPECT_EQ(ultima.lineWith("SUBTOTAL....:").toStdString(), "SUBTOTAL....: | R$ 763,80");
    EXPECT_EQ(ultima.lineWith("TOTAL.............:").toStdString(), "TOTAL.............: | R$ 643,80") << "the amount due, as charged";

    // With nothing to show, the stay still heads the receipt.
    TestDatabase::exec("update estoque set exibir = 'N'");
    // The confirmation and the preview. Layout 1 asks nothing about ordering.
    caixas().answerNextYes();
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    ASSERT_EQ(previas->previews().size(), 1u);
    const ReportPage &pagina = previas->previews()[0].pages[0];
    EXPECT_FALSE(pagina.lineWith("JOSÉ DA CONCEIÇÃO ANDRADE DE ALBUQUERQUE MARANHÃO").isEmpty());
    EXPECT_EQ(previas->previews()[0].pages.back().lineWith("CONSUMO TOTAL......:").toStdString(),
              "CONSUMO TOTAL......: | R$ 0,00");
}

TEST_F(EmiteReciboTest, LayoutThreeShowsTheServiceRate)
{
    tipoRel("3");
    caixas().answerNextYes();
    caixas().answerNextYes();  // by date
    caixas().answerNextYes();  // preview
    EmiteRecibo(1, figuras());
    ASSERT_EQ(previas->previews().size(), 1u);
    const QVector<ReportPage> &paginas = previas->previews()[0].pages;
    const QStringList linhasPrimeira = paginas[0].lines();
    // Matches the consumption rows, which start with a March 2024 date and a column separator. All
    // six seeded rows must be there.
    const QStringList consumo = linhasPrimeira.filter(QRegularExpression(QStringLiteral("^\\d\\d/03/2024 \\|")));
    ASSERT_EQ(consumo.size(), 6);
    EXPECT_TRUE(consumo.first().startsWith(QStringLiteral("12/03/2024 | CERVEJA LONG NECK"))) << consumo.first().toStdString();
    // Unlike layout 0, this shows the stay's own days and rate without the previous room's.
    EXPECT_EQ(paginas[0].lineWith("R$ 150,00").toStdString(), "Diárias   : | 3 | Vl Diária: | R$ 150,00") << "the stay's own rate";
    EXPECT_EQ(paginas.back().lineWith("TAXA DE SERVIÇO (10%).:").toStdString(), "TAXA DE SERVIÇO (10%).: | R$ 57,00");
}

// Where a text of the page lands as it is drawn (wrapped, or grown past its box), in millimetres,
// measured at a printer's resolution.
QRectF extensaoDesenhada(const ReportPageText &t)
{
    // 1200 dots per inch is about 47.24 dots per millimetre. A 1x1 image set to that density
    // (about 47244 dots per metre) gives QFontMetricsF a printer resolution to measure at.
    constexpr double pontosPorMm = 1200 / 25.4;
    QImage medida(1, 1, QImage::Format_Mono);
    medida.setDotsPerMeterX(qRound(pontosPorMm * 1000));
    medida.setDotsPerMeterY(qRound(pontosPorMm * 1000));
    // The box is converted to dots, measured with the text's own font and flags (so wrapping is
    // applied), and the result is converted back to millimetres.
    const QRectF caixa(t.rectMm.topLeft() * pontosPorMm, t.rectMm.size() * pontosPorMm);
    const QRectF r = QFontMetricsF(t.font, &medida).boundingRect(caixa, t.flags, t.text);
    return {r.topLeft() / pontosPorMm, r.size() / pontosPorMm};
}

const ReportPageText *textoQueComeca(const ReportPage &pagina, const QString &inicio)
{
    // Returns the first text item on the page that starts with inicio, or null if none does.
    for (const ReportPageText &t : pagina.texts)
        if (t.text.startsWith(inicio))
            return &t;
    return nullptr;
}

// A discount noted at length (its 60 characters), on a stay closed before the restaurant rates
// were kept: the A4 layouts print the whole observation on the page, above the subtotal, at
// check-out and in the reprint (which adds why it leaves the rates out).
TEST_F(EmiteReciboTest, ALongObservationPrintsWholeOnTheA4Layouts)
{
    const QString obs = QStringLiteral("DESCONTO CONCEDIDO PELA GERÊNCIA: CLIENTE DE LONGA DATA, VIP");
    TestDatabase::exec("update hospedagem set obsdesconto = :o where cnthospedagem = 1", {{"o", obs}});
    // Only the A4 layouts 0 and 3 are checked, both at check-out and in the reprint.
    for (const Emissao &e : {Emissao{"0", false}, Emissao{"3", false}, Emissao{"0", true}, Emissao{"3", true}}) {
        SCOPED_TRACE(e.nome());
        const ReportPage *pagina = ultimaPagina(e, figuras());
        ASSERT_TRUE(pagina);
        const ReportPageText *observacao = textoQueComeca(*pagina, QStringLiteral("OBS.:"));
        const ReportPageText *subtotal = textoQueComeca(*pagina, QStringLiteral("SUBTOTAL"));
        ASSERT_TRUE(observacao && subtotal);
        EXPECT_TRUE(observacao->text.startsWith(QStringLiteral("OBS.: ") + obs)) << observacao->text.toStdString();
        if (e.reemissao) {
            // fechamentoGravado is not called here, so the stored rates are absent and the reprint
            // appends the notice about leaving them out.
            EXPECT_TRUE(observacao->text.endsWith(ReciboHospedagem::avisoSemTaxasRestaurante));
        }
        const QRectF desenhado = extensaoDesenhada(*observacao);
        EXPECT_GE(desenhado.left(), 0.0) << "cut at the page's left edge";
        EXPECT_LE(desenhado.right(), pagina->sizeMm.width());
        // The drawn bottom, not the box's, must stay above the subtotal, so a wrapped observation
        // that grows past its box fails here.
        EXPECT_LE(desenhado.bottom(), subtotal->rectMm.top()) << "over the subtotal";
    }
}

// The amount after "R$ " on the first line that starts with legenda, written with two decimals.
Money valorDaLinha(const QStringList &linhas, const QString &legenda)
{
    // Requires exactly two decimals that are not followed by another digit, so "R$ 5,0" and "R$
    // 5,000" do not match. It is compiled once, as a static.
    static const QRegularExpression valor(QStringLiteral("R\\$ (-?[0-9]+,[0-9]{2})(?![0-9])"));
    for (const QString &linha : linhas)
        if (linha.startsWith(legenda)) {
            const QRegularExpressionMatch m = valor.match(linha);
            EXPECT_TRUE(m.hasMatch()) << "two decimals: " << linha.toStdString();
            // Only the first line with the label counts. A text that fails to parse gives a zero
            // amount, which the callers' equality checks then report.
            return m.hasMatch() ? Money::fromUserText(m.captured(1)).value_or(Money()) : Money();
        }
    ADD_FAILURE() << "no line " << legenda.toStdString() << " in\n" << linhas.join(u'\n').toStdString();
    return Money();
}

// 50,00 of discount and 100,00 in advances on 763,80: every receipt, at check-out and in the back
// office's reprint, prints the discount given and the advance once, the restaurant's and the
// waiter's amounts beside their rates, every amount with two decimals, and a total that is what
// the lines above it add up to.
TEST_F(EmiteReciboTest, EveryReceiptPrintsTheDiscountGivenTheAdvanceOnceAndTheRestaurantRates)
{
    // The stored total 613,80 is 763,80 - 50,00 - 100,00. The helper adds the 100,00 advance row.
    fechamentoGravado("vldesconto = 50, totalgeral = 613.80");
    FigurasCheckout f = figuras();
    f.totalGeral = Money::fromCents(61380);

    // Each receipt's lines, with what it adds up above its total.
    auto confere = [&](const QStringList &impressas, Money creditos, const std::string &nome) {
        const Money desconto = valorDaLinha(impressas, QStringLiteral("DESCONTO"));
        const Money adiantamento = valorDaLinha(impressas, QStringLiteral("ADIANTAMENTO"));
        EXPECT_EQ(desconto, Money::fromCents(5000)) << nome;
        EXPECT_EQ(adiantamento, Money::fromCents(10000)) << nome;
        // A second line with the advance's amount would mean it was printed twice.
        EXPECT_EQ(impressas.filter(QStringLiteral("R$ 100,00")).size(), 1) << nome << ": the advance once";
        const Money total = valorDaLinha(impressas, QStringLiteral("TOTAL"));
        EXPECT_EQ(total, Money::fromCents(61380)) << nome;
        EXPECT_EQ(creditos - desconto - adiantamento, total) << nome;
        for (const char *legenda : {"RESTAURANTE (10%)", "COMISS"}) {
            EXPECT_EQ(valorDaLinha(impressas, QString::fromUtf8(legenda)), Money::fromCents(500)) << nome;
            EXPECT_EQ(impressas.filter(QString::fromUtf8(legenda)).filter(QStringLiteral("(10%)")).size(), 1)
                << nome << " " << legenda;
        }
    };

    tipoRel("2");
    caixas().answerNextYes();
    EmiteRecibo(1, f);
    QStringList quarenta;
    for (const std::string &l : linhas(leArquivo(lpt1())))
        quarenta << QString::fromStdString(l).remove(QStringLiteral("\x1b\x0e")).trimmed();
    // The 40-column receipt prints no subtotal, so the credits are rebuilt from its lines: 136,80
    // + 570,00 + 57,00 = 763,80. The A4 pages use their SUBTOTAL line.
    confere(quarenta,
            valorDaLinha(quarenta, QStringLiteral("CONSUMO")) + valorDaLinha(quarenta, QStringLiteral("DIARIAS")) +
                valorDaLinha(quarenta, QStringLiteral("TAXA DE SERVI")),
            "40 columns");
    for (const Emissao &e : emissoes) {
        const ReportPage *ultima = ultimaPagina(e, f);
        ASSERT_TRUE(ultima);
        confere(ultima->lines(), valorDaLinha(ultima->lines(), QStringLiteral("SUBTOTAL")), e.nome());
    }

    // The control text is read as bytes, and each amount is followed by its padding and closing
    // byte.
    const QByteArray controle = naImpressoraHotel(f);
    EXPECT_TRUE(controle.contains("\x1b" "EDESCONTO........: \x1b" "FR$ 50,00    \x12"));
    EXPECT_TRUE(controle.contains("\x1b" "EADIANTAMENTO....: \x1b" "FR$ 100,00   \x12"));
    EXPECT_EQ(controle.count("R$ 100,00"), 1) << "the advance once";
    EXPECT_TRUE(controle.contains("\x1b" "ERESTAUR. (10%)..: \x1b" "FR$ 5,00     \x12"));
    EXPECT_TRUE(controle.contains("\x1b" "ECOMISS\xA4O (10%)..: \x1b" "FR$ 5,00     \x12"));
    EXPECT_TRUE(controle.contains("\x1b" "ETOTAL...........: \x1b" "FR$ 613,80   \x12"));
}

// 763,80 billed, 20,00 off and 978,15 advanced: 234,35 goes back to the guest. Every layout
// prints it as a positive amount under "TROCO", in the place and width of "TOTAL".
TEST_F(EmiteReciboTest, AnAdvanceLargerThanTheBillPrintsTheChangeGivenBackInEveryLayout)
{
    FigurasCheckout f = figuras();
    f.adiantamento = Money::fromCents(97815);
    // 763,80 - 20,00 - 978,15 = -234,35. The negative amount due is what the receipts turn into a
    // positive change.
    f.totalGeral = Money::fromCents(-23435);

    caixas().answerNextYes();
    EmiteRecibo(1, f);
    EXPECT_EQ(linhas(leArquivo(lpt1()))[26], "     \x1b\x0eTROCO: R$ 234,35\x1b\x14");

    struct Caso {
        const char *tipo;
        const char *linha;
    };
    const Caso casos[] = {{"0", "TROCO.........................: | R$ 234,35"},
                          {"1", "TROCO.............: | R$ 234,35"},
                          {"3", "TROCO.........................: | R$ 234,35"}};
    for (const Caso &c : casos) {
        // Each layout is checked on its own recorder contents and with its own queued answers.
        previas->clear();
        tipoRel(c.tipo);
        caixas().answerNextYes();
        if (QByteArray(c.tipo) != "1")
            caixas().answerNextYes();  // order by date
        caixas().answerNextYes();      // preview
        EmiteRecibo(1, f);
        ASSERT_EQ(previas->previews().size(), 1u) << c.tipo;
        EXPECT_EQ(previas->previews()[0].pages.back().lineWith("R$ 234,35").toStdString(), c.linha) << c.tipo;
    }

    EXPECT_TRUE(naImpressoraHotel(f).contains("\x1b" "ETROCO...........: \x1b" "FR$ 234,35   \x12"));
}

// 5 % of general surcharge on every credit (38,19 on 763,80) beside the 10 % lodging surcharge
// (57,00): every layout, at check-out and in the back office's reprint, prints each amount on a
// line of its own with its rate, so the lines above the subtotal add up to it (801,99).
TEST_F(EmiteReciboTest, EachSurchargeIsPrintedOnItsOwnLineWithItsRate)
{
    // 5 % of 763,80 is 38,19. The service charge becomes 57,00 + 38,19 = 95,19 and the credits
    // 801,99, so the amount due is 801,99 - 20,00 - 100,00 = 681,99.
    fechamentoGravado("taxageral = 5, totalgeral = 681.99");
    FigurasCheckout f = figuras();
    f.acrescimoGeral = Money::fromCents(3819);
    f.taxaReal = Money::fromCents(9519);
    f.totalCreditos = Money::fromCents(80199);
    f.totalGeral = Money::fromCents(68199);

    caixas().answerNextYes();
    EmiteRecibo(1, f);
    const std::vector<std::string> l = linhas(leArquivo(lpt1()));
    EXPECT_EQ(l[24], "TAXA DE SERVIÇO (10%).....: R$ 57,00");
    EXPECT_EQ(l[25], "ACRESCIMO GERAL (5%)......: R$ 38,19");
    EXPECT_EQ(l[27], "     \x1b\x0eTOTAL: R$ 681,99\x1b\x14");

    for (const Emissao &e : emissoes) {
        const ReportPage *ultima = ultimaPagina(e, f);
        ASSERT_TRUE(ultima);
        EXPECT_EQ(ultima->lineWith("TAXA DE SERVIÇO (10%).:").toStdString(), "TAXA DE SERVIÇO (10%).: | R$ 57,00") << e.nome();
        EXPECT_EQ(ultima->lineWith("ACRÉSCIMO GERAL (5%)..:").toStdString(), "ACRÉSCIMO GERAL (5%)..: | R$ 38,19") << e.nome();
    }

    const QByteArray controle = naImpressoraHotel(f);
    EXPECT_TRUE(controle.contains("\x1b" "ETX.SERV. (10%)..: \x1b" "FR$ 57,00    \x12"));
    EXPECT_TRUE(controle.contains("\x1b" "EAC.GERAL (5%)...: \x1b" "FR$ 38,19    \x12"));
}

// Periods a change of rate closed (200,00 over 2 days) are part of the lodging amount: the
// days header prints them beside the rates and days, in both A4 layouts and on the hotel's printer.
TEST_F(EmiteReciboTest, TheDaysHeaderPrintsThePeriodsClosedByAChangeOfRate)
{
    // Two days at 100,00 each, closed by a change of rate. They add 200,00 to the lodging: 570,00
    // + 200,00 = 770,00.
    TestDatabase::exec("update hospedagem set vlaltera = 200, diasaltera = 2 where cnthospedagem = 1");
    for (const char *tipo : {"0", "3"}) {
        previas->clear();
        tipoRel(tipo);
        caixas().answerNextYes();
        caixas().answerNextYes();  // order by date
        caixas().answerNextYes();  // preview
        EmiteRecibo(1, figuras());
        ASSERT_EQ(previas->previews().size(), 1u) << tipo;
        const ReportPage &pagina = previas->previews()[0].pages[0];
        EXPECT_EQ(pagina.lineWith("Alteradas:").toStdString(), "Recibo nº | 123 | Alteradas: | 2 (R$ 200,00)") << tipo;
        EXPECT_EQ(previas->previews()[0].pages.back().lineWith("DIÁRIAS....................:").toStdString(),
                  "DIÁRIAS....................: | R$ 770,00") << "3 x 150,00 + 1 x 120,00 + 200,00";
    }

    EXPECT_TRUE(naImpressoraHotel(figuras()).contains("\x1b" "a0\x1b\x0f" "Alteradas: " + QByteArray("2 (R$ 200,00)").leftJustified(56, ' ') + "\x12"));
}

TEST_F(EmiteReciboTest, StayWithoutConsumptionPrintsThePlainRuleAndNoQuestion)
{
    TestDatabase::exec("delete from consumo");
    tipoRel("0");
    // With no consumption there is no ordering question. The second Yes answers the preview
    // question.
    caixas().answerNextYes();
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    EXPECT_EQ(caixas().texts(), (QStringList{"Deseja realmente emitir recibo?", "Deseja visualizar?"}));
    ASSERT_EQ(previas->previews().size(), 1u);
    const ReportPage &pagina = previas->previews()[0].pages[0];
    EXPECT_TRUE(pagina.contains("     ---------------------------------------------------------------------------------"));
    EXPECT_FALSE(pagina.lineWith("JOSÉ DA CONCEIÇÃO ANDRADE DE ALBUQUERQUE MARANHÃO").isEmpty());

    tipoRel("2");
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    const std::vector<std::string> l = linhas(leArquivo(lpt1()));
    // The consumption heading is followed straight away by the closing rule.
    EXPECT_EQ(l[10], "----------------CONSUMO-----------------");
    EXPECT_EQ(l[11], "----------------------------------------");
}

TEST_F(EmiteReciboTest, NothingIsPrintedWithoutYesForAnOpenStayOrAnUnreadableSetting)
{
    struct Caso {
        const char *nome;
        const char *sql;
        int hospedagem;
        bool responde;
        QStringList caixas;
    };
    const Caso casos[] = {
        {"no to the first question", "update config set tiporel = '2'", 1, false, {"Deseja realmente emitir recibo?"}},
        {"no layout 7", "update config set tiporel = '7'", 1, true, {"Deseja realmente emitir recibo?"}},
        {"restaurant rate not whole", "update config set tiporel = '2', valorporcentagem = '10,5'", 1, true,
         {"Deseja realmente emitir recibo?",
          "\"10,5\" não é um número inteiro válido.\nVerifique o percentual do restaurante nas configurações gerais."}},
        {"stay still open", "update config set tiporel = '2'", 2, true,
         {"Deseja realmente emitir recibo?",
          "A conta desta hospedagem não está encerrada: o recibo é emitido após o fechamento."}},
    };
    // The stay has no checkout and its status is 'A', so it counts as still open.
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, status, recibonumero, desconto,"
                       " observacao, vldiaria) values (2, 2, 1, '2024-03-15 10:00:00', 'A', 124, 0, '', 150.00)");
    for (const Caso &c : casos) {
        // Restores the valid rate before each case, because the third case replaces it with
        // "10,5".
        TestDatabase::exec("update config set valorporcentagem = '10'");
        TestDatabase::exec(QString::fromLatin1(c.sql));
        // Clearing makes texts() hold only the messages of this case.
        caixas().clear();
        // Only the first question gets an answer. The expected messages show that every case stops
        // at or right after it.
        caixas().answerNext(c.responde ? Messages::Answer::Yes : Messages::Answer::No);
        EmiteRecibo(c.hospedagem, figuras());
        EXPECT_EQ(caixas().texts(), c.caixas) << c.nome;
        // The printer file must not exist, which holds only because the fixture gives each test a
        // new folder.
        EXPECT_FALSE(QFile::exists(lpt1())) << c.nome;
        EXPECT_TRUE(previas->previews().empty() && previas->printed().empty()) << c.nome;
    }
}

TEST_F(EmiteReciboTest, APrinterThatFailsSaysSoAndTheReceiptCanBeAskedForAgain)
{
    // The folder "sem" does not exist in the temporary folder, so the printer file cannot be
    // opened.
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("LPT1"), pasta.filePath(QStringLiteral("sem/lpt1")));
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    // The confirmation and then the failure warning.
    ASSERT_EQ(caixas().boxes().size(), 2u);
    const QString aviso = caixas().lastText();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Não foi possível abrir a impressora \"LPT1\""))) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("\nA conta continua encerrada: o recibo pode ser emitido novamente.")));

    // With the printer mapped back, issuing again prints the same receipt number, since the
    // failure left the stay closed.
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("LPT1"), lpt1());
    caixas().answerNextYes();
    EmiteRecibo(1, figuras());
    EXPECT_TRUE(leArquivo(lpt1()).contains("RECIBO N\xBA 00000123"));
}

} // namespace
