/*
 * Prints a QTextDocument on a paged device. The margins in twips give a drawing area, and a clone
 * of the document is laid out at that area's width on the device. Its lines are then gathered top
 * to bottom and split into page bands, and each band is drawn, translated and clipped to the area,
 * on its own page. drawingArea, documentLines and paginate are steps that printDocument runs in
 * that order; the caller's document is only cloned, never laid out for the device.
 */
#include "core/print/page_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace vorn::print {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// A quarter of a device pixel is trimmed from the top and bottom of each page's paint clip.
constexpr double kEdge = 0.25; // device pixels

} // namespace

QRect drawingArea(QSize paperTwips, Margins m) {
    const int left = qMax(0, m.left), top = qMax(0, m.top);
    const int right = qMax(0, m.right), bottom = qMax(0, m.bottom);
    // Computed in 64 bits so large margins cannot overflow the subtraction; a nonpositive result
    // means the margins meet or cross.
    const qint64 width = qint64(paperTwips.width()) - left - right;
    const qint64 height = qint64(paperTwips.height()) - top - bottom;
    if (width <= 0 || height <= 0) return {};
    return QRect(left, top, int(width), int(height));
}

std::vector<PageSpan> paginate(const std::vector<LineExtent>& lines, double pageHeight) {
    std::vector<PageSpan> pages;
    const int count = int(lines.size());
    // An empty line list still yields one empty page.
    if (count == 0) {
        pages.push_back({0, 0, 0, 0});
        return pages;
    }
    int i = 0;
    while (i < count) {
        PageSpan page;
        page.firstLine = i;
        page.top = lines[size_t(i)].top;
        // A first line taller than the page is cut at the page height. Example: with a page height
        // of 100 and lines [0,30), [30,90) and [90,140), the first page is [0,90) with two lines
        // and the second is [90,140) with one.
        page.bottom = qMin(lines[size_t(i)].bottom, page.top + pageHeight);
        ++i; // a page always takes its first line
        while (i < count && lines[size_t(i)].bottom <= page.top + pageHeight) {
            page.bottom = lines[size_t(i)].bottom;
            ++i;
        }
        page.endLine = i;
        pages.push_back(page);
    }
    return pages;
}

std::vector<LineExtent> documentLines(QTextDocument& doc) {
    std::vector<LineExtent> lines;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        // A block with no laid-out lines still counts as one line spanning its box, so its space
        // is kept in the bands.
        if (!text || text->lineCount() == 0) {
            lines.push_back({box.top(), box.bottom()});
            continue;
        }
        const double y = box.top();
        for (int n = 0; n < text->lineCount(); ++n) {
            const QTextLine line = text->lineAt(n);
            // QTextLine positions are relative to their block, so the block's top is added to
            // place them down the document.
            lines.push_back({y + line.y(), y + line.y() + line.height()});
        }
    }
    return lines;
}

PrintOutcome printDocument(const QTextDocument& doc, QPagedPaintDevice& device, Margins margins,
                           const std::function<bool()>& shouldStop) {
    PrintOutcome outcome;
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    const QPageLayout pageLayout = device.pageLayout();
    const QRect paper = pageLayout.fullRectPixels(dpiX);
    const QRect printable = pageLayout.paintRectPixels(dpiX);
    // The paper size is converted to twips so the margins, also in twips, can be subtracted
    // directly; the int cast truncates.
    const QSize paperTwips(int(paper.width() * kTwipsPerInch / dpiX),
                           int(paper.height() * kTwipsPerInch / dpiY));
    const QRect area = drawingArea(paperTwips, margins);
    if (area.isEmpty()) {
        outcome.result = PrintResult::EmptyArea;
        return outcome;
    }
    // The painter's origin is the printable area's corner; the margins count
    // from the paper's edge.
    const QRectF target(area.left() * dpiX / kTwipsPerInch - (printable.left() - paper.left()),
                        area.top() * dpiY / kTwipsPerInch - (printable.top() - paper.top()),
                        area.width() * dpiX / kTwipsPerInch, area.height() * dpiY / kTwipsPerInch);

    // The clone is laid out against the device, so the line breaks and bands match what is
    // painted.
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->documentLayout()->setPaintDevice(&device);
    // A zero document margin makes the layout start exactly at the target's corner.
    copy->setDocumentMargin(0);
    copy->setTextWidth(target.width());
    const std::vector<PageSpan> pages = paginate(documentLines(*copy), target.height());

    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.result = PrintResult::DeviceFailed;
        return outcome;
    }
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own prints black whatever the platform palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    for (size_t p = 0; p < pages.size(); ++p) {
        // Checked before every page including the first, so a stop can leave zero pages printed.
        if (shouldStop && shouldStop()) {
            outcome.result = PrintResult::Stopped;
            break;
        }
        // The device is already on its first page; only later pages need newPage.
        if (p > 0 && !device.newPage()) {
            outcome.result = PrintResult::DeviceFailed;
            break;
        }
        const PageSpan& page = pages[p];
        const double height = page.bottom - page.top;
        painter.save();
        painter.translate(target.left(), target.top());
        painter.setClipRect(QRectF(0, 0, target.width(), height));
        // Shifting by the band's top brings that band's layout position to the top of the target.
        painter.translate(0, -page.top);
        // The layout draws every line that touches its clip: keep the clip a
        // hair inside the page so the next page's first line is not drawn
        // here too (a PDF keeps clipped text, which readers then extract).
        context.clip = QRectF(0, page.top + kEdge, target.width(), qMax(0.0, height - 2 * kEdge));
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        ++outcome.pages;
    }
    painter.end();
    return outcome;
}

} // namespace vorn::print
