#pragma once
// Rich text laid out page by page on a paged device (a printer, a PDF file)
// inside page margins given in twips from the paper's edges. Every page
// takes at least one line, so a line taller than the page (a large picture)
// is printed clipped on a page of its own instead of stalling the job.

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

namespace vorn::print {

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The rectangle inside the margins, in twips from the paper's top-left
// corner; negative margins count as 0. Empty when the margins leave nothing.
QRect drawingArea(QSize paperTwips, Margins margins);

// One laid-out line: its top and bottom in layout units, down the document.
struct LineExtent {
    double top = 0;
    double bottom = 0;
};

// One page: the band [top, bottom) of the layout it shows and its lines
// [firstLine, endLine).
struct PageSpan {
    double top = 0;
    double bottom = 0;
    int firstLine = 0;
    int endLine = 0;
};

// Splits lines into pages of pageHeight: a page takes the following lines
// while they end within it, and always at least one (clipped to the page
// when taller). No lines give one empty page.
std::vector<PageSpan> paginate(const std::vector<LineExtent>& lines, double pageHeight);

// The lines of a laid-out document, in document order.
std::vector<LineExtent> documentLines(QTextDocument& doc);

enum class PrintResult { Printed, EmptyArea, Stopped, DeviceFailed };

struct PrintOutcome {
    PrintResult result = PrintResult::Printed;
    int pages = 0;
};

// Prints a copy of doc laid out at the device's resolution inside the
// margins (twips from the paper's edges). shouldStop is asked before each
// page; true ends the job there (pages printed stay printed).
PrintOutcome printDocument(const QTextDocument& doc, QPagedPaintDevice& device, Margins margins,
                           const std::function<bool()>& shouldStop = {});

} // namespace vorn::print
