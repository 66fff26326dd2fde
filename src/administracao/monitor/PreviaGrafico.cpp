#include "monitor/PreviaGrafico.h"

#include "Report.h"
#include "ReportItems.h"

#include <QChart>
#include <QChartView>
#include <QFont>
#include <QImage>
#include <QPainter>

void PreviaGrafico(QChartView &grafico, QWidget *pai)
{
    Report relatorio;
    relatorio.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.setTitle(grafico.chart()->title());
    const double largura = relatorio.bandWidthMm();
    const double altura = 180;
    ReportBand &banda = relatorio.band(BandKind::Title);
    banda.setHeight(altura + 10);
    QFont fonte(QStringLiteral("Arial"), 12);
    fonte.setBold(true);
    banda.addLabel(QStringLiteral("qrTitulo"), QRectF(0, 0, largura, 8), grafico.chart()->title(), fonte, Qt::AlignCenter);

    // Drawn again at print size (about 150 dpi) in the page's proportions, not copied from the screen.
    const QSize tamanho(int(largura / 25.4 * 150), int(altura / 25.4 * 150));
    QImage imagem(tamanho, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    {
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        const QSize original = grafico.size();
        grafico.resize(tamanho / 2);
        grafico.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)));
        grafico.resize(original);
    }
    auto *figura = banda.add<ReportPicture>(QStringLiteral("qrGrafico"), QRectF(0, 10, largura, altura));
    figura->setImage(imagem);
    figura->setStretched(true);
    relatorio.preview(pai);
}
