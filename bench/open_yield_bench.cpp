// Opening a large textual document must let the window repaint: the longest
// stretch without a pass of the event loop, while the file's bytes are
// decoded and the edit box is filled, against the same work done in one go
// (the box filled by a single setPlainText), measured in the same iteration.
#include "bench_util.h"

#include "core/base/byte_text.h"
#include "core/text/optimise_cells.h"
#include "core/text/text_document_file.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>

using vorn::platform::TextBox;

namespace {

// Lines of about 60 bytes with CR LF, controls and high bytes.
QByteArray fileBytes(int bytes) {
    const QByteArray line =
        "The quick brown fox \x0b jumps over\xA0the lazy dog \x80\x9f\xe9 0123 45";
    return vorn::bench::repeatedLines(line, bytes);
}

// The longest time between two yields (or the start, or the end).
struct GapMeter {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    void start() {
        clock.start();
        last = 0;
        longest = 0;
    }
    void mark() {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    }
};

// Per-iteration means of a yielding run beside the same work in one go.
void reportAgainstOneGo(benchmark::State& state, double gapMs, double oneGoMs, double totalMs) {
    const double n = double(state.iterations());
    state.counters["longest_gap_ms"] = gapMs / n;
    state.counters["one_go_ms"] = oneGoMs / n;
    state.counters["yielding_total_ms"] = totalMs / n;
    state.counters["gap_to_one_go"] = gapMs / oneGoMs;
    state.counters["total_to_one_go"] = totalMs / oneGoMs;
}

void BM_OpenTextLongestGap(benchmark::State& state) {
    const QByteArray bytes = fileBytes(int(state.range(0)));
    TextBox box(nullptr, true);
    box.resize(600, 400);
    box.show();
    GapMeter gap;
    double gapMs = 0, oneGoMs = 0, totalMs = 0;
    for (auto _ : state) {
        // In one go: decode, then the whole text set at once.
        QElapsedTimer one;
        one.start();
        const QByteArray once = vorn::TextDocumentFile::decode(bytes);
        box.setPlainText(vorn::bytesToDisplay(once));
        oneGoMs += one.nsecsElapsed() / 1e6;
        box.setText(QByteArray());

        // As the window opens: yielding at each progress step and piece.
        vorn::platform::setDoEventsHook([&](long) { gap.mark(); });
        gap.start();
        const QByteArray text = vorn::TextDocumentFile::decode(
            bytes, [](int) { vorn::platform::doEventsExceptInput(); });
        box.setText(text);
        gap.mark();
        vorn::platform::setDoEventsHook(nullptr);
        gapMs += gap.longest / 1e6;
        totalMs += gap.clock.nsecsElapsed() / 1e6;
        box.setText(QByteArray());
    }
    reportAgainstOneGo(state, gapMs, oneGoMs, totalMs);
}
BENCHMARK(BM_OpenTextLongestGap)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Saving: the phases of a save of the box's text, each timed, so the longest
// one shows what a yield between phases would leave.
void BM_SaveTextPhases(benchmark::State& state) {
    const QByteArray bytes = fileBytes(int(state.range(0)));
    TextBox box(nullptr, true);
    box.setText(vorn::TextDocumentFile::decode(bytes));
    const QString path = QDir::temp().filePath(QStringLiteral("vorn_save_bench.vnt"));
    double textMs = 0, writeMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QByteArray text = box.Text();
        textMs += t.nsecsElapsed() / 1e6;
        t.restart();
        benchmark::DoNotOptimize(vorn::TextDocumentFile::write(path, text).ok);
        writeMs += t.nsecsElapsed() / 1e6;
    }
    QFile::remove(path);
    const double n = double(state.iterations());
    state.counters["text_ms"] = textMs / n;
    state.counters["write_ms"] = writeMs / n;
}
BENCHMARK(BM_SaveTextPhases)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole-text optimisation as the window runs it: the core pass, then the
// text replaced as one undoable edit, by pieces with the window repainting
// between them. The reference is the same replace in one go (select all,
// replace the selection).
void BM_OptimiseTextLongestGap(benchmark::State& state) {
    QByteArray bytes;
    const QByteArray line = "cells \x9e"
                            "000000\x9e"
                            "000000 text\x9e"
                            "000000\x9e"
                            "000000\r\n";
    while (bytes.size() < state.range(0))
        bytes += line;
    TextBox box(nullptr, true);
    box.resize(600, 400);
    box.show();
    GapMeter gap;
    double passMs = 0, oneGoMs = 0, gapMs = 0, totalMs = 0;
    for (auto _ : state) {
        box.setText(bytes);
        QElapsedTimer t;
        t.start();
        const auto text = vorn::optimiseBlankCells(box.Text(), vorn::kOptimizeTotal);
        passMs += t.nsecsElapsed() / 1e6;
        t.restart();
        box.setSelStart(0);
        box.setSelLength(box.textLength());
        box.setSelText(*text);
        oneGoMs += t.nsecsElapsed() / 1e6;

        box.setText(bytes);
        vorn::platform::setDoEventsHook([&](long) { gap.mark(); });
        gap.start();
        box.replaceText(*text);
        gap.mark();
        vorn::platform::setDoEventsHook(nullptr);
        gapMs += gap.longest / 1e6;
        totalMs += gap.clock.nsecsElapsed() / 1e6;
    }
    state.counters["pass_ms"] = passMs / double(state.iterations());
    reportAgainstOneGo(state, gapMs, oneGoMs, totalMs);
}
BENCHMARK(BM_OptimiseTextLongestGap)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 1 MB RTF document read as the graphical window opens it: the reader
// yields at each progress step, then the read document is copied in.
void BM_OpenRtfLongestGap(benchmark::State& state) {
    vorn::platform::RichTextBox maker;
    maker.setText(fileBytes(int(state.range(0)) * 3 / 4));
    const QByteArray rtf = maker.TextRTF();
    vorn::platform::RichTextBox box;
    box.resize(600, 400);
    box.show();
    GapMeter gap;
    double gapMs = 0, totalMs = 0;
    for (auto _ : state) {
        vorn::platform::setDoEventsHook([&](long) { gap.mark(); });
        gap.start();
        box.setTextRTF(rtf, [](int) { vorn::platform::doEventsExceptInput(); });
        gap.mark();
        vorn::platform::setDoEventsHook(nullptr);
        gapMs += gap.longest / 1e6;
        totalMs += gap.clock.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["rtf_bytes"] = double(rtf.size());
    state.counters["longest_gap_ms"] = gapMs / n;
    state.counters["total_ms"] = totalMs / n;
    state.counters["gap_to_total"] = gapMs / totalMs;
}
BENCHMARK(BM_OpenRtfLongestGap)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
