/*
 * Draws report items at positions relative to their band's origin. Text items build their text
 * through the virtual textIn and draw nothing when it is empty. Data fields read the current row
 * of their own source, or else the context's source, and format the value. System fields print the
 * page, date, time or record number taken from the context. Pictures and shapes move their
 * geometry to the band and hand it to the canvas.
 */
#include "ReportItems.h"

#include "ReportCanvas.h"
#include "ReportDataSource.h"

#include <algorithm>

ReportText::ReportText(QString name, const QRectF &geometryMm, const QFont &font, Qt::Alignment alignment)
    : ReportItem(std::move(name), geometryMm), m_font(font), m_alignment(alignment)
{
}

void ReportText::draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &context) const
{
    const QString text = textIn(context);
    if (text.isEmpty())
        return;
    // Only the horizontal alignment is kept, and text always hangs from the top of its box;
    // auto-size lets text draw past the box, and word wrap breaks it inside the box.
    int flags = int(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (m_autoSize)
        flags |= Qt::TextDontClip;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    canvas.drawText(geometry().translated(bandOrigin), text, m_font, flags, m_colour);
}

ReportDataField::ReportDataField(QString name, const QRectF &geometryMm, QString column, const QFont &font,
                                 Qt::Alignment alignment, ReportFormat::Function format)
    : ReportText(std::move(name), geometryMm, font, alignment), m_column(std::move(column)), m_format(std::move(format))
{
}

ReportDataField::ReportDataField(QString name, const QRectF &geometryMm, int columnIndex, const QFont &font,
                                 Qt::Alignment alignment, ReportFormat::Function format)
    : ReportText(std::move(name), geometryMm, font, alignment), m_columnIndex(columnIndex), m_format(std::move(format))
{
}

QVariant ReportDataField::valueIn(const ReportContext &context) const
{
    // A source set on the field takes precedence over the report's; with neither, the field is
    // empty.
    const ReportDataSource *source = m_source ? m_source : context.data;
    if (!source)
        return {};
    // A column index given at construction skips the lookup by name; a name the source lacks gives
    // -1, which both sources answer with an empty value that prints as nothing.
    const int column = m_columnIndex >= 0 ? m_columnIndex : source->columnIndex(m_column);
    return source->current(column);
}

QString ReportDataField::textIn(const ReportContext &context) const
{
    const QVariant value = valueIn(context);
    // Without a format function, the value prints according to its type through
    // ReportFormat::display.
    return m_format ? m_format(value) : ReportFormat::display(value);
}

ReportSystemField::ReportSystemField(QString name, const QRectF &geometryMm, Kind kind, const QFont &font,
                                     Qt::Alignment alignment, QString prefix)
    : ReportText(std::move(name), geometryMm, font, alignment), m_kind(kind), m_prefix(std::move(prefix))
{
}

QString ReportSystemField::textIn(const ReportContext &context) const
{
    switch (m_kind) {
    case Kind::PageNumber: return m_prefix + QString::number(context.page);
    case Kind::Date: return m_prefix + context.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::Time: return m_prefix + context.printedAt.toString(QStringLiteral("hh:mm:ss"));
    case Kind::DateTime: return m_prefix + context.printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Kind::RecordNumber: return m_prefix + QString::number(context.recordNumber);
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

bool ReportPicture::loadFromFile(const QString &path)
{
    QImage image;
    // A failed load clears any earlier image, so the picture then draws nothing.
    if (path.isEmpty() || !image.load(path)) {
        m_image = QImage();
        return false;
    }
    m_image = image;
    return true;
}

void ReportPicture::draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &) const
{
    if (m_image.isNull())
        return;
    const QRectF box = geometry().translated(bandOrigin);
    if (m_stretched) {
        canvas.drawImage(box, m_image);
        return;
    }
    // The picture's own size from its resolution (96 dpi when it states none), shrunk to the box.
    const double dotsPerMmX = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    const double dotsPerMmY = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() / 1000.0 : 96 / 25.4;
    // At 300 dpi (about 11811 dots per metre), a picture 600 pixels wide is 600 / 11.811 ≈ 50.8 mm
    // wide.
    QSizeF size(m_image.width() / dotsPerMmX, m_image.height() / dotsPerMmY);
    // Scaling only shrinks: a smaller picture keeps its own size at the box's top-left corner, or
    // at its centre when centred.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(box.topLeft(), size);
    if (m_centered)
        target.moveCenter(box.center());
    canvas.drawImage(target, m_image);
}

void ReportShape::draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &) const
{
    const QRectF box = geometry().translated(bandOrigin);
    switch (m_kind) {
    case Kind::Rectangle:
        canvas.drawRect(box, m_penMm, m_pen, m_brush);
        break;
    case Kind::Ellipse:
        canvas.drawEllipse(box, m_penMm, m_pen, m_brush);
        break;
    case Kind::HorizontalLine: {
        // Lines run through the middle of the box, so a line's box height or width only sets where
        // the line sits.
        const double y = box.center().y();
        canvas.drawLine({box.left(), y}, {box.right(), y}, m_penMm, m_pen);
        break;
    }
    case Kind::VerticalLine: {
        const double x = box.center().x();
        canvas.drawLine({x, box.top()}, {x, box.bottom()}, m_penMm, m_pen);
        break;
    }
    }
}
