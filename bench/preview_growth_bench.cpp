// Opening each preview window (progress window, compile, document, the window
// shown) for 64 KB, 256 KB and 1 MB of lines of a few words and eight graphic
// cells each, as View > Preview all > With Word Wrap does; the normal preview
// also with every other line underlined above an inverse one (styled:1).
// Counters: cpu_ms = processor time of this thread per opening, cpu_us_per_kb
// = the same per KB of text (flat across the sizes when the cost grows
// linearly), pictures = the pictures of the preview, spaced = the paragraphs
// given room under an underline, bar1_changes and bar2_changes = the values
// the progress window's two bars took (each a screen reader hears).
#include "bench_util.h"

#include "common/handover.h"
#include "platform/rich_text_box.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// The paragraphs laid out with room under their lines.
int countSpaced(const QTextDocument& document) {
    int spaced = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().lineHeightType() == QTextBlockFormat::LineDistanceHeight) ++spaced;
    return spaced;
}

int countPictures(const QTextDocument& document) {
    int pictures = 0;
    const QString text = document.toPlainText();
    for (QChar c : text)
        if (c == QChar::ObjectReplacementCharacter) ++pictures;
    return pictures;
}

// The cell lines, each word of every other line underlined and of the lines
// between inverse.
QByteArray underlinesOverInverse(qsizetype bytes) {
    QByteArray text = vorn::bench::cellLines(bytes);
    bool under = true;
    for (qsizetype at = 0; at < text.size(); under = !under) {
        const char mark = under ? 'U' : 'V';
        text.insert(at + 4, QByteArray("\x0b") + mark);
        text.insert(at, QByteArray("\x0b") + mark);
        at = text.indexOf("\r\n", at) + 2;
    }
    return text;
}

template <class Preview>
void openPreview(benchmark::State& state, void (*launch)(), QTextDocument* (*documentOf)()) {
    const QByteArray text = state.range(1) ? underlinesOverInverse(state.range(0))
                                           : vorn::bench::cellLines(state.range(0));
    double cpu = 0, wall = 0, bar1 = 0, bar2 = 0;
    int pictures = 0, spaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gPreviewText = text;
        gPreviewLineBreaks = 1;
        WaitFrm& wait = WaitFrm::instance();
        int changes1 = 0, changes2 = 0;
        QObject::connect(wait.ProgressBar1, &QProgressBar::valueChanged, [&] { ++changes1; });
        QObject::connect(wait.ProgressBar2, &QProgressBar::valueChanged, [&] { ++changes2; });
        state.ResumeTiming();
        const double start = threadCpuSeconds();
        QElapsedTimer t;
        t.start();
        launch();
        QCoreApplication::processEvents();
        wall += t.nsecsElapsed() / 1e9;
        cpu += threadCpuSeconds() - start;
        state.PauseTiming();
        bar1 += changes1;
        bar2 += changes2;
        if (QTextDocument* d = documentOf()) {
            pictures = countPictures(*d);
            spaced = countSpaced(*d);
        }
        if (auto* p = Preview::loaded()) p->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["cpu_us_per_kb"] = cpu / n * 1e6 / (double(text.size()) / 1024);
    state.counters["pictures"] = pictures;
    state.counters["spaced"] = spaced;
    state.counters["bar1_changes"] = bar1 / n;
    state.counters["bar2_changes"] = bar2 / n;
}

void BM_OpenHp48Preview(benchmark::State& state) {
    openPreview<EditTextPreviewFrm>(state, &ShowHp48PreviewWithWait, [] {
        auto* p = EditTextPreviewFrm::loaded();
        return p ? p->Text4->document() : nullptr;
    });
}

void BM_OpenNormalPreview(benchmark::State& state) {
    openPreview<EditTextPreviewNormalFrm>(state, &ShowNormalPreviewWithWait, [] {
        auto* p = EditTextPreviewNormalFrm::loaded();
        return p ? p->Text4->document() : static_cast<QTextDocument*>(nullptr);
    });
}

} // namespace

BENCHMARK(BM_OpenHp48Preview)
    ->ArgNames({"bytes", "styled"})
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_OpenNormalPreview)
    ->ArgNames({"bytes", "styled"})
    ->ArgsProduct({{64 << 10, 256 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
