/*
 * Checks page printing in twips. drawingArea takes the margins, given as left, top, right and
 * bottom, off the page. paginate splits measured line extents into pages of whole lines.
 * printDocument lays out a QTextDocument on a QPdfWriter page by page and returns a result and a
 * page count. The PDFs are counted and read back with the test_pdf helpers, and the text checks
 * are skipped when those give no text.
 */
#include "core/print/page_print.h"
#include "test_pdf.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

using namespace vorn::print;

namespace {

// A4 is 11906 x 16838 twips.
const QSize kA4Twips(11906, 16838);

std::vector<LineExtent> evenLines(int count, double height) {
    std::vector<LineExtent> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({i * height, (i + 1) * height});
    return lines;
}

// Lines are numbered from 1 with no newline after the last, so a count of 0 gives an empty text.
QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "Line " + QByteArray::number(i) + (i < count ? "\n" : "");
    return text;
}

} // namespace

TEST(PagePrintTest, DrawingAreaClampsNegativeMarginsAndRefusesNothingLeft) {
    // The area is the page less its margins: 11906 - 1728 - 1728 = 8450 wide and 16838 - 1440 -
    // 1440 = 13958 high.
    EXPECT_EQ(drawingArea(kA4Twips, {1728, 1440, 1728, 1440}), QRect(1728, 1440, 8450, 13958));
    // Negative margins count as zero, so the area is the whole page.
    EXPECT_EQ(drawingArea(kA4Twips, {-500, -1, 0, 0}), QRect(0, 0, 11906, 16838));
    EXPECT_TRUE(drawingArea(kA4Twips, {6000, 0, 5906, 0}).isEmpty()); // width exactly 0
    // Together, top and bottom margins of 32767 exceed the page height, and the area comes out
    // empty rather than negative.
    EXPECT_TRUE(drawingArea(kA4Twips, {0, 32767, 0, 32767}).isEmpty());
    // 16838 - 8000 - 8837 leaves a height of 1, which is still a drawing area.
    EXPECT_EQ(drawingArea(kA4Twips, {0, 8000, 0, 8837}).height(), 1);
}

TEST(PagePrintTest, PagesTakeWholeLinesAndAlwaysAdvance) {
    // Ten lines of 10 in pages of 35: 3, 3, 3, 1.
    std::vector<PageSpan> pages = paginate(evenLines(10, 10), 35);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].endLine, 3);
    EXPECT_EQ(pages[0].bottom, 30);
    EXPECT_EQ(pages[1].firstLine, 3);
    EXPECT_EQ(pages[1].top, 30);
    EXPECT_EQ(pages[3].firstLine, 9);
    EXPECT_EQ(pages[3].endLine, 10);

    // A page that holds its lines exactly takes them all.
    EXPECT_EQ(paginate(evenLines(7, 5), 35).size(), 1u);

    // A line taller than the page (a big picture) gets a page of its own,
    // clipped to the page; the lines around it go on as usual.
    std::vector<LineExtent> tall = {{0, 10}, {10, 500}, {500, 510}};
    // The middle line is 490 high, more than the page of 100. Its page holds just that line,
    // clipped to 100, so pagination moves on past it.
    pages = paginate(tall, 100);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].firstLine, 1);
    EXPECT_EQ(pages[1].endLine, 2);
    EXPECT_EQ(pages[1].bottom - pages[1].top, 100);
    EXPECT_EQ(pages[2].firstLine, 2);

    // No lines: one empty page.
    EXPECT_EQ(paginate({}, 100).size(), 1u);
}

TEST(PagePrintTest, PrintsPagesToPdf) {
    QTemporaryDir dir;
    const struct {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {300, 0}};
    // A page count of 0 in the cases means it is not checked. The 300-line count is kept for the
    // checks after the loop.
    int pagesOf300 = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString("doc%1.pdf").arg(c.lines));
        QTextDocument doc;
        doc.setPlainText(QString::fromLatin1(numberedLines(c.lines)));
        PrintOutcome outcome;
        {
            // The writer lives in its own block so the PDF is complete before its pages are
            // counted.
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            outcome = printDocument(doc, pdf, {1728, 1440, 1728, 1440});
        }
        EXPECT_EQ(outcome.result, PrintResult::Printed);
        // The file must hold exactly as many pages as printDocument reports.
        EXPECT_EQ(vorn::test::pdfPageCount(path), outcome.pages);
        if (c.pages) {
            EXPECT_EQ(outcome.pages, c.pages) << c.lines;
        }
        if (c.lines == 300) pagesOf300 = outcome.pages;
    }
    // 300 lines take several pages; each line is printed once, in order.
    EXPECT_GT(pagesOf300, 3);
    const QString text = vorn::test::pdfText(dir.filePath("doc300.pdf"));
    // pdfText can give an empty text, and then the text checks are skipped.
    if (!text.isEmpty()) {
        for (int i = 1; i <= 300; ++i)
            EXPECT_EQ(text.count(QRegularExpression(QString("\\bLine %1\\b").arg(i))), 1) << i;
        EXPECT_LT(text.indexOf("Line 299"), text.indexOf("Line 300"));
    }
}

TEST(PagePrintTest, WiderMarginsGiveMorePages) {
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QString::fromLatin1(numberedLines(200)));
    // Each call writes the same file anew and returns the page count for the given margins and
    // orientation.
    auto pagesWith = [&](Margins m, bool landscape) {
        QPdfWriter pdf(dir.filePath("m.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        if (landscape) pdf.setPageOrientation(QPageLayout::Landscape);
        return printDocument(doc, pdf, m).pages;
    };
    const int normal = pagesWith({1728, 1440, 1728, 1440}, false);
    EXPECT_GT(pagesWith({1728, 6000, 1728, 6000}, false), normal);
    // Landscape A4 is shorter than portrait, so fewer lines fit on each page.
    EXPECT_GT(pagesWith({1728, 1440, 1728, 1440}, true), normal);
    // Negative margins are clamped to zero, which leaves more room than the normal margins.
    EXPECT_LT(pagesWith({-100, -100, 0, 0}, false), normal);
}

TEST(PagePrintTest, NothingFitsOrStopped) {
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QString::fromLatin1(numberedLines(400)));
    {
        QPdfWriter pdf(dir.filePath("none.pdf"));
        // A top margin of 20000 twips leaves no drawing area, so the result is EmptyArea and no
        // page is counted.
        const PrintOutcome outcome = printDocument(doc, pdf, {0, 20000, 0, 0});
        EXPECT_EQ(outcome.result, PrintResult::EmptyArea);
        EXPECT_EQ(outcome.pages, 0);
    }
    int asked = 0;
    QPdfWriter pdf(dir.filePath("stop.pdf"));
    const PrintOutcome outcome =
        printDocument(doc, pdf, {1728, 1440, 1728, 1440}, [&] { return ++asked == 3; });
    EXPECT_EQ(outcome.result, PrintResult::Stopped);
    EXPECT_EQ(outcome.pages, 2);
}

TEST(PagePrintTest, PictureTallerThanThePageStillEnds) {
    QTemporaryDir dir;
    QTextDocument doc;
    // At 4000 pixels tall, the picture is a single line taller than the drawing area, so it gets a
    // clipped page of its own.
    QImage tall(50, 4000, QImage::Format_RGB32);
    tall.fill(Qt::black);
    doc.addResource(QTextDocument::ImageResource, QUrl("tall"), tall);
    QTextCursor cursor(&doc);
    cursor.insertText("before");
    cursor.insertBlock();
    QTextImageFormat image;
    image.setName("tall");
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertText("after");
    const QString path = dir.filePath("tall.pdf");
    PrintOutcome outcome;
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        outcome = printDocument(doc, pdf, {1728, 1440, 1728, 1440});
    }
    EXPECT_EQ(outcome.result, PrintResult::Printed);
    EXPECT_EQ(outcome.pages, 3); // "before", the clipped picture, "after"
    EXPECT_EQ(vorn::test::pdfPageCount(path), 3);
}

TEST(PagePrintTest, MarginsCountFromThePapersEdgeWhateverThePrintableArea) {
    // pdftotext is run directly below, so the test is skipped without it.
    if (!vorn::test::havePdfTools()) GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText("Hello");
    for (double offsetMm : {0.0, 10.0}) {
        const QString path = dir.filePath("edge.pdf");
        {
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            // A printer whose printable area starts 10 mm inside the paper.
            pdf.setPageMargins(QMarginsF(offsetMm, offsetMm, offsetMm, offsetMm),
                               QPageLayout::Millimeter);
            // 1440 twips is one inch, or 72 points, and 2880 twips is two inches, or 144 points.
            // The text must land there for both printable offsets, which shows the margins count
            // from the paper's edge.
            printDocument(doc, pdf, {1440, 2880, 1440, 1440}); // 1 inch, 2 inches
        }
        QProcess p;
        p.start("pdftotext", {"-bbox", path, "-"});
        p.waitForFinished(30000);
        const QRegularExpressionMatch m =
            QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Hello<")
                .match(QString::fromUtf8(p.readAllStandardOutput()));
        ASSERT_TRUE(m.hasMatch()) << offsetMm;
        EXPECT_NEAR(m.captured(1).toDouble(), 72.0, 1.5) << offsetMm;  // points
        EXPECT_NEAR(m.captured(2).toDouble(), 144.0, 4.0) << offsetMm; // the line's top
    }
}
