// Memory and time of the integrity test, the HTML export and the PDF export
// of a large textual document (1, 15 and 60 MB) open in the textual window:
// the peak resident size each adds above the window already holding the
// document, per byte of document (target: about 4), and its time. The
// reference of the same run is what opening the document added (the edit
// box filled), per byte. The exports run their window's steps: the text
// taken from the box, the page built and saved; the text written to the
// temporary file and converted.
#include "bench_util.h"

#include "app/MDIFrm.h"
#include "core/base/save_file.h"
#include "core/export/html_page.h"
#include "core/export/pdf_writer.h"
#include "export/EditTextGuardarHPFrm.h"
#include "export/integrity_test.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

qint64 statusKib(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Starts a new peak at the present size.
void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The textual document of bench/open_memory.py, with a quoted word in every
// tenth line so that the integrity report has lines too.
QByteArray document(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes + 128);
    for (int line = 0; text.size() < bytes; ++line) {
        text += "Line of text with \x0b"
                "Bbold\x0b"
                "B words, Line of text with \x0b"
                "Bbold\x0b"
                "B words, ";
        if (line % 10 == 0) text += "\"quoted\" ";
        text += "\r\n";
    }
    text.truncate(bytes);
    return text;
}

void measure(benchmark::State& state, const std::function<void(vorn::platform::TextBox&)>& work) {
    const QByteArray text = document(state.range(0) << 20);
    MDIFrm::instance();
    for (auto _ : state) {
        EditTextFrm& w = EditTextFrm::showWindow();
        const qint64 before = statusKib("VmRSS:");
        resetPeak();
        w.boxInUse()->setText(text);
        QCoreApplication::processEvents();
        const qint64 openAdded = statusKib("VmHWM:") - before;
        const qint64 open = statusKib("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        work(*w.boxInUse());
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const qint64 added = statusKib("VmHWM:") - open;
        state.counters["ms"] = ms;
        state.counters["added_per_byte"] = added * 1024.0 / text.size();
        state.counters["open_added_per_byte"] = openAdded * 1024.0 / text.size();
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        w.boxInUse()->setText({});
        QCoreApplication::processEvents();
    }
    state.counters["MB"] = double(text.size()) / (1 << 20);
}

void BM_IntegrityTest(benchmark::State& state) {
    measure(state, [](vorn::platform::TextBox&) { VerifyHpString(); });
}

void BM_HtmlExport(benchmark::State& state) {
    measure(state, [](vorn::platform::TextBox& box) {
        vorn::HtmlLook look;
        look.fontName = "Courier";
        const QByteArray page = vorn::htmlPageFileBytes(box.Text(), look);
        if (!vorn::saveFileBytes(folder().path() + "/page.htm", page)) std::abort();
    });
}

void BM_PdfExport(benchmark::State& state) {
    measure(state, [](vorn::platform::TextBox& box) {
        const QString input = folder().path() + "/text.txt";
        {
            const QByteArray text = box.Text();
            QFile f(input);
            if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() ||
                f.write("\r\n") != 2)
                std::abort();
        }
        const QString error = vorn::convertToPdf(input, folder().path() + "/out.pdf", {}, {},
                                                 QDateTime::currentDateTime());
        if (!error.isEmpty()) std::abort();
    });
}

#define SIZES ->Arg(1)->Arg(15)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1)
BENCHMARK(BM_IntegrityTest) SIZES;
BENCHMARK(BM_HtmlExport) SIZES;
BENCHMARK(BM_PdfExport) SIZES;

} // namespace

int main(int argc, char** argv) {
    vorn::bench::useProgramMalloc();
    return vorn::bench::runBenchmarks(argc, argv);
}
