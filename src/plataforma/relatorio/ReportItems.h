#pragma once

#include "ReportFormat.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class ReportCanvas;
class ReportDataSource;

// What the report is printing at the moment a band is drawn: items and band hooks read it.
struct ReportContext {
    int page = 0;             // 1 for the first page
    int recordNumber = 0;     // the detail row being printed, 1 for the first, counted across pages
    int rowCounter = 0;       // the report's row counter (see Report::setRowCounter) before this row
    QDateTime printedAt;      // the moment the report started printing (one for every page)
    ReportDataSource *data = nullptr;  // the report's rows, on the current row
};

// Something placed on a band, at a position in millimetres from the band's top-left corner.
class ReportItem {
public:
    ReportItem(QString name, const QRectF &geometryMm) : m_name(std::move(name)), m_geometry(geometryMm) {}
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem &) = delete;
    ReportItem &operator=(const ReportItem &) = delete;

    QString name() const { return m_name; }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &mm) { m_geometry = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    virtual void draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &context) const = 0;

private:
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
};

// An item that prints one text in its box: aligned left, centred or right; an auto-sized text
// grows past its box (to the right when left-aligned, to the left when right-aligned).
class ReportText : public ReportItem {
public:
    ReportText(QString name, const QRectF &geometryMm, const QFont &font, Qt::Alignment alignment);

    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap) { m_wordWrap = wordWrap; }

    // The text the item prints in this context.
    virtual QString textIn(const ReportContext &context) const = 0;
    void draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &context) const override;

private:
    QFont m_font;
    Qt::Alignment m_alignment;
    QColor m_colour = Qt::black;
    bool m_autoSize = true;
    bool m_wordWrap = false;
};

// A fixed text that the layout or its caller sets.
class ReportLabel final : public ReportText {
public:
    ReportLabel(QString name, const QRectF &geometryMm, QString text, const QFont &font,
                Qt::Alignment alignment = Qt::AlignLeft)
        : ReportText(std::move(name), geometryMm, font, alignment), m_text(std::move(text)) {}

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString textIn(const ReportContext &) const override { return m_text; }

private:
    QString m_text;
};

// A column of the current row of a data source (the report's own unless another is given),
// by name or by position (for statements that return two columns of one name).
class ReportDataField final : public ReportText {
public:
    ReportDataField(QString name, const QRectF &geometryMm, QString column, const QFont &font,
                    Qt::Alignment alignment = Qt::AlignLeft, ReportFormat::Function format = {});
    ReportDataField(QString name, const QRectF &geometryMm, int columnIndex, const QFont &font,
                    Qt::Alignment alignment = Qt::AlignLeft, ReportFormat::Function format = {});

    void setSource(ReportDataSource *source) { m_source = source; }
    void setFormat(ReportFormat::Function format) { m_format = std::move(format); }
    QString column() const { return m_column; }
    QVariant valueIn(const ReportContext &context) const;
    QString textIn(const ReportContext &context) const override;

private:
    QString m_column;
    int m_columnIndex = -1;
    ReportFormat::Function m_format;
    ReportDataSource *m_source = nullptr;
};

// What the report itself knows: page number, the date and time it started, the row number.
class ReportSystemField final : public ReportText {
public:
    enum class Kind { PageNumber, Date, Time, DateTime, RecordNumber };
    ReportSystemField(QString name, const QRectF &geometryMm, Kind kind, const QFont &font,
                      Qt::Alignment alignment = Qt::AlignLeft, QString prefix = {});

    QString textIn(const ReportContext &context) const override;

private:
    Kind m_kind;
    QString m_prefix;
};

// A picture (the hotel's logo) drawn inside its box keeping its proportions: centred, or at the
// box's top-left corner; a stretched picture fills the box.
class ReportPicture final : public ReportItem {
public:
    ReportPicture(QString name, const QRectF &geometryMm) : ReportItem(std::move(name), geometryMm) {}

    void setImage(const QImage &image) { m_image = image; }
    QImage image() const { return m_image; }
    // False (and no picture) when the file is missing or not a picture.
    bool loadFromFile(const QString &path);
    void setCentered(bool centered) { m_centered = centered; }
    void setStretched(bool stretched) { m_stretched = stretched; }

    void draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &context) const override;

private:
    QImage m_image;
    bool m_centered = true;
    bool m_stretched = false;
};

// Lines and frames.
class ReportShape final : public ReportItem {
public:
    enum class Kind { Rectangle, Ellipse, HorizontalLine, VerticalLine };
    ReportShape(QString name, const QRectF &geometryMm, Kind kind, double penMm = 0.25)
        : ReportItem(std::move(name), geometryMm), m_kind(kind), m_penMm(penMm) {}

    void setPen(double penMm, const QColor &colour) { m_penMm = penMm; m_pen = colour; }
    void setBrush(const QColor &colour) { m_brush = colour; }

    void draw(ReportCanvas &canvas, const QPointF &bandOrigin, const ReportContext &context) const override;

private:
    Kind m_kind;
    double m_penMm;
    QColor m_pen = Qt::black;
    QColor m_brush;  // invalid: not filled
};
