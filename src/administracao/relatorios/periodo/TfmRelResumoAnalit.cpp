/*
 * Lays out the analytic stay summary, with one row per payment form, and fills its ten summary
 * lines when the summary band prints. The daily, discount and advance totals are summed from the
 * data at print time. The consumption and expense amounts come from the somas field, so the opener
 * must set it before printing.
 */
#include "relatorios/periodo/TfmRelResumoAnalit.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

TfmRelResumoAnalit::TfmRelResumoAnalit()
    : LayoutLista(QStringLiteral("Resumo das Hospedagens - Analítico"),
                  {
                      {QStringLiteral("FORMA PGTO"), QStringLiteral("c1"), 28, Qt::AlignLeft, {}, true},
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("c2"), 22, Qt::AlignRight},
                      {QStringLiteral("QTD DIÁRIAS"), QStringLiteral("c3"), 24, Qt::AlignRight},
                      {QStringLiteral("VL DIÁRIA"), QStringLiteral("c4"), 24, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("DESCONTO"), QStringLiteral("c6"), 22, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("ADIANTAMENTO"), QStringLiteral("c20"), 28, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("TOTAL"), QStringLiteral("total"), 26, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.periodo = true})
{
    using namespace EstiloRelatorio;
    // lbPeriodo points at the base's period label.
    lbPeriodo = qrPeriodo;
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    const QStringList legendas{QStringLiteral("CONSUMO"), QStringLiteral("DESPESAS"), QStringLiteral("FRIGOBAR"),
                               QStringLiteral("RESTAURANTE"), QStringLiteral("LIGAÇÃO"), QStringLiteral("TAXAS"),
                               QStringLiteral("ADIANTAMENTOS"), QStringLiteral("DESCONTO"), QStringLiteral("VALOR DIÁRIA"),
                               QStringLiteral("TOTAL GERAL")};
    const QVector<ReportLabel *> valores = linhasDeResumo(resumo, 100, 150, 36, legendas);
    resumo.beforePrint = [this, valores](ReportBand &, const ReportContext &c, BandPrint &) {
        const Money diarias = SomaColuna(*c.data, QStringLiteral("c4"));
        const Money descontos = SomaColuna(*c.data, QStringLiteral("c6"));
        const Money adiantamentos = SomaColuna(*c.data, QStringLiteral("c20"));
        // Example: daily values 1000, discounts 100 and advances 200 give a daily value of 700.
        // With every other sum zero, the grand total is 700 + 200 = 900, because the advances are
        // added back.
        const Money valorDiaria = diarias - descontos - adiantamentos;
        // Guests' charges of every kind add to what came in; the hotel's expenses of the period take.
        const Money totalGeral = valorDiaria + adiantamentos - somas.despesas + somas.estoque + somas.geral +
                                 somas.frigobar + somas.restaurante + somas.telefonia;
        // Paired by position with legendas: CONSUMO shows estoque, DESPESAS shows geral, and TAXAS
        // shows despesas. Reordering one list without the other puts amounts under the wrong
        // captions.
        const Money linhas[] = {somas.estoque,  somas.geral,  somas.frigobar, somas.restaurante, somas.telefonia,
                                somas.despesas, adiantamentos, descontos,     valorDiaria,       totalGeral};
        for (int i = 0; i < valores.size(); ++i)
            valores[i]->setText(dinheiro(linhas[i]));
    };
}
