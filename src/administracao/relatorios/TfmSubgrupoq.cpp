#include "relatorios/TfmSubgrupoq.h"

#include "impressao/ListrasRelatorio.h"

TfmSubgrupoq::TfmSubgrupoq()
    : LayoutLista(
      QStringLiteral("Subgrupos - planos de contas"),
      {
        {QStringLiteral("Subgrupos"), QStringLiteral("descricao"), 100},
        {QStringLiteral("Grupo"), QStringLiteral("descricao_1"), 90, Qt::AlignLeft, {}, false, 1},
      },
      QPageSize(QPageSize::Letter))
{
    // This list stripes its lines whatever the settings say, by the data module's line counter:
    // white when the counter is odd, button face when even, so the first line is button face.
    QuickRep1.setStripes({});
    QuickRep1.band(BandKind::Detail).beforePrint = [](ReportBand &, const ReportContext &contexto, BandPrint &impressao) {
        impressao.colour = contexto.rowCounter % 2 == 1 ? ListrasRelatorio::branco() : ListrasRelatorio::faceDeBotao();
    };
}
