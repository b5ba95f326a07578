// A text size chosen for a 5 MB graphical document: the window's command,
// which also checks that the document will open again at that size, against
// the same restyling of the box without the check, in turn at every
// iteration (extra_percent is what the check adds, in processor time of the
// main thread). Beside them, the check alone, and the check made by writing
// the document's RTF and measuring that, as it was made before.
#include "bench_util.h"

#include "app/MDIFrm.h"
#include "common/settings.h"
#include "core/rtf/rtf_reader.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/ui_script.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace vorn::platform;

namespace {

struct Env {
    QTemporaryDir dir;
    Env() {
        setProgramFolder(dir.path());
        setEndHook([] {});
        ResetDefaultSettings();
        // A message box here would mean the sample is too tall: a fault of the bench.
        UiScript::start([](const QString& why) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            std::abort();
        });
        MDIFrm::instance();
        EditGraphFrm& w = EditGraphFrm::showWindow();
        if (!w.box()->setTextRTF(vorn::bench::sampleRtf(5 << 20, 20, 20))) std::abort();
    }
};

Env& env() {
    static Env e;
    return e;
}

// The main thread's processor time in milliseconds: all of the change is
// done there, and other processes of a busy machine do not count.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What the command does to the box, without the check.
void restyle(RichTextBox& box, int points) {
    const int caret = box.SelStart();
    box.setSelStart(0);
    box.setSelLength(box.textLength());
    box.setSelFontSize(points);
    box.setSelStart(caret);
}

void BM_SizeChange5MB(benchmark::State& state) {
    env();
    EditGraphFrm& w = EditGraphFrm::instance();
    RichTextBox& box = *w.box();
    // The first change after the document came in lays it all out: untimed.
    restyle(box, 12);
    restyle(box, 10);
    double plainMs = 0, commandMs = 0;
    bool even = false;
    // Each way takes each change (10 to 12 points and back) and each turn
    // (first or second) as often.
    for (auto _ : state) {
        even = !even;
        for (const bool command : {!even, even}) {
            const bool up = command != even;
            const double start = threadMs();
            if (!command)
                restyle(box, up ? 12 : 10);
            else if (up)
                w.MnuFormatarTamanhodaletra12_Click();
            else
                w.MnuFormatarTamanhodaletra10_Click();
            (command ? commandMs : plainMs) += threadMs() - start;
        }
    }
    const double n = double(state.iterations());
    state.counters["plain_ms"] = plainMs / n;
    state.counters["with_check_ms"] = commandMs / n;
    state.counters["extra_percent"] = (commandMs - plainMs) / plainMs * 100;
}
BENCHMARK(BM_SizeChange5MB)->Unit(benchmark::kMillisecond)->Iterations(16);

void BM_HeightCheck5MB(benchmark::State& state) {
    env();
    const QTextDocument& doc = *EditGraphFrm::instance().box()->document();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorn::richTextTooTall(doc));
}
BENCHMARK(BM_HeightCheck5MB)->Unit(benchmark::kMillisecond);

void BM_HeightCheckThroughRtf5MB(benchmark::State& state) {
    env();
    const RichTextBox& box = *EditGraphFrm::instance().box();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorn::rtfOpenRefusal(box.TextRTF()));
}
BENCHMARK(BM_HeightCheckThroughRtf5MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
