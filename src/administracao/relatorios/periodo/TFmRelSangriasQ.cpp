/*
 * Builds the landscape list of a period's cash withdrawals: five columns, a group on the tipo
 * field with the kind in bold in its header and that kind's total in its footer, and a summary
 * band with the grand total. Neither total is a bound field. Each band's beforePrint callback
 * computes the sum from the report's data source at print time and writes it into a label the
 * lambda captured when the layout was built. The group total only counts consecutive rows with the
 * same tipo, so the rows must arrive ordered by kind.
 */
#include "relatorios/periodo/TFmRelSangriasQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

TFmRelSangriasQ::TFmRelSangriasQ()
    : LayoutLista(QStringLiteral("Sangrias"),
                  {
                      {QStringLiteral("Codigo"), QStringLiteral("idsangria"), 20, Qt::AlignRight},
                      {QStringLiteral("Data/Hora"), QStringLiteral("data"), 40, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Motivo"), QStringLiteral("motivo"), 120},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 30, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Operador"), QStringLiteral("operador"), 40},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    using namespace EstiloRelatorio;
    // The group footer below is the only place per-kind totals are computed, and its label keeps
    // the text from the last group until set again.
    ReportGroup &tipo = QuickRep1.addGroup(QStringLiteral("tipo"));
    tipo.header.setHeight(6);
    tipo.header.addField(QStringLiteral("tipo"), QRectF(2, 1.2, 120, 4.4), QStringLiteral("tipo"), negrito());
    tipo.footer.setHeight(6);
    rotulo(tipo.footer, QString(), 150, 0.8, 30, QStringLiteral("Total"));
    ReportLabel *totalGrupo = rotulo(tipo.footer, QStringLiteral("qrTotalGrupo"), 184, 0.8, 30, QString(), true, Qt::AlignRight);
    tipo.footer.beforePrint = [totalGrupo](ReportBand &, const ReportContext &c, BandPrint &) {
        // The footer prints on the group's last row: add up the rows of its kind back to its first.
        const ReportDataSource &d = *c.data;
        const QVariant chave = d.current(QStringLiteral("tipo"));
        Money soma;
        // Walks upward from the current row while tipo still matches, stopping at row 0 or at the
        // first other kind; with kinds A,A,B,B,B and the footer on row 4, it sums rows 4, 3 and 2
        // and stops at row 1.
        for (int linha = d.currentRow(); linha >= 0 && d.value(linha, QStringLiteral("tipo")) == chave; --linha)
            soma += Money::fromVariant(d.value(linha, QStringLiteral("valor")));
        totalGrupo->setText(dinheiro(soma));
    };
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    resumo.setHeight(7);
    rotulo(resumo, QString(), 150, 2, 30, QStringLiteral("Total Geral"));
    ReportLabel *totalGeral = rotulo(resumo, QStringLiteral("qrTotalGeral"), 184, 2, 30, QString(), true, Qt::AlignRight);
    // The summary prints once, after the last row, so summing the whole valor column here gives
    // the total across all kinds.
    resumo.beforePrint = [totalGeral](ReportBand &, const ReportContext &c, BandPrint &) {
        totalGeral->setText(dinheiro(SomaColuna(*c.data, QStringLiteral("valor"))));
    };
}
