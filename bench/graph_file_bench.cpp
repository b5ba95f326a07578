// Open and save of a 1 MB graphical document with 20 pictures through the
// window's own file commands (the dialog answered by the script): what a
// user waits for on File > Open and File > Save, the box's RTF reader and
// writer included, with the window's face reset and saved-copy bookkeeping.
#include "bench_util.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/ui_script.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vorn::platform;

namespace {

struct Env {
    QTemporaryDir dir;
    QString file;
    Env() {
        setProgramFolder(dir.path());
        setEndHook([] {});
        ResetDefaultSettings();
        UiScript::start([](const QString& why) { std::fprintf(stderr, "%s\n", qPrintable(why)); });
        RichTextBox scratch;
        scratch.setTextRTF(vorn::bench::sampleRtf(1000000, 20, 20));
        file = dir.path() + "/plan.vng";
        scratch.SaveFile(file);
        MDIFrm::instance();
        EditGraphFrm::instance();
    }
};

Env& env() {
    static Env e;
    return e;
}

void BM_OpenThroughWindow(benchmark::State& state) {
    Env& e = env();
    EditGraphFrm& w = EditGraphFrm::instance();
    for (auto _ : state) {
        UiScript::push(UiAnswer::openFile(e.file));
        w.FicheiroAbrir();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(e.file).size());
}
BENCHMARK(BM_OpenThroughWindow)->Unit(benchmark::kMillisecond);

void BM_SaveThroughWindow(benchmark::State& state) {
    Env& e = env();
    EditGraphFrm& w = EditGraphFrm::instance();
    UiScript::push(UiAnswer::openFile(e.file));
    w.FicheiroAbrir();
    const QString out = e.dir.path() + "/saved.vng";
    DialogFrm::instance().Dialog1.FileName = out;
    for (auto _ : state)
        w.FicheiroGuardar();
    state.SetBytesProcessed(state.iterations() * QFileInfo(out).size());
}
BENCHMARK(BM_SaveThroughWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
