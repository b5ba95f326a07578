// Find next and Replace all in the find window over a text window's box.
// Find next with no hit visits every position of 10 KB, 100 KB and 1 MB:
// the time per byte must stay flat (a scan that read the document afresh
// at every position would grow with the square of its length). Replace all
// makes 1,000 replacements in 100 KB, and 1,024 or 100,000 in 1 MB and
// 10 MB (100,000 hits in 1 MB put several on a line), in the text window's box and in the graphical
// window's rich-text box. Side by side, measured in the same run: one plain pass (the box's text
// read once and searched) and sed making the same replacements in a file; at the end the ratios are
// printed.

#include "bench_util.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/text/byte_search.h"
#include "edition/EditTextFindFrm.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "text/EditTextFrm.h"

#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace vorn::platform;

namespace {

std::map<std::string, double> gNsPerByte;
std::map<std::string, double> gSeconds;

// Lines of 1 to 60 letters; `hits` times "QQ", spread evenly at line ends
// (several on a line when there are more hits than lines).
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
    // Never on the last line: a match that ends the text ends Replace all
    // without its closing message.
    for (int j = 0; j < hits; ++j)
        lines[qsizetype(j) * (lines.size() - 1) / hits].append("QQ");
    return lines.join("\r\n");
}

// Matches that do not overlap, as Replace all and sed make them: several
// hits on one line give "RRRRRR", which holds two, not four.
qsizetype countApart(const QByteArray& text, const QByteArray& what) {
    qsizetype n = 0;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + what.size()))
        ++n;
    return n;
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
    if (countApart(w.box().Text(), "RRR") != 1000) state.SkipWithError("not 1,000 replacements");
    record(state, text.size());
}

// Replace all of "QQ" by "RRR" in MB megabytes with `hits` matches, in the
// text window's box or the graphical window's rich-text box.
template <bool Rich> void replaceAllLarge(benchmark::State& state) {
    Windows w;
    const QByteArray text = document(qsizetype(state.range(0)) << 20, int(state.range(1)));
    vorn::platform::RichTextBox* rich = nullptr;
    if (Rich) {
        gSuppressSavePrompt = 1;
        rich = EditGraphFrm::showWindow().box();
    }
    w.find().Text1->setText("QQ");
    w.find().Text2->setText("RRR");
    auto boxText = [&] { return Rich ? rich->Text() : w.box().Text(); };
    for (auto _ : state) {
        state.PauseTiming();
        if (Rich)
            rich->setText(text);
        else
            w.box().setText(text);
        UiScript::push(UiAnswer::msgBox(vbOK));
        state.ResumeTiming();
        w.find().Command5_Click();
    }
    if (countApart(boxText(), "RRR") != state.range(1)) state.SkipWithError("wrong count");
    if (Rich) {
        EditGraphFrm::instance().unloadNow();
        gSuppressSavePrompt = 0;
    }
    record(state, text.size());
}

// sed making the same replacements in a file of the same document.
void sedReference(benchmark::State& state) {
    const QByteArray text = document(qsizetype(state.range(0)) << 20, int(state.range(1)));
    QTemporaryDir dir;
    const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        state.SkipWithError("cannot write the sample");
        return;
    }
    f.close();
    for (auto _ : state) {
        QProcess sed;
        sed.setStandardOutputFile(out);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");
        sed.setProcessEnvironment(env);
        sed.start("sed", {"-e", "s/QQ/RRR/gI", in});
        if (!sed.waitForFinished(-1) || sed.exitCode() != 0) state.SkipWithError("sed failed");
    }
    QFile result(out);
    if (!result.open(QIODevice::ReadOnly) || countApart(result.readAll(), "RRR") != state.range(1))
        state.SkipWithError("sed: wrong count");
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
// {MB, hits}
#define VORN_LARGE_REPLACE_ARGS                                                                    \
    ArgNames({"MB", "hits"})                                                                       \
        ->Args({1, 1024})                                                                          \
        ->Args({1, 100000})                                                                        \
        ->Args({10, 1024})                                                                         \
        ->Args({10, 100000})                                                                       \
        ->Iterations(2)                                                                            \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(sedReference)->VORN_LARGE_REPLACE_ARGS;
BENCHMARK_TEMPLATE(replaceAllLarge, false)->Name("replaceAllText")->VORN_LARGE_REPLACE_ARGS;
BENCHMARK_TEMPLATE(replaceAllLarge, true)->Name("replaceAllRich")->VORN_LARGE_REPLACE_ARGS;

namespace {

// Keeps each run's time per byte, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("ns_per_byte");
            if (it != r.counters.end()) gNsPerByte[r.benchmark_name()] = it->second.value * 1e9;
            gSeconds[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e3;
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
    for (const char* args :
         {"MB:1/hits:1024", "MB:1/hits:100000", "MB:10/hits:1024", "MB:10/hits:100000"}) {
        auto sec = [&](const std::string& name) {
            auto it = gSeconds.find(name + "/" + args + "/iterations:2");
            return it == gSeconds.end() ? 0.0 : it->second;
        };
        const double sed = sec("sedReference");
        for (const char* box : {"replaceAllText", "replaceAllRich"}) {
            const double t = sec(box);
            if (sed > 0 && t > 0)
                std::printf("Replace all, %s, %s: %.3f s; sed %.3f s; ratio %.1f\n", box, args, t,
                            sed, t / sed);
        }
    }
    return 0;
}
