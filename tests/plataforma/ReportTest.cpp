/*
 * Exercises Report from layout to output: bands are built over a ReportTable, rendered with
 * pages(), and the resulting ReportPage texts, lines, fills and sizes are checked, along with the
 * file writePdf leaves on disk. Most tests share SmallReport, whose band heights make the page
 * breaks predictable, so the paging, stripe, counter and column expectations all rest on its row
 * capacity.
 */
#include "Report.h"
#include "ReportFonts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small report on a 100 x 100 mm page with 10 mm margins: page header 10 mm, title 10 mm
// (first page), column header 5 mm, detail rows of 5 mm, page footer 10 mm. The first page
// holds 9 rows, the next ones 11.
struct SmallReport {
    // The two column names are the ones the detail and group bands read; the grupo column stays
    // empty unless a group is passed.
    ReportTable rows{{QStringLiteral("grupo"), QStringLiteral("nome")}};
    Report report;

    // Page arithmetic behind the row counts: 80 mm remain inside the margins, and the page header,
    // footer and column header take 25, leaving 55 mm, or 11 rows of 5 mm; the title takes 10 more
    // on the first page, leaving 45 mm, or 9 rows.
    explicit SmallReport(int rowCount, double summaryHeight = 5, const QString &group = {})
    {
        for (int i = 1; i <= rowCount; ++i)
            rows.addRow({group, QStringLiteral("Linha %1").arg(i, 2, 10, QChar(u'0'))});
        const QFont font = reportFont(QStringLiteral("Arial"), 8);
        report.setPage(QPageSize(QSizeF(100, 100), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10));
        report.setDataSource(&rows);
        band(BandKind::PageHeader, 10).addLabel({}, {0, 0, 40, 5}, QStringLiteral("Cabeçalho"), font);
        band(BandKind::Title, 10).addLabel({}, {0, 0, 40, 5}, QStringLiteral("Título"), font);
        band(BandKind::ColumnHeader, 5).addLabel({}, {0, 0, 40, 5}, QStringLiteral("Colunas"), font);
        ReportBand &detail = band(BandKind::Detail, 5);
        detail.add<ReportSystemField>(QStringLiteral("numero"), QRectF(0, 0, 8, 5), ReportSystemField::Kind::RecordNumber, font);
        detail.addField(QStringLiteral("nome"), {10, 0, 30, 5}, QStringLiteral("nome"), font);
        band(BandKind::Summary, summaryHeight).addLabel({}, {0, 0, 40, 5}, QStringLiteral("Resumo"), font);
        band(BandKind::PageFooter, 10).add<ReportSystemField>(QStringLiteral("pagina"), QRectF(0, 0, 40, 5),
                                                              ReportSystemField::Kind::PageNumber, font,
                                                              Qt::AlignLeft, QStringLiteral("Página "));
    }
    // Fetches the report's band of that kind and sets its height before returning it, so the
    // constructor can add elements in the same expression.
    ReportBand &band(BandKind kind, double height)
    {
        ReportBand &b = report.band(kind);
        b.setHeight(height);
        return b;
    }
};

// Keeps only detail-row texts, recognised by their prefix, in the order the page lists them.
QStringList rowsOn(const ReportPage &page)
{
    QStringList names;
    for (const QString &text : page.textList())
        if (text.startsWith(QLatin1String("Linha ")))
            names << text;
    return names;
}

struct PagingCase {
    int rows;
    double summaryHeight;
    std::vector<int> rowsPerPage;
};

TEST(Report, BreaksPagesAboveThePageFooterAndRepeatsTheHeaders)
{
    // With 45 mm on the first page, 8 rows use 40 and the 5 mm summary still fits; 9 rows fill the
    // page, so the summary opens a page of its own; 25 rows give 9 + 11, then 5 rows (25 mm) plus
    // a 10 mm summary fit in 55.
    const PagingCase cases[] = {
        {8, 5, {8}},           // summary fits under the last row
        {9, 5, {9, 0}},        // the page is full: the summary goes to a page of its own
        {25, 10, {9, 11, 5}},
        {0, 5, {0}},           // no rows: title and summary still print
    };
    for (const PagingCase &c : cases) {
        SCOPED_TRACE(c.rows);
        SmallReport small(c.rows, c.summaryHeight);
        const QVector<ReportPage> pages = small.report.pages();
        ASSERT_EQ(pages.size(), qsizetype(c.rowsPerPage.size()));
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            const ReportPage &page = pages[p];
            EXPECT_EQ(page.sizeMm, QSizeF(100, 100));
            EXPECT_TRUE(page.contains(QStringLiteral("Cabeçalho")));
            EXPECT_TRUE(page.contains(QStringLiteral("Colunas")));
            EXPECT_EQ(page.contains(QStringLiteral("Título")), p == 0) << "the title prints on the first page only";
            EXPECT_EQ(page.contains(QStringLiteral("Resumo")), p == pages.size() - 1);
            EXPECT_EQ(page.textList().last(), QStringLiteral("Página %1").arg(p + 1)) << "the footer closes every page";
            QStringList expected;
            for (int i = 0; i < c.rowsPerPage[p]; ++i, ++next)
                expected << QStringLiteral("Linha %1").arg(next, 2, 10, QChar(u'0'));
            EXPECT_EQ(rowsOn(page), expected);
        }
        if (c.rows > 0) {
            const QString last = QStringLiteral("Linha %1").arg(c.rows, 2, 10, QChar(u'0'));
            // When the last page holds only the summary, the last row sits on the page before it:
            // for 9 rows the pages are {9, 0} and the index is 0.
            const int lastRowPage = c.rowsPerPage.back() > 0 ? int(pages.size()) - 1 : int(pages.size()) - 2;
            EXPECT_EQ(pages[lastRowPage].lineWith(last), QString::number(c.rows) + QStringLiteral(" | ") + last)
                << "the row number counts across pages";
        }
    }
}

TEST(Report, GroupHeadersAndFootersFollowTheKey)
{
    ReportTable rows({QStringLiteral("grupo"), QStringLiteral("nome")});
    for (const auto &[group, name] : {std::pair{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"C", "c1"}, {"C", "c2"}})
        rows.addRow({QString::fromLatin1(group), QString::fromLatin1(name)});
    Report report;
    report.setDataSource(&rows);
    const QFont font = reportFont(QStringLiteral("Arial"), 8);
    ReportGroup &group = report.addGroup(QStringLiteral("grupo"));
    group.header.setHeight(5);
    group.header.addLabel({}, {0, 0, 20, 5}, QStringLiteral("Grupo"), font);
    group.header.addField({}, {20, 0, 20, 5}, QStringLiteral("grupo"), font);
    group.footer.setHeight(5);
    group.footer.addLabel({}, {0, 0, 20, 5}, QStringLiteral("Fim"), font);
    group.footer.addField({}, {20, 0, 20, 5}, QStringLiteral("grupo"), font);
    report.band(BandKind::Detail).setHeight(5);
    report.band(BandKind::Detail).addField({}, {5, 0, 20, 5}, QStringLiteral("nome"), font);

    // A header is expected whenever grupo differs from the previous row, and a footer is expected
    // to close each run, including the last one.
    const QVector<ReportPage> pages = report.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].lines(), (QStringList{"Grupo | A", "a1", "a2", "Fim | A", "Grupo | B", "b1", "Fim | B",
                                             "Grupo | C", "c1", "c2", "Fim | C"}));
}

TEST(Report, StripesAlternateAcrossPagesOnlyWhileEnabled)
{
    bool enabled = true;
    SmallReport small(25);
    // The predicate captures enabled by reference and is read during rendering, so changing it
    // later changes what the next pages() call produces.
    small.report.setStripes({[&] { return enabled; }, Qt::red, Qt::blue});
    QVector<QColor> colours;
    for (const ReportPage &page : small.report.pages())
        for (const auto &fill : page.fills)
            colours << fill.second;
    // One fill per detail row across all three pages; the colours alternate by overall row, so row
    // 10, the first on page 2, is blue because its index 9 is odd.
    ASSERT_EQ(colours.size(), 25);
    for (int i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], i % 2 == 0 ? QColor(Qt::red) : QColor(Qt::blue)) << "row " << i + 1;

    enabled = false;
    for (const ReportPage &page : small.report.pages())
        EXPECT_TRUE(page.fills.isEmpty());
}

TEST(Report, RowCounterRunsFromTheCallersValueAndIsPutBack)
{
    SmallReport small(12);
    int counter = 5;
    small.report.setRowCounter(&counter);
    std::vector<int> seen;
    // The hook sees the counter before its row prints: starting at 5, the rows see 5, 6, 7 and so
    // on, so the third row, at 7, is the one skipped.
    small.report.band(BandKind::Detail).beforePrint = [&](ReportBand &, const ReportContext &context, BandPrint &print) {
        seen.push_back(context.rowCounter);
        print.print = context.rowCounter != 7;  // a hook may skip a band
    };
    const QVector<ReportPage> first = small.report.pages();
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(seen.front(), 5);
    // 12 rows starting from 5 end at 16, so the counter advances for every row, the skipped one
    // included.
    EXPECT_EQ(seen.back(), 16);
    EXPECT_FALSE(first[0].contains(QStringLiteral("Linha 03"))) << "the third row was skipped by its hook";
    seen.clear();
    const QVector<ReportPage> second = small.report.pages();
    EXPECT_EQ(seen.front(), 5) << "printing again (from a preview) starts from the same value";
    EXPECT_EQ(second[0].textList(), first[0].textList());
}

TEST(Report, DetailColumnsFillDownBeforeAcross)
{
    SmallReport small(20);
    small.report.setDetailColumns(2);
    const QVector<ReportPage> pages = small.report.pages();
    ASSERT_EQ(pages.size(), 2);
    // Two columns of 9 rows fill the first page with 18 rows, and the remaining 2 of the 20 go to
    // a second page.
    EXPECT_EQ(rowsOn(pages[0]).size(), 18);
    const auto left = [&](const QString &text) {
        for (const ReportPageText &t : pages[0].texts)
            if (t.text == text)
                return t.rectMm.left();
        return -1.0;
    };
    EXPECT_LT(left(QStringLiteral("Linha 09")), 50);
    EXPECT_GE(left(QStringLiteral("Linha 10")), 50) << "the tenth row starts the second column";
    // Row 10 heads the second column at the same height as row 1, so both are expected on one
    // line.
    EXPECT_EQ(pages[0].lineWith(QStringLiteral("Linha 01")), pages[0].lineWith(QStringLiteral("Linha 10")));
}

// Unlike the zero-row paging case, where the title and summary still print, turning printIfEmpty
// off is expected to give no pages at all.
TEST(Report, WithoutRowsAndWithoutPrintIfEmptyThereIsNoPage)
{
    SmallReport small(0);
    small.report.setPrintIfEmpty(false);
    EXPECT_TRUE(small.report.pages().isEmpty());
}

// The page sizes that the PDF states, in points.
QVector<QSizeF> pdfPageSizes(const QByteArray &pdf)
{
    QVector<QSizeF> sizes;
    // Matches only MediaBox arrays that start at 0 0 and captures the width and height; the bytes
    // are read as Latin-1 so every byte maps to one character.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    auto it = mediaBox.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

TEST(Report, WritesAPdfWithOnePageOfTheLayoutsSizePerPage)
{
    SmallReport small(25);
    small.report.setPage(QPageSize(QSizeF(136, 235), QPageSize::Millimeter), QPageLayout::Portrait,
                         QMarginsF(10, 10, 10, 10));
    small.report.setTitle(QStringLiteral("Teste"));
    const int pageCount = int(small.report.pages().size());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    QString error;
    ASSERT_TRUE(small.report.writePdf(path, &error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QVector<QSizeF> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), pageCount);
    for (const QSizeF &size : sizes) {
        // 136 mm is 136 / 25.4 × 72 ≈ 385.5 pt and 235 mm ≈ 666.1 pt; half a point allows for
        // rounding in the file.
        EXPECT_NEAR(size.width(), 136 / 25.4 * 72, 0.5);
        EXPECT_NEAR(size.height(), 235 / 25.4 * 72, 0.5);
    }

    // The text check is optional: without the tool on the path, the test ends after the size
    // checks.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return;  // the text check needs poppler-utils
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 25")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1").arg(pageCount)));
}

TEST(Report, WritingAPdfToAFolderThatDoesNotExistFails)
{
    SmallReport small(1);
    QString error;
    // The parent folder does not exist, so writing must fail and fill in the error text.
    EXPECT_FALSE(small.report.writePdf(QStringLiteral("/nao/existe/relatorio.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
