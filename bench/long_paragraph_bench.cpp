// The edit box on a document that is one long paragraph (a file with lone
// LFs only): opening it and typing into it.
#include "bench_util.h"

#include "platform/text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using vorn::platform::TextBox;

namespace {

// Lines of 60 bytes ended by a lone LF: no CR LF, so one paragraph.
QByteArray oneParagraph(int bytes) {
    const QByteArray line = "The quick brown fox jumps over the lazy dog 0123456789 abc\n";
    QByteArray doc;
    while (doc.size() < bytes)
        doc += line;
    doc.truncate(bytes);
    return doc;
}

void typeInto(TextBox& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&box, &press);
    box.viewport()->repaint();
}

void BM_LongParagraphOpen(benchmark::State& state) {
    const QByteArray doc = oneParagraph(int(state.range(0)));
    TextBox box(nullptr, state.range(1) != 0);
    box.resize(600, 400);
    box.show();
    for (auto _ : state) {
        box.setText(doc);
        box.viewport()->repaint();
    }
    state.SetLabel(state.range(1) ? "wrap" : "no wrap");
}
BENCHMARK(BM_LongParagraphOpen)
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_LongParagraphKeystroke(benchmark::State& state) {
    const QByteArray doc = oneParagraph(int(state.range(0)));
    TextBox box(nullptr, state.range(1) != 0);
    box.resize(600, 400);
    box.show();
    box.setText(doc);
    box.setSelStart(int(doc.size() / 2));
    box.viewport()->repaint();
    for (auto _ : state)
        typeInto(box);
    state.SetLabel(state.range(1) ? "wrap" : "no wrap");
}
BENCHMARK(BM_LongParagraphKeystroke)
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
