// Printing about 200 pages of text to a PDF file: our page-by-page printing
// inside the page setup's margins, and beside it Qt's own
// QTextDocument::print of the same document, with the ratio of the two.

#include "bench_util.h"

#include "core/print/page_print.h"

#include <QElapsedTimer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Twelve thousand short lines give a page count large enough that per-page cost dominates the
// timings.
constexpr int kLines = 12000; // about 200 A4 pages at 10 points

const QString& documentText() {
    // The text is built once, on the first call, and every benchmark shares it, so building the
    // string is never inside a timed loop.
    static const QString text = [] {
        QString t;
        for (int i = 0; i < kLines; ++i)
            t += QStringLiteral("Line %1 of the document: the quick brown fox jumps over the dog\n")
                     .arg(i);
        return t;
    }();
    return text;
}

// Each benchmark gets its own document with the same font and text, so both printers lay out
// identical input.
std::unique_ptr<QTextDocument> makeDocument() {
    auto doc = std::make_unique<QTextDocument>();
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    doc->setDefaultFont(font);
    doc->setPlainText(documentText());
    return doc;
}

const vorn::print::Margins kMargins{1728, 1440, 1728, 1440};

int ours(const QTextDocument& doc, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // The writer's own margins are zeroed, so the only margins this side sets are kMargins, which
    // are passed to printDocument.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The result's page count is returned so the benchmark can report how many pages were printed.
    return vorn::print::printDocument(doc, pdf, kMargins).pages;
}

void reference(QTextDocument& doc, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Qt paginates the document itself here and keeps the writer's default margins.
    doc.print(&pdf);
}

void BM_PrintDocumentToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    auto doc = makeDocument();
    int pages = 0;
    for (auto _ : state)
        pages = ours(*doc, dir.filePath("ours.pdf"));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintDocumentToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QTextDocumentPrintToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    auto doc = makeDocument();
    for (auto _ : state)
        reference(*doc, dir.filePath("qt.pdf"));
}
BENCHMARK(BM_QTextDocumentPrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both in one run: the reference time and ours over it.
void BM_PrintRatioToQt(benchmark::State& state) {
    QTemporaryDir dir;
    auto doc = makeDocument();
    double oursMs = 0, qtMs = 0;
    int pages = 0;
    // Both printers run in the same iteration, so machine load affects them alike.
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        pages = ours(*doc, dir.filePath("ours.pdf"));
        oursMs += t.nsecsElapsed() / 1e6;
        t.restart();
        reference(*doc, dir.filePath("qt.pdf"));
        qtMs += t.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["ours_ms"] = oursMs / n;
    state.counters["qt_ms"] = qtMs / n;
    // The ratio is total over total: for example, 900 ms for ours against 600 ms for Qt gives 1.5,
    // and any value above 1 means ours is slower.
    state.counters["ratio"] = oursMs / qtMs;
}
BENCHMARK(BM_PrintRatioToQt)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication is used as the application type, because Qt needs a GUI application for
    // fonts and PDF painting.
    return vorn::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
