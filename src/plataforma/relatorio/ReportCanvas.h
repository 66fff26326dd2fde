#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

// Where a report draws its pages. Every position and size is in millimetres from the top-left
// corner of the page. The painter canvas draws on a printer, a PDF or the preview; the text sink
// keeps what was drawn so that tests read a report page by page without looking at pixels.
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    // Starts the next page (the first call starts the first one).
    virtual void beginPage(const QSizeF &pageMm) = 0;
    // flags: Qt alignment and text flags (Qt::TextDontClip for fields that grow past their box).
    virtual void drawText(const QRectF &rectMm, const QString &text, const QFont &font, int flags,
                          const QColor &colour) = 0;
    virtual void fillRect(const QRectF &rectMm, const QColor &colour) = 0;
    virtual void drawLine(const QPointF &fromMm, const QPointF &toMm, double penMm, const QColor &colour) = 0;
    // An invalid brush colour leaves the inside unpainted.
    virtual void drawRect(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) = 0;
    virtual void drawEllipse(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) = 0;
    virtual void drawImage(const QRectF &rectMm, const QImage &image) = 0;
    // A closed figure through the points (triangles of the occupancy map).
    virtual void drawPolygon(const QPolygonF &pointsMm, double penMm, const QColor &pen, const QColor &brush) = 0;
};

// Draws with a QPainter already active on a paged device whose origin is the page's corner.
class PainterCanvas final : public ReportCanvas {
public:
    PainterCanvas(QPainter &painter, QPagedPaintDevice &device);

    void beginPage(const QSizeF &pageMm) override;
    void drawText(const QRectF &rectMm, const QString &text, const QFont &font, int flags,
                  const QColor &colour) override;
    void fillRect(const QRectF &rectMm, const QColor &colour) override;
    void drawLine(const QPointF &fromMm, const QPointF &toMm, double penMm, const QColor &colour) override;
    void drawRect(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) override;
    void drawEllipse(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) override;
    void drawImage(const QRectF &rectMm, const QImage &image) override;
    void drawPolygon(const QPolygonF &pointsMm, double penMm, const QColor &pen, const QColor &brush) override;

private:
    QRectF toDevice(const QRectF &mm) const;
    QPointF toDevice(const QPointF &mm) const;
    void setPen(double penMm, const QColor &colour);

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    double m_unitsPerMmX;
    double m_unitsPerMmY;
    bool m_started = false;
};

// One text as a report drew it.
struct ReportPageText {
    QRectF rectMm;
    QString text;
    QFont font;
    int flags = 0;
    QColor colour;
};

// What one page of a report holds, as recorded by the text sink.
struct ReportPage {
    QSizeF sizeMm;
    QVector<ReportPageText> texts;        // in drawing order
    QVector<QPair<QRectF, QColor>> fills; // band and shape backgrounds, in drawing order
    QVector<QPair<QPolygonF, QColor>> polygons;  // filled figures other than rectangles
    int images = 0;

    // The texts in drawing order.
    QStringList textList() const;
    // The texts grouped in lines by their top (to a tenth of a millimetre), each line's texts
    // left to right joined by " | ", the lines from top to bottom.
    QStringList lines() const;
    bool contains(const QString &text) const { return textList().contains(text); }
    // The first line whose texts include this one; empty when none.
    QString lineWith(const QString &text) const;
};

// Records the pages of a report instead of painting them.
class ReportTextSink final : public ReportCanvas {
public:
    void beginPage(const QSizeF &pageMm) override;
    void drawText(const QRectF &rectMm, const QString &text, const QFont &font, int flags,
                  const QColor &colour) override;
    void fillRect(const QRectF &rectMm, const QColor &colour) override;
    void drawLine(const QPointF &, const QPointF &, double, const QColor &) override {}
    void drawRect(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) override;
    void drawEllipse(const QRectF &rectMm, double penMm, const QColor &pen, const QColor &brush) override;
    void drawImage(const QRectF &rectMm, const QImage &image) override;
    void drawPolygon(const QPolygonF &pointsMm, double penMm, const QColor &pen, const QColor &brush) override;

    const QVector<ReportPage> &pages() const { return m_pages; }

private:
    ReportPage &current();
    QVector<ReportPage> m_pages;
};
