// Memory and time of the integrity test from the textual window with a large
// document open (1, 15 and 60 MB): the peak resident size that the test adds
// above the window already holding the document, per byte of document
// (target: about 4), and the time. The reference of the same run is the
// peak that opening the document added (the edit box filled), per byte.
#include "bench_util.h"

#include "app/MDIFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "export/integrity_test.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

qint64 peakKib() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

qint64 residentKib() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Starts a new peak at the present size.
void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void BM_IntegrityTestMemory(benchmark::State& state) {
    const QByteArray text = vorn::bench::repeatedLines("Some calculator text with a \x0b"
                                                       "Bstyle\x0b"
                                                       "B run and a \"quoted\" cell \x9e"
                                                       "0F0F0F",
                                                       state.range(0) << 20);
    MDIFrm::instance();
    for (auto _ : state) {
        EditTextFrm& w = EditTextFrm::showWindow();
        const qint64 before = residentKib();
        resetPeak();
        w.boxInUse()->setText(text);
        QCoreApplication::processEvents();
        const qint64 openAdded = peakKib() - before;
        const qint64 open = residentKib();
        resetPeak();
        QElapsedTimer t;
        t.start();
        VerifyHpString();
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const qint64 testAdded = peakKib() - open;
        state.counters["test_ms"] = ms;
        state.counters["test_bytes_per_byte"] = testAdded * 1024.0 / text.size();
        state.counters["open_bytes_per_byte"] = openAdded * 1024.0 / text.size();
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        w.boxInUse()->setText({});
        QCoreApplication::processEvents();
    }
    state.counters["MB"] = double(text.size()) / (1 << 20);
}
BENCHMARK(BM_IntegrityTestMemory)
    ->Arg(1)
    ->Arg(15)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
