// Find next and Replace all in the find window over a text window's box.
// Find next with no hit visits every position of 10 KB, 100 KB and 1 MB:
// the time per byte must stay flat (a scan that read the document afresh
// at every position would grow with the square of its length). Replace all
// makes 1,000 replacements in 100 KB. Side by side, measured in the same
// run: one plain pass (the box's text read once and searched), and at the
// end the ratios are printed.

#include "bench_util.h"

#include "app/MDIFrm.h"
#include "app/settings.h"
#include "common/handover.h"
#include "core/text/byte_search.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "text/EditTextFindFrm.h"
#include "text/EditTextFrm.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace vorn::platform;

namespace {

std::map<std::string, double> gNsPerByte;

// Lines of 1 to 60 letters; `hits` lines, spread evenly, end in "QQ".
QByteArray document(qsizetype bytes, int hits) {
    QList<QByteArray> lines;
    qsizetype size = 0;
    unsigned seed = 11;
    while (size < bytes) {
        seed = seed * 1103515245u + 12345u;
        const int len = 1 + int((seed >> 16) % 60);
        QByteArray line;
        for (int i = 0; i < len; ++i)
            line.append(char('a' + (i * 7 + len) % 23));
        size += line.size() + 2;
        lines.append(line);
    }
    for (int j = 0; j < hits; ++j)
        lines[qsizetype(j) * lines.size() / hits].append("QQ");
    return lines.join("\r\n");
}

struct Windows {
    QTemporaryDir dir;
    Windows() {
        setProgramFolder(dir.path());
        UiScript::start(
            [](const QString& why) { std::fprintf(stderr, "UI: %s\n", qPrintable(why)); });
        gTxtWWrap = 1;
        gCharTool = 0;
        EditTextFrm::showWindow();
        MostrarEditTextFindFrm();
    }
    ~Windows() {
        EditTextFindFrm::instance().unloadNow();
        EditTextFrm::instance().unloadNow();
        UiScript::stop();
    }
    TextBox& box() { return *EditTextFrm::instance().boxInUse(); }
    EditTextFindFrm& find() { return EditTextFindFrm::instance(); }
};

void record(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["ns_per_byte"] = benchmark::Counter(
        double(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void findNextNoHit(benchmark::State& state) {
    Windows w;
    const QByteArray text = document(state.range(0) << 10, 0);
    w.box().setText(text);
    w.find().Text1->setText("zzz");
    for (auto _ : state) {
        gSavedCaretPos = 0;
        UiScript::push(UiAnswer::msgBox(vbOK));
        w.find().Command1_Click();
    }
    record(state, text.size());
}

// The reference: the document read from the box once and searched once.
void plainPass(benchmark::State& state) {
    Windows w;
    const QByteArray text = document(state.range(0) << 10, 0);
    w.box().setText(text);
    for (auto _ : state) {
        const QByteArray t = w.box().Text();
        benchmark::DoNotOptimize(vorn::findText(t, "zzz", 0, false));
    }
    record(state, text.size());
}

void replaceAll(benchmark::State& state) {
    Windows w;
    const QByteArray text = document(100 << 10, 1000);
    w.find().Text1->setText("QQ");
    w.find().Text2->setText("RRR");
    for (auto _ : state) {
        state.PauseTiming();
        w.box().setText(text);
        UiScript::push(UiAnswer::msgBox(vbOK));
        state.ResumeTiming();
        w.find().Command5_Click();
    }
    if (w.box().Text().count("RRR") != 1000) state.SkipWithError("not 1,000 replacements");
    record(state, text.size());
}

} // namespace

BENCHMARK(findNextNoHit)
    ->ArgName("KB")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(plainPass)->ArgName("KB")->Arg(10)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(replaceAll)->Unit(benchmark::kMillisecond);

namespace {

// Keeps each run's time per byte, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("ns_per_byte");
            if (it != r.counters.end()) gNsPerByte[r.benchmark_name()] = it->second.value * 1e9;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto at = [](const std::string& name) {
        auto it = gNsPerByte.find(name);
        return it == gNsPerByte.end() ? 0.0 : it->second;
    };
    for (const char* kb : {"10", "100", "1024"}) {
        const double scan = at(std::string("findNextNoHit/KB:") + kb);
        const double plain = at(std::string("plainPass/KB:") + kb);
        if (scan > 0 && plain > 0)
            std::printf("Find next, %s KB: %.2f ns/byte; reference %.2f ns/byte; ratio %.1f\n", kb,
                        scan, plain, scan / plain);
    }
    const double small = at("findNextNoHit/KB:10"), large = at("findNextNoHit/KB:1024");
    if (small > 0 && large > 0)
        std::printf("Find next per byte, 1 MB over 10 KB: %.2f (1 is linear)\n", large / small);
    const double replace = at("replaceAll"), plain100 = at("plainPass/KB:100");
    if (replace > 0 && plain100 > 0)
        std::printf(
            "Replace all, 1,000 hits in 100 KB: %.2f ns/byte; ratio to one plain pass %.1f\n",
            replace, replace / plain100);
    return 0;
}
