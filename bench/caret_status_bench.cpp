// Keystroke to caret-status update in a large document: a typed character
// goes through the edit box's key handling, and the status bar is refreshed
// from the change and key events as the text window does it. The cost must
// not grow with the document, so the same run shows 1 MB and 4 MB, in the
// word-wrapping and the non-wrapping box, with the caret in the middle of
// the text. Side by side: one plain pass over the text, what a status that
// rescanned the whole document per key would at least cost.
#include "bench_util.h"

#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "text/caret_status.h"

#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>

using vorn::platform::StatusBar;
using vorn::platform::TextBox;

namespace {

QByteArray document(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes + 64);
    unsigned seed = 7;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        const int len = 1 + int((seed >> 16) % 60);
        for (int i = 0; i < len; ++i)
            text.append(char('a' + (i * 7 + len) % 26));
        text.append("\r\n");
    }
    return text;
}

struct Window {
    std::unique_ptr<TextBox> box;
    StatusBar bar;
    explicit Window(bool wrap, qsizetype bytes) : box(std::make_unique<TextBox>(nullptr, wrap)) {
        for (int i = 0; i < 3; ++i)
            bar.addPanel(StatusBar::Style::Text);
        box->resize(600, 400);
        box->setText(document(bytes));
        box->setSelStart(box->textLength() / 2);
        auto update = [this] { vorn::showCaretStatus(bar, vorn::caretStatus(*box)); };
        QObject::connect(box.get(), &QPlainTextEdit::textChanged, update);
        QObject::connect(box.get(), &TextBox::keyDown, update);
        QObject::connect(box.get(), &TextBox::keyUp, update);
    }
    void type(const QString& ch, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        QCoreApplication::sendEvent(box.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QCoreApplication::sendEvent(box.get(), &release);
    }
};

// A character typed and then erased, so the document stays the same size.
void BM_KeystrokeStatus(benchmark::State& state) {
    const bool wrap = state.range(1) != 0;
    Window w(wrap, state.range(0) * 1024 * 1024);
    for (auto _ : state) {
        w.type("x", Qt::Key_X);
        w.type(QString(), Qt::Key_Backspace);
    }
    state.SetLabel(wrap ? "word wrap, 2 keys per iteration" : "no wrap, 2 keys per iteration");
}
BENCHMARK(BM_KeystrokeStatus)
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->ArgNames({"MB", "wrap"})
    ->Unit(benchmark::kMicrosecond);

// Reference: one pass over the whole text, twice per iteration.
void BM_RescanReference(benchmark::State& state) {
    const QByteArray text = document(state.range(0) * 1024 * 1024);
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            qsizetype lines = text.count('\n');
            benchmark::DoNotOptimize(lines);
        }
    }
    state.SetLabel("plain count of line breaks, twice");
}
BENCHMARK(BM_RescanReference)->Arg(1)->Arg(4)->ArgName("MB")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
