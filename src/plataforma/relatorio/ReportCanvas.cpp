/*
 * Implements the two report canvases. PainterCanvas turns millimetre geometry into device units
 * using the device's logical DPI and forwards each call to the QPainter. It asks the device for a
 * new page on every beginPage after the first. ReportTextSink does not paint: for each page it
 * keeps the texts, the fills, the filled polygons and a count of images. ReportPage then turns the
 * recorded texts into readable lines for tests.
 */
#include "ReportCanvas.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double mmPerInch = 25.4;
}

PainterCanvas::PainterCanvas(QPainter &painter, QPagedPaintDevice &device)
    : m_painter(painter),
      m_device(device),
      m_unitsPerMmX(device.logicalDpiX() / mmPerInch),
      m_unitsPerMmY(device.logicalDpiY() / mmPerInch)
{
}

void PainterCanvas::beginPage(const QSizeF &)
{
    // A paged device already holds one page when painting begins, so only the second and later
    // calls ask for a new page; the page size argument is not used here.
    if (m_started)
        m_device.newPage();
    m_started = true;
}

QRectF PainterCanvas::toDevice(const QRectF &mm) const
{
    return {mm.x() * m_unitsPerMmX, mm.y() * m_unitsPerMmY, mm.width() * m_unitsPerMmX, mm.height() * m_unitsPerMmY};
}

QPointF PainterCanvas::toDevice(const QPointF &mm) const { return {mm.x() * m_unitsPerMmX, mm.y() * m_unitsPerMmY}; }

void PainterCanvas::setPen(double penMm, const QColor &colour)
{
    QPen pen(colour);
    // Pen widths use the horizontal scale and never fall below one device unit, so very thin or
    // zero millimetre pens still show.
    pen.setWidthF(std::max(penMm * m_unitsPerMmX, 1.0));
    m_painter.setPen(pen);
}

void PainterCanvas::drawText(const QRectF &rectMm, const QString &text, const QFont &font, int flags,
                             const QColor &colour)
{
    // Point sizes are resolved against the device's own resolution by the painter.
    m_painter.setFont(font);
    // Text takes its colour from the pen, which replaces whatever pen an earlier shape call set.
    m_painter.setPen(colour);
    m_painter.drawText(toDevice(rectMm), flags, text);
}

void PainterCanvas::fillRect(const QRectF &rectMm, const QColor &colour) { m_painter.fillRect(toDevice(rectMm), colour); }

void PainterCanvas::drawLine(const QPointF &fromMm, const QPointF &toMm, double penMm, const QColor &colour)
{
    setPen(penMm, colour);
    m_painter.drawLine(toDevice(fromMm), toDevice(toMm));
}

void PainterCanvas::drawRect(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush)
{
    setPen(penMm, pen);
    m_painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
    m_painter.drawRect(toDevice(rectMm));
    // The brush is reset after each shape so that a later call never fills with a leftover brush.
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::drawEllipse(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush)
{
    setPen(penMm, pen);
    m_painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(toDevice(rectMm));
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::drawPolygon(const QPolygonF &pointsMm, double penMm, const QColor &pen, const QColor &brush)
{
    QPolygonF device;
    // Points are converted one by one because the painter itself works in device units.
    for (const QPointF &p : pointsMm)
        device << toDevice(p);
    setPen(penMm, pen);
    m_painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
    m_painter.drawPolygon(device);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::drawImage(const QRectF &rectMm, const QImage &image)
{
    // save and restore keep the smooth-scaling hint local to this image.
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(toDevice(rectMm), image);
    m_painter.restore();
}

// --- recorded pages ---------------------------------------------------------------------------

QStringList ReportPage::textList() const
{
    QStringList list;
    for (const ReportPageText &t : texts)
        list << t.text;
    return list;
}

QStringList ReportPage::lines() const
{
    // Sorting pointers leaves the recorded texts in drawing order while the lines are built.
    QVector<const ReportPageText *> sorted;
    for (const ReportPageText &t : texts)
        sorted << &t;
    // Tops are compared in tenths of a millimetre: 12.04 and 12.01 mm both round to 120 and share
    // a line, while 12.06 rounds to 121 and starts another.
    const auto tenths = [](double mm) { return std::lround(mm * 10); };
    // The sort is stable, so texts with the same top and the same left edge keep their drawing
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ReportPageText *a, const ReportPageText *b) {
        const long ya = tenths(a->rectMm.top()), yb = tenths(b->rectMm.top());
        return ya != yb ? ya < yb : a->rectMm.left() < b->rectMm.left();
    });
    QStringList result;
    // The isEmpty check stops the first text from emitting an empty line, whatever lineTop starts
    // as.
    long lineTop = -1;
    QStringList line;
    for (const ReportPageText *t : sorted) {
        const long top = tenths(t->rectMm.top());
        if (top != lineTop && !line.isEmpty()) {
            result << line.join(QStringLiteral(" | "));
            line.clear();
        }
        lineTop = top;
        line << t->text;
    }
    // The loop closes a line only when a new top appears, so the last line is emitted here.
    if (!line.isEmpty())
        result << line.join(QStringLiteral(" | "));
    return result;
}

QString ReportPage::lineWith(const QString &text) const
{
    // Whole texts are matched, not substrings: "10" does not match a line whose only text is
    // "100".
    for (const QString &line : lines())
        if (line.split(QStringLiteral(" | ")).contains(text))
            return line;
    return {};
}

ReportPage &ReportTextSink::current()
{
    // Drawing before any beginPage opens an implicit page whose size stays empty.
    if (m_pages.isEmpty())
        m_pages.append(ReportPage());
    return m_pages.last();
}

void ReportTextSink::beginPage(const QSizeF &pageMm)
{
    ReportPage page;
    page.sizeMm = pageMm;
    m_pages.append(page);
}

void ReportTextSink::drawText(const QRectF &rectMm, const QString &text, const QFont &font, int flags,
                              const QColor &colour)
{
    current().texts.append({rectMm, text, font, flags, colour});
}

void ReportTextSink::fillRect(const QRectF &rectMm, const QColor &colour) { current().fills.append({rectMm, colour}); }

// Only a filled inside is recorded, as a fill; outlines, pen widths and unfilled shapes leave no
// trace.
void ReportTextSink::drawRect(const QRectF &rectMm, double, const QColor &, const QColor &brush)
{
    if (brush.isValid())
        fillRect(rectMm, brush);
}

void ReportTextSink::drawEllipse(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush)
{
    // An ellipse is recorded as a fill of its bounding rectangle.
    drawRect(rectMm, penMm, pen, brush);
}

// Images are only counted per page.
void ReportTextSink::drawImage(const QRectF &, const QImage &) { ++current().images; }

void ReportTextSink::drawPolygon(const QPolygonF &pointsMm, double, const QColor &, const QColor &brush)
{
    // Unfilled polygons are not recorded.
    if (brush.isValid())
        current().polygons.append({pointsMm, brush});
}
