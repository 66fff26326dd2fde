#pragma once

#include "ReportBand.h"
#include "ReportCanvas.h"
#include "ReportDataSource.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class DataSet;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Alternating background colours of the detail rows, by the row's position in the report's rows
// (1, the first, takes the odd colour), counted across pages; only while enabled() says so.
struct ReportStripes {
    std::function<bool()> enabled;
    QColor odd;
    QColor even;
};

// A group: a header band printed before the first row and whenever the key changes, a footer
// band printed after the last row of each run of one key.
struct ReportGroup {
    std::function<QVariant(const ReportDataSource &, int row)> key;
    ReportBand header{BandKind::GroupHeader};
    ReportBand footer{BandKind::GroupFooter};
};

// A banded report: on the first page the page header, the title and the column header; then
// for each row of the data source its group headers, the detail band and its group footers,
// breaking to a new page (page header and column header again) when a band does not fit above
// the page footer; the summary once at the end; the page footer at the bottom of every page.
// Positions are millimetres on the page size the layout chooses.
class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // --- layout -----------------------------------------------------------------------------
    void setPage(const QPageSize &size, QPageLayout::Orientation orientation = QPageLayout::Portrait,
                 const QMarginsF &marginsMm = QMarginsF(10, 10, 10, 10));
    QPageSize pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QMarginsF margins() const { return m_margins; }
    QSizeF pageSizeMm() const;   // as printed (landscape swaps the sides)
    double bandWidthMm() const;  // the page width inside the margins

    // Caption of the preview window and title of the PDF.
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }

    // The rows the detail band prints (none: the report prints its bands once, without rows).
    void setDataSource(ReportDataSource *source) { m_source = source; }
    void setDataSet(DataSet *dataSet);
    ReportDataSource *dataSource() const { return m_source; }

    // The band of a kind that occurs once (title, page header, column header, detail, summary,
    // page footer); created empty on first use.
    ReportBand &band(BandKind kind);
    ReportBand *findBand(BandKind kind) const;
    // Groups nest in the order they are added (the first is the outermost).
    ReportGroup &addGroup(const QString &column);
    ReportItem *item(const QString &name) const;
    template <typename T>
    T *find(const QString &name) const { return dynamic_cast<T *>(item(name)); }

    // Detail rows in several columns across the page, filling each column down before the next.
    void setDetailColumns(int columns) { m_columns = std::max(1, columns); }
    // False: a report without rows prints no page at all.
    void setPrintIfEmpty(bool print) { m_printIfEmpty = print; }
    // A counter owned by the caller (the data module's ContadorLinhas) that goes up by one after
    // each detail row while the report prints, and is put back to the caller's value at the end,
    // so a preview and the printing from that preview show the same pages.
    void setRowCounter(int *counter) { m_counter = counter; }
    void setStripes(ReportStripes stripes) { m_stripes = std::move(stripes); }

    // --- output -----------------------------------------------------------------------------
    // Draws every page; returns the number of pages.
    int render(ReportCanvas &canvas);
    // The device gets the report's page size without margins; false when it cannot be painted.
    bool paint(QPagedPaintDevice &device);
    bool print(QPrinter &printer);
    bool writePdf(const QString &path, QString *error = nullptr);
    // The pages as the text sink records them.
    QVector<ReportPage> pages();
    // The modal print preview (through ReportPreview, which tests replace).
    void preview(QWidget *parent = nullptr);

private:
    friend class ReportRenderer;
    ReportBand *ensureBand(BandKind kind);

    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    QString m_title;
    ReportDataSource *m_source = nullptr;
    std::unique_ptr<DataSetSource> m_ownSource;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    int m_columns = 1;
    bool m_printIfEmpty = true;
    int *m_counter = nullptr;
    ReportStripes m_stripes;
};
