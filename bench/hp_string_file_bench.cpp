// Saving an HP48 string file from the integrity test's dialog, at 4 to 16
// MB: the text taken out of the dialog's edit box and the file written
// (atomically), each timed alone, beside the reference of the same run, a
// plain write of the same bytes. The complexity fits show whether each part
// stays linear.
#include "bench_util.h"

#include "core/export/hp_string.h"
#include "platform/text_box.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray document(qsizetype bytes) {
    return "\"" +
           vorn::bench::repeatedLines("Calculator text with a \x0b"
                                      "Bstyle\x0b"
                                      "B run and a cell \x9e"
                                      "0F0F0F",
                                      bytes - 2) +
           "\"";
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void setSize(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.SetComplexityN(bytes);
}

void BM_TakeTextFromBox(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    vorn::platform::TextBox box;
    box.setText(text);
    for (auto _ : state) {
        const QByteArray taken = box.Text();
        benchmark::DoNotOptimize(taken.data());
    }
    setSize(state, text.size());
}

void BM_WriteHpStringFile(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    const QString path = folder().path() + "/PROG";
    for (auto _ : state)
        if (!vorn::writeHpStringFile(path, text)) state.SkipWithError("write failed");
    setSize(state, text.size());
}

void BM_SaveFromDialogBox(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    vorn::platform::TextBox box;
    box.setText(text);
    const QString path = folder().path() + "/PROG";
    for (auto _ : state)
        if (!vorn::writeHpStringFile(path, box.Text())) state.SkipWithError("write failed");
    setSize(state, text.size());
}

void BM_ReferencePlainWrite(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    const QString path = folder().path() + "/plain";
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            state.SkipWithError("write failed");
    }
    setSize(state, text.size());
}

#define SIZES ->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_TakeTextFromBox) SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_WriteHpStringFile) SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_SaveFromDialogBox) SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_ReferencePlainWrite) SIZES->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) {
    vorn::bench::useProgramMalloc();
    return vorn::bench::runBenchmarks(argc, argv);
}
