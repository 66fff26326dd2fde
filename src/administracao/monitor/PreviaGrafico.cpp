#include "monitor/PreviaGrafico.h"

#include "Report.h"
#include "ReportItems.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

void PreviaGrafico(QChartView &grafico, QWidget *pai)
{
    Report relatorio;
    relatorio.setPage(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.setTitle(grafico.chart()->title());
    const double largura = relatorio.bandWidthMm();
    const double altura = 185;
    ReportBand &banda = relatorio.band(BandKind::Title);
    banda.setHeight(altura);

    // Drawn again at print size (about 150 dpi) in the page's proportions, not copied from the
    // screen; a chart that scrolls on screen is fitted to the page.
    const QSize tamanho(int(largura / 25.4 * 150), int(altura / 25.4 * 150));
    QImage imagem(tamanho, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    {
        // The chart itself, laid out at half that size and drawn at full: the view on screen
        // (which may scroll) is left as it is.
        QChart *chart = grafico.chart();
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        const QSizeF antes = chart->size();
        chart->resize(QSizeF(tamanho) / 2);
        chart->scene()->render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)), QRectF(chart->pos(), chart->size()));
        chart->resize(antes);
    }
    auto *figura = banda.add<ReportPicture>(QStringLiteral("qrGrafico"), QRectF(0, 0, largura, altura));
    figura->setImage(imagem);
    figura->setStretched(true);
    relatorio.preview(pai);
}
