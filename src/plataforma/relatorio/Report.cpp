/*
 * Lays out a banded report and draws it on a canvas: a printer, a PDF writer, the text sink or the
 * preview. Report holds the page, the bands, the groups and the options. ReportRenderer walks the
 * data source's rows once, tracking the vertical position, the current detail column and the page
 * count, and runs each band's hook before drawing it. Each render restores the source's current
 * row and the caller's row counter, so rendering twice gives the same pages.
 */
#include "Report.h"

#include "Clock.h"
#include "ReportPreview.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

// Lays the bands out page by page on a canvas.
class ReportRenderer {
public:
    // The body ends above the page footer: on A4 portrait with margins of 10 and an 8 mm footer
    // the limit is 297 − 10 − 8 = 279. Detail columns split the band width, so 190 mm in 2 columns
    // gives 95 mm each.
    ReportRenderer(Report &report, ReportCanvas &canvas)
        : m_report(report), m_canvas(canvas), m_page(report.pageSizeMm()), m_margins(report.margins())
    {
        const ReportBand *footer = report.findBand(BandKind::PageFooter);
        m_footerHeight = footer && footer->isVisible() ? footer->height() : 0;
        m_limit = m_page.height() - m_margins.bottom() - m_footerHeight;
        m_columnWidth = report.bandWidthMm() / report.m_columns;
    }

    int run()
    {
        ReportDataSource *source = m_report.m_source;
        const int rows = source ? source->rowCount() : 0;
        // With no rows and printIfEmpty set, one page still comes out with header, title, summary
        // and footer. A null source also counts as zero rows, so the loop never dereferences it.
        if (rows == 0 && !m_report.m_printIfEmpty)
            return 0;
        const int rowBefore = source ? source->currentRow() : -1;
        m_context.printedAt = Clock::now();
        m_context.data = source;
        const int counterStart = m_report.m_counter ? *m_report.m_counter : 0;
        int counter = counterStart;
        m_context.rowCounter = counter;

        startPage();
        const auto &groups = m_report.m_groups;
        for (int row = 0; row < rows; ++row) {
            source->setCurrentRow(row);
            // The outermost group whose key changed opens again with every group inside it.
            std::size_t changed = groups.size();
            // For the groups date (outer) and room (inner), a row whose room changes but date does
            // not gives changed = 1, so only the room header prints. A new date gives 0, so both
            // print. Row 0 opens every group.
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (row == 0 || groups[g]->key(*source, row) != groups[g]->key(*source, row - 1)) {
                    changed = g;
                    break;
                }
            for (std::size_t g = changed; g < groups.size(); ++g)
                printBand(groups[g]->header);
            // The 1-based record number is what hooks and stripes see.
            m_context.recordNumber = row + 1;
            if (ReportBand *detail = m_report.findBand(BandKind::Detail))
                printBand(*detail, true);
            ++counter;
            if (m_report.m_counter)
                *m_report.m_counter = counter;
            m_context.rowCounter = counter;
            std::size_t closing = groups.size();
            // The outermost group whose key differs in the next row closes, together with all
            // groups inside it, innermost footer first. The last row closes every group.
            for (std::size_t g = 0; g < groups.size(); ++g)
                if (row == rows - 1 || groups[g]->key(*source, row + 1) != groups[g]->key(*source, row)) {
                    closing = g;
                    break;
                }
            for (std::size_t g = groups.size(); g > closing; --g)
                printBand(groups[g - 1]->footer);
        }
        if (ReportBand *summary = m_report.findBand(BandKind::Summary))
            printBand(*summary);
        // The last page, holding the summary, gets its footer here.
        finishPage();
        // The caller's counter goes back to its starting value, so a later print shows the same
        // numbers as the preview did.
        if (m_report.m_counter)
            *m_report.m_counter = counterStart;
        if (source && rowBefore >= 0)
            source->setCurrentRow(rowBefore);
        return m_context.page;
    }

private:
    // The page header prints first on every page, the title below it only on page 1, then the
    // column header. The body top, column top and lowest point start below them.
    void startPage()
    {
        m_canvas.beginPage(m_page);
        ++m_context.page;
        m_y = m_margins.top();
        m_column = 0;
        if (ReportBand *header = m_report.findBand(BandKind::PageHeader))
            drawAtTop(*header);
        if (m_context.page == 1)
            if (ReportBand *title = m_report.findBand(BandKind::Title))
                drawAtTop(*title);
        if (ReportBand *columnHeader = m_report.findBand(BandKind::ColumnHeader))
            drawAtTop(*columnHeader);
        m_bodyTop = m_y;
        m_columnTop = m_y;
        m_lowest = m_y;
    }

    // The footer sits at a fixed distance from the page bottom, however much of the body is
    // filled.
    void finishPage()
    {
        ReportBand *footer = m_report.findBand(BandKind::PageFooter);
        BandPrint print;
        if (footer && prepare(*footer, print, false))
            footer->draw(m_canvas, {m_margins.left(), m_page.height() - m_margins.bottom() - footer->height()},
                         m_report.bandWidthMm(), print.colour, m_context);
    }

    // Runs the stripes and the band's hook; false when the band is not to print now.
    bool prepare(ReportBand &band, BandPrint &print, bool detail)
    {
        if (!band.isVisible())
            return false;
        print.colour = band.colour();
        const ReportStripes &stripes = m_report.m_stripes;
        // Stripes follow the record number, not the position on the page: record 1 takes the odd
        // colour and record 2 the even one. The hook runs after the stripes and can still change
        // the colour or skip the band.
        if (detail && stripes.enabled && stripes.enabled())
            print.colour = m_context.recordNumber % 2 == 1 ? stripes.odd : stripes.even;
        if (band.beforePrint)
            band.beforePrint(band, m_context, print);
        return print.print;
    }

    void drawAtTop(ReportBand &band)
    {
        BandPrint print;
        if (!prepare(band, print, false))
            return;
        // Top bands are stacked without a fit check.
        band.draw(m_canvas, {m_margins.left(), m_y}, m_report.bandWidthMm(), print.colour, m_context);
        m_y += band.height();
    }

    void printBand(ReportBand &band, bool detail = false)
    {
        BandPrint print;
        if (!prepare(band, print, detail))
            return;
        const double height = band.height();
        const bool inColumns = detail && m_report.m_columns > 1;
        // For example, a group footer in a 2-column report starts below the longer column and
        // sends the next detail back to column 0.
        if (!inColumns && m_report.m_columns > 1) {
            // A band across the page goes below the longest column.
            m_y = m_lowest;
            m_column = 0;
        }
        // Overflow moves a detail band to the next column, back at the column top. When no column
        // is left, or the band is not a detail, it starts a new page, but only if something
        // already printed on this one. With 2 columns starting at 40 mm and 10 mm rows, column 0
        // takes 23 rows (ending at 270), since the 24th would reach 280 > 279.
        if (m_y + height > m_limit) {
            if (inColumns && m_column + 1 < m_report.m_columns) {
                ++m_column;
                m_y = m_columnTop;
            } else if (m_y > m_bodyTop || m_column > 0) {
                // A band taller than an empty page prints anyway rather than looping.
                finishPage();
                startPage();
            }
        }
        const double x = m_margins.left() + (inColumns ? m_column * m_columnWidth : 0);
        const double width = inColumns ? m_columnWidth : m_report.bandWidthMm();
        band.draw(m_canvas, {x, m_y}, width, print.colour, m_context);
        m_y += height;
        m_lowest = std::max(m_lowest, m_y);
        // A band across the page moves the column top below it, so the next detail columns start
        // there rather than over it.
        if (!inColumns)
            m_columnTop = m_y;
    }

    Report &m_report;
    ReportCanvas &m_canvas;
    ReportContext m_context;
    QSizeF m_page;
    QMarginsF m_margins;
    double m_footerHeight = 0;
    double m_limit = 0;
    double m_columnWidth = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_columnTop = 0;
    double m_lowest = 0;
    int m_column = 0;
};

Report::Report() : m_pageSize(QPageSize::A4) {}
Report::~Report() = default;

void Report::setPage(const QPageSize &size, QPageLayout::Orientation orientation, const QMarginsF &marginsMm)
{
    m_pageSize = size;
    m_orientation = orientation;
    m_margins = marginsMm;
}

QSizeF Report::pageSizeMm() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4 at 210 × 297 mm becomes 297 × 210.
    return m_orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double Report::bandWidthMm() const { return pageSizeMm().width() - m_margins.left() - m_margins.right(); }

void Report::setDataSet(DataSet *dataSet)
{
    // The report owns the wrapper, and it replaces any source set before with setDataSource.
    m_ownSource = std::make_unique<DataSetSource>(dataSet);
    m_source = m_ownSource.get();
}

ReportBand *Report::findBand(BandKind kind) const
{
    // The first band of the kind is returned; band() never adds a second one.
    for (const auto &band : m_bands)
        if (band->kind() == kind)
            return band.get();
    return nullptr;
}

ReportBand &Report::band(BandKind kind)
{
    // Group bands live in each ReportGroup, which addGroup creates; they are never in m_bands.
    Q_ASSERT(kind != BandKind::GroupHeader && kind != BandKind::GroupFooter);
    if (ReportBand *existing = findBand(kind))
        return *existing;
    m_bands.push_back(std::make_unique<ReportBand>(kind));
    return *m_bands.back();
}

ReportGroup &Report::addGroup(const QString &column)
{
    auto group = std::make_unique<ReportGroup>();
    // The column name is copied into the key, which reads that column's value in the given row.
    // Rows are compared by QVariant inequality.
    group->key = [column](const ReportDataSource &source, int row) { return source.value(row, column); };
    m_groups.push_back(std::move(group));
    return *m_groups.back();
}

ReportItem *Report::item(const QString &name) const
{
    // Bands are searched first, then each group's header and footer in the order the groups were
    // added; the first match wins.
    for (const auto &band : m_bands)
        if (ReportItem *found = band->item(name))
            return found;
    for (const auto &group : m_groups) {
        if (ReportItem *found = group->header.item(name))
            return found;
        if (ReportItem *found = group->footer.item(name))
            return found;
    }
    return nullptr;
}

int Report::render(ReportCanvas &canvas) { return ReportRenderer(*this, canvas).run(); }

bool Report::paint(QPagedPaintDevice &device)
{
    // The device gets no margins because the renderer places every band inside the report's own
    // margins.
    device.setPageLayout(QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PainterCanvas canvas(painter, device);
    render(canvas);
    // The result is end()'s, so a device that could not finish its output reports false.
    return painter.end();
}

bool Report::print(QPrinter &printer)
{
    // The layout places everything from the paper's corner; the printer adds no margins.
    printer.setFullPage(true);
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
    return paint(printer);
}

bool Report::writePdf(const QString &path, QString *error)
{
    {
        // The inner scope destroys the writer, which completes the file before its size is
        // checked.
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Vesquim"));
        if (!paint(writer)) {
            if (error)
                *error = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
            return false;
        }
    }
    QFile written(path);
    // A missing or empty file counts as a failure even when painting reported success.
    if (!written.exists() || written.size() == 0) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        return false;
    }
    return true;
}

QVector<ReportPage> Report::pages()
{
    ReportTextSink sink;
    render(sink);
    return sink.pages();
}

void Report::preview(QWidget *parent) { ReportPreview::show(*this, parent); }
