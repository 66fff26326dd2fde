#pragma once

#include "ReportItems.h"

#include <functional>
#include <memory>
#include <vector>

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// What a band's hook may change each time the band is about to print.
struct BandPrint {
    bool print = true;  // false: the band is skipped this time
    QColor colour;      // the band's background this time (invalid: none)
};

// A strip of the page as wide as the report's printing width and of a fixed height, holding
// items placed in millimetres from its top-left corner.
class ReportBand {
public:
    explicit ReportBand(BandKind kind, double heightMm = 0) : m_kind(kind), m_height(heightMm) {}
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    // The designed background; invalid (the default) paints none.
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    template <typename T, typename... Args>
    T *add(Args &&...args)
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    ReportLabel *addLabel(const QString &name, const QRectF &mm, const QString &text, const QFont &font,
                          Qt::Alignment alignment = Qt::AlignLeft)
    {
        return add<ReportLabel>(name, mm, text, font, alignment);
    }
    ReportDataField *addField(const QString &name, const QRectF &mm, const QString &column, const QFont &font,
                              Qt::Alignment alignment = Qt::AlignLeft, ReportFormat::Function format = {})
    {
        return add<ReportDataField>(name, mm, column, font, alignment, std::move(format));
    }

    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }
    ReportItem *item(const QString &name) const;

    // Runs before each printing of the band (QuickReport's BeforePrint): per-row colours, texts,
    // visibility.
    std::function<void(ReportBand &, const ReportContext &, BandPrint &)> beforePrint;

    void draw(ReportCanvas &canvas, const QPointF &originMm, double widthMm, const QColor &colour,
              const ReportContext &context) const;

private:
    BandKind m_kind;
    double m_height;
    QColor m_colour;
    bool m_visible = true;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};
