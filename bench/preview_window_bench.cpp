// Opening the HP48 preview window (progress window, compile with its progress
// hooks, document build, the window shown) against the compile alone on the
// same text, in the same iteration, for 256 KB, 1 MB and 4 MB of text. Counters:
// ratio = window / (compile + document build, the work any preview must do,
// without progress), compile_ratio = window / compile alone, cpu_ratio = ratio
// in processor time of this thread (steadier than wall time on a busy machine),
// window_faults and reference_faults = page faults taken (memory first touched).
//
// Whichever runs second finds the memory the first one freed still mapped and
// warm, so the two take turns going first, and each starts with the freed
// memory handed back to the system.
#include "bench_util.h"

#include "common/handover.h"
#include "core/preview/preview_compiler.h"
#include "core/preview/preview_document.h"
#include "core/preview/preview_faces.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace vorn::preview;

namespace {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

void BM_OpenPreviewWindow(benchmark::State& state) {
    const QByteArray doc = vorn::bench::previewSample(INT_MAX, state.range(0));
    const PreviewFaces faces = PreviewFaces::detect();
    double compileSeconds = 0, buildSeconds = 0, windowSeconds = 0;
    double referenceCpu = 0, windowCpu = 0, referenceFaults = 0, windowFaults = 0;

    auto reference = [&] {
        state.PauseTiming();
        releaseFreedMemory();
        state.ResumeTiming();
        const double cpu = threadCpuSeconds(), faults = pageFaults();
        QElapsedTimer t;
        t.start();
        CompileOutcome o = compileTextPreview(doc, true, {});
        benchmark::DoNotOptimize(o.preview.text.data());
        compileSeconds += t.nsecsElapsed() / 1e9;
        t.restart();
        auto built = buildPreviewDocument(o.preview, faces, Qt::white, Qt::black);
        benchmark::DoNotOptimize(built.get());
        buildSeconds += t.nsecsElapsed() / 1e9;
        referenceCpu += threadCpuSeconds() - cpu;
        referenceFaults += pageFaults() - faults;
        state.PauseTiming();
        built.reset();
        o = {};
        state.ResumeTiming();
    };
    auto window = [&] {
        state.PauseTiming();
        releaseFreedMemory();
        gPreviewText = doc;
        state.ResumeTiming();
        const double cpu = threadCpuSeconds(), faults = pageFaults();
        QElapsedTimer t;
        t.start();
        ShowHp48PreviewWithWait();
        QCoreApplication::processEvents();
        windowSeconds += t.nsecsElapsed() / 1e9;
        windowCpu += threadCpuSeconds() - cpu;
        windowFaults += pageFaults() - faults;
        state.PauseTiming();
        if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    };

    bool windowFirst = false;
    for (auto _ : state) {
        if (windowFirst) {
            window();
            reference();
        } else {
            reference();
            window();
        }
        windowFirst = !windowFirst;
    }
    const double n = double(state.iterations());
    state.counters["compile_ms"] = compileSeconds / n * 1e3;
    state.counters["window_ms"] = windowSeconds / n * 1e3;
    state.counters["build_ms"] = buildSeconds / n * 1e3;
    state.counters["ratio"] = windowSeconds / (compileSeconds + buildSeconds);
    state.counters["compile_ratio"] = windowSeconds / compileSeconds;
    state.counters["cpu_ratio"] = windowCpu / referenceCpu;
    state.counters["window_faults"] = windowFaults / n;
    state.counters["reference_faults"] = referenceFaults / n;
}

} // namespace

BENCHMARK(BM_OpenPreviewWindow)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
