// A keystroke in the graphical window's rich-text box with the caret status
// refreshed as the window does it (line from the caret's offset, column from
// that line's first offset, on every text and caret change), at the end of
// 1 MB and 10 MB documents. Each iteration also types into a 100 KB document:
// the ratio counter (large / 100 KB) must stay near 1.
#include "bench_util.h"

#include "platform/rich_text_box.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>

using vorn::platform::RichTextBox;

namespace {

QByteArray document(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes + 64);
    unsigned seed = 7;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        const int words = 1 + int((seed >> 16) % 30);
        for (int w = 0; w < words; ++w)
            text.append(w % 5 ? "word " : "longer ");
        text.append("\r\n");
    }
    return text;
}

struct Window {
    RichTextBox box;
    int line = 0, column = 0;
    explicit Window(qsizetype bytes) {
        box.resize(600, 400);
        box.setRightMargin(0);
        box.setText(document(bytes));
        box.show();
        box.setSelStart(box.textLength());
        auto update = [this] {
            const int start = box.SelStart();
            line = box.GetLineFromChar(start);
            column = start - box.lineIndex(line);
        };
        QObject::connect(&box, &QTextEdit::textChanged, update);
        QObject::connect(&box, &QTextEdit::cursorPositionChanged, update);
        update();
    }
    void type(const QString& ch, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        QCoreApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QCoreApplication::sendEvent(&box, &release);
    }
    // A word typed and erased: the document stays the same.
    double keystrokes() {
        QElapsedTimer t;
        t.start();
        type("x", Qt::Key_X);
        type(QString(), Qt::Key_Backspace);
        return t.nsecsElapsed() / 2e3; // microseconds per key
    }
};

void BM_GraphKeystroke(benchmark::State& state) {
    Window small(100 * 1024);
    Window large(state.range(0) * 1024 * 1024);
    double smallUs = 0, largeUs = 0;
    for (auto _ : state) {
        largeUs += large.keystrokes();
        state.PauseTiming();
        smallUs += small.keystrokes();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["us_per_key"] = largeUs / n;
    state.counters["us_per_key_100KB"] = smallUs / n;
    state.counters["ratio"] = largeUs / smallUs;
}
BENCHMARK(BM_GraphKeystroke)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("MB")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
