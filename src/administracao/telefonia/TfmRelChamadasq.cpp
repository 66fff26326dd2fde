/*
 * Defines the calls report on the shared list layout: four columns from the query's Data, Hora,
 * Numero and Valor, a period line and a title. Rows are grouped on Ramal: each group's header
 * shows the extension and repeats the column titles, and its footer shows the extension's total.
 * ZQuery1 is filled by the caller and must be sorted by Ramal, because the grouping and the
 * footer's backward sum both rely on it.
 */
#include "telefonia/TfmRelChamadasq.h"

#include "ReportFonts.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelChamadasq::TfmRelChamadasq()
    : LayoutLista(QStringLiteral("Chamadas"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("Data"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("Hora"), QStringLiteral("Hora"), 24},
                      {QStringLiteral("Número"), QStringLiteral("Numero"), 90},
                      {QStringLiteral("Valor"), QStringLiteral("Valor"), 30, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.periodo = true, .titulosNoCabecalho = false}),
      ZQuery1(dmzDados->database())
{
    using namespace EstiloRelatorio;
    QuickRep1.setDataSet(&ZQuery1);
    lbTitulo->setFont(reportFont(QStringLiteral("Arial"), 16, true, true));
    // An empty query prints no pages.
    QuickRep1.setPrintIfEmpty(false);

    // The headings go with each extension's group, not on top of the page.
    ReportGroup &ramal = QuickRep1.addGroup(QStringLiteral("Ramal"));
    ramal.header.setHeight(13);
    const QFont doze = reportFont(QStringLiteral("Arial"), 12, true);
    ramal.header.addLabel(QString(), QRectF(2, 1, 20, 5.5), QStringLiteral("Ramal"), doze);
    ramal.header.addField(QStringLiteral("qrRamal"), QRectF(24, 1, 100, 5.5), QStringLiteral("Ramal"), doze);
    // Each column title is copied at its own x, width, font and alignment to y 7.5, under the
    // extension's line, because the page header carries no titles.
    for (ReportLabel *titulo : titulosColunas) {
        const QRectF caixa = titulo->geometry();
        ramal.header.addLabel(QString(), QRectF(caixa.x(), 7.5, caixa.width(), caixa.height()), titulo->text(), titulo->font(),
                              titulo->alignment())
            ->setAutoSize(false);
    }

    ramal.footer.setHeight(7);
    rotulo(ramal.footer, QString(), 110, 1, 30, QStringLiteral("Total"));
    // The right-aligned total box, whose text beforePrint sets for each group.
    qrTotalRamal = rotulo(ramal.footer, QStringLiteral("qrTotalRamal"), 150, 1, 30, QString(), true, Qt::AlignRight);
    ramal.footer.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        // The footer prints on the group's last row: add up its rows back to the first.
        const ReportDataSource &d = *c.data;
        const QVariant chave = d.current(QStringLiteral("Ramal"));
        Money soma;
        // Example: with rows for extensions 201, 201, 202, 202, 202 and row 4 current, rows 4, 3
        // and 2 are summed, and the walk stops at row 1 (201), or at row 0 at the latest.
        for (int linha = d.currentRow(); linha >= 0 && d.value(linha, QStringLiteral("Ramal")) == chave; --linha)
            soma += Money::fromVariant(d.value(linha, QStringLiteral("Valor")));
        // The sum is written as money, just before the footer prints.
        qrTotalRamal->setText(dinheiro(soma));
    };
}
