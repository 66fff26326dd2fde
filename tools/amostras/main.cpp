// hotel-amostras --amostra-recibo <arquivo.pdf> [--modelo 0|1|3]
// Writes a receipt of a made-up stay in the layout of config.tiporel "0" (A4, the default),
// "1" (pre-printed 136 x 235 mm form) or "3" (A4 with the date of each line), without a database.
#include "Money.h"
#include "ReportFormat.h"
#include "impressao/TfmRelRec.h"
#include "impressao/TfmRelRec2.h"
#include "impressao/TfmRelRec3.h"

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <memory>

namespace {

// The lines of a three-day stay, with the stay's columns repeated on each as qyRecibo has them.
ReportTable linhasDaAmostra()
{
    // These 17 names must stay in the same order as the 17 values of each addRow below, or values
    // land in the wrong columns.
    ReportTable linhas({"nome", "endereco", "empresa", "cnpj", "ie", "documento", "quarto", "recibonumero", "entrada",
                        "saida", "diarias", "vldiaria", "data", "descricao", "quantidade", "unitario", "total"});
    // Check-in on the 12th at 14:00 and check-out on the 15th at 11:00 make the three nights
    // written as diarias below.
    const QDateTime entrada(QDate(2024, 3, 12), QTime(14, 0)), saida(QDate(2024, 3, 15), QTime(11, 0));
    struct Linha {
        int dia;
        const char *descricao;
        const char *quantidade;
        const char *unitario;
    };
    // Each line's day is a day of March 2024, stamped at 20:15; quantities and unit prices are
    // kept as text and parsed in the loop.
    const Linha consumo[] = {
        {12, "ÁGUA MINERAL 500ML", "2", "3.50"},      {12, "REFRIGERANTE LATA", "1", "5.00"},
        {13, "CAFÉ DA MANHÃ EXTRA", "1", "25.00"},    {13, "CERVEJA LONG NECK", "3", "9.00"},
        {13, "Lig. 11 5555-1234", "1", "4.80"},       {14, "LAVANDERIA - CAMISA", "2", "12.00"},
        {14, "JANTAR - PRATO EXECUTIVO", "2", "38.90"}, {14, "SUCO NATURAL", "2", "8.50"},
        {15, "FRIGOBAR - CHOCOLATE", "1", "7.00"},    {15, "ESTACIONAMENTO", "3", "15.00"},
    };
    for (const Linha &l : consumo) {
        const Money unitario = *Money::fromDecimalText(QString::fromLatin1(l.unitario));
        const int quantidade = QString::fromLatin1(l.quantidade).toInt();
        // Every row repeats the same guest, company, room 101, receipt 4521 and stay; only the
        // date, description, quantity, unit price and total change. The total is worked out in
        // cents, for example 38.90 x 2 gives 3890 x 2 = 7780 cents.
        linhas.addRow({QStringLiteral("MARIA APARECIDA DOS SANTOS"), QStringLiteral("AV. BRASIL, 1000 - CENTRO - CAMPINAS/SP"),
                       QStringLiteral("ACME COMÉRCIO LTDA"), QStringLiteral("12.345.678/0001-90"),
                       QStringLiteral("123.456.789.110"), QStringLiteral("RG 12.345.678-9"), QStringLiteral("101"), 4521,
                       entrada, saida, 3, QStringLiteral("180.00"), QDateTime(QDate(2024, 3, l.dia), QTime(20, 15)),
                       QString::fromUtf8(l.descricao), QString::fromLatin1(l.quantidade), unitario.toDecimalText(),
                       Money::fromCents(unitario.cents() * quantidade).toDecimalText()});
    }
    return linhas;
}

ReportTable configDaAmostra()
{
    // A single-row table, passed to every layout alongside the lines.
    ReportTable config({"topo1", "topo2", "topo3", "rodape1", "rodape2", "rodape3"});
    config.addRow({QStringLiteral("HOTEL POUSADA VESQUIM"), QStringLiteral("RUA DAS PALMEIRAS, 250 - CENTRO"),
                   QStringLiteral("FONE (19) 3333-4444 - CNPJ 98.765.432/0001-10"), QStringLiteral("OBRIGADO PELA PREFERÊNCIA!"),
                   QStringLiteral("VOLTE SEMPRE"), QStringLiteral("www.vesquim.com.br")});
    return config;
}

QImage logoDaAmostra()
{
    QImage logo(890, 210, QImage::Format_ARGB32);
    logo.setDotsPerMeterX(10000);  // 254 dpi: 89 x 21 mm
    logo.setDotsPerMeterY(10000);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 70, 140));
    p.setPen(Qt::NoPen);
    // The rectangle leaves a 10-pixel white margin, 870 x 190 inside 890 x 210, with corners of
    // radius 40.
    p.drawRoundedRect(QRectF(10, 10, 870, 190), 40, 40);
    QFont fonte(QStringLiteral("Liberation Serif"));
    fonte.setPixelSize(120);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Vesquim"));
    return logo;
}

QString reais(Money valor) { return ReportFormat::formatNumber(QStringLiteral("R$ 0.00"), valor.toVariant()); }

// Fills the amounts as the check-out does: consumption, lodging, subtotal and the amount due.
void preencheValores(LayoutRecibo &recibo, const ReportTable &linhas)
{
    // Adds up the total column of every line. With the sample lines that is 7.00 + 5.00 + 25.00 +
    // 27.00 + 4.80 + 24.00 + 77.80 + 17.00 + 7.00 + 45.00 = 239.60.
    Money consumo;
    for (int i = 0; i < linhas.rowCount(); ++i)
        consumo += Money::fromVariant(linhas.value(i, QStringLiteral("total")));
    // Three nights at 18000 cents make 540.00, matching the lines' diarias and vldiaria; the
    // advance is 200.00.
    const Money diarias = Money::fromCents(3 * 18000), adiantamento = Money::fromCents(20000);
    const Money subtotal = consumo + diarias;
    recibo.qrTotalConsumo->setText(reais(consumo));
    recibo.qrTotalDiarias->setText(reais(diarias));
    recibo.qrAdiantamento->setText(reais(adiantamento));
    // The amount due is the subtotal less the advance: 239.60 + 540.00 = 779.60, less 200.00,
    // gives 579.60.
    recibo.qrTotal->setText(reais(subtotal - adiantamento));
    recibo.lbObs->setText(QStringLiteral("OBS.: hóspede da empresa conveniada"));
    // Some labels exist only on some layouts and are reached by casting: a layout deriving from
    // LayoutReciboA4 gets lbSubTotal, TfmRelRec2 its qrSubTotal, and TfmRelRec also the count and
    // rate of nights.
    if (auto *a4 = dynamic_cast<LayoutReciboA4 *>(&recibo))
        a4->lbSubTotal->setText(reais(subtotal));
    if (auto *formulario = dynamic_cast<TfmRelRec2 *>(&recibo))
        formulario->qrSubTotal->setText(reais(subtotal));
    if (auto *modelo0 = dynamic_cast<TfmRelRec *>(&recibo)) {
        modelo0->QRLabelDiaria->setText(QStringLiteral("3"));
        modelo0->QRLabelValor->setText(reais(Money::fromCents(18000)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // With no X display and no platform chosen, Qt's offscreen platform lets the tool run without
    // a screen; a QT_QPA_PLATFORM that is already set is left alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Grava relatórios de amostra em PDF."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("amostra-recibo"), QStringLiteral("Grava um recibo de amostra."),
                      QStringLiteral("arquivo.pdf")});
    parser.addOption({QStringLiteral("modelo"), QStringLiteral("Modelo do recibo (config.tiporel): 0, 1 ou 3."),
                      QStringLiteral("modelo"), QStringLiteral("0")});
    parser.process(app);
    // showHelp prints the help and exits with code 1, so nothing below runs without an output
    // file.
    if (!parser.isSet(QStringLiteral("amostra-recibo")))
        parser.showHelp(1);

    ReportTable linhas = linhasDaAmostra();
    ReportTable config = configDaAmostra();
    // Without --modelo the option's default "0" is used; any text other than 0, 1 or 3 ends the
    // run with code 1.
    const QString modelo = parser.value(QStringLiteral("modelo"));
    std::unique_ptr<LayoutRecibo> recibo;
    // The layouts get pointers to linhas and config, which are declared before recibo and so are
    // destroyed after it.
    if (modelo == QLatin1String("0"))
        recibo = std::make_unique<TfmRelRec>(&linhas, &config);
    else if (modelo == QLatin1String("1"))
        recibo = std::make_unique<TfmRelRec2>(&linhas, &config);
    else if (modelo == QLatin1String("3"))
        recibo = std::make_unique<TfmRelRec3>(&linhas, &config);
    else {
        fprintf(stderr, "modelo desconhecido: %s (use 0, 1 ou 3)\n", qPrintable(modelo));
        return 1;
    }
    preencheValores(*recibo, linhas);
    // Only layouts deriving from LayoutReciboA4 get the logo.
    if (auto *a4 = dynamic_cast<LayoutReciboA4 *>(recibo.get()))
        a4->qrLogo->setImage(logoDaAmostra());

    QString erro;
    const QString arquivo = parser.value(QStringLiteral("amostra-recibo"));
    // On success the PDF's path is printed to standard output; on failure the error goes to
    // standard error and the exit code is 1.
    if (!recibo->QuickRep1.writePdf(arquivo, &erro)) {
        fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    printf("%s\n", qPrintable(arquivo));
    return 0;
}
