/*
 * Finds a band's items by name and paints a band: its background when the given colour is valid,
 * then each visible item in insertion order on top.
 */
#include "ReportBand.h"

#include "ReportCanvas.h"

ReportItem *ReportBand::item(const QString &name) const
{
    // The first item with a matching name wins when names repeat; no match gives null.
    for (const auto &item : m_items)
        if (item->name() == name)
            return item.get();
    return nullptr;
}

void ReportBand::draw(ReportCanvas &canvas, const QPointF &originMm, double widthMm, const QColor &colour,
                      const ReportContext &context) const
{
    if (colour.isValid())
        canvas.fillRect(QRectF(originMm, QSizeF(widthMm, m_height)), colour);
    for (const auto &item : m_items)
        if (item->isVisible())
            item->draw(canvas, originMm, context);
}
