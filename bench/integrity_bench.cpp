// The integrity test of a document of 1, 2 and 4 MB: text lines with an
// inner quote and a malformed graphic cell in every tenth line, so that the
// report is long too. The reference is one plain pass over the same bytes
// (counting quotes and cell leads); the complexity fit shows the test linear.
#include "core/export/hp_string.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray document(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes + 64);
    for (int line = 0; text.size() < bytes; ++line) {
        text.append("Some calculator text with a \x0b"
                    "Bstyle\x0b"
                    "B run and a cell \x9e"
                    "0F0F0F");
        if (line % 10 == 0)
            text.append(" \"quoted\" \x9e"
                        "0f");
        text.append("\r\n");
    }
    return text;
}

void BM_IntegrityTest(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    for (auto _ : state) {
        vorn::HpIntegrityResult r = vorn::verifyHpString(text);
        benchmark::DoNotOptimize(r.report.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.SetComplexityN(text.size());
}
BENCHMARK(BM_IntegrityTest)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReferencePlainPass(benchmark::State& state) {
    const QByteArray text = document(state.range(0) << 20);
    for (auto _ : state) {
        qsizetype hits = 0;
        for (char c : text)
            hits += (c == '"') + (static_cast<unsigned char>(c) == 0x9e);
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_ReferencePlainPass)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
