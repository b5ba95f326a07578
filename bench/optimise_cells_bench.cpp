// Blank-cell optimisation of 1 MB and 10 MB of cell text beside one plain
// pass over the same bytes. Ten times the text must cost about ten times the
// time (a removal-by-removal version grows with the square of the length).

#include "core/text/optimise_cells.h"

#include <benchmark/benchmark.h>

namespace {

// Pictures as documents hold them: bands of cells, blank ones trailing and
// between, with lines of text around.
QByteArray cellText(qsizetype bytes) {
    const QByteArray blank("\x9E"
                           "000000");
    const QByteArray dot("\x9E"
                         "8C0310");
    QByteArray band;
    for (int c = 0; c < 33; ++c)
        band += (c % 5 == 1 || c > 24) ? blank : dot;
    band += "\r\n";
    const QByteArray text = "A line of text before the picture\r\n";
    QByteArray out;
    out.reserve(bytes + band.size());
    for (int i = 0; out.size() < bytes; ++i)
        out += (i % 12 == 11) ? text : band;
    out.truncate(bytes);
    return out;
}

void optimise(benchmark::State& state) {
    const QByteArray text = cellText(state.range(0) << 20);
    const int mode = int(state.range(1));
    for (auto _ : state) {
        auto r = vorn::optimiseBlankCells(text, mode);
        benchmark::DoNotOptimize(r->data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The floor: read every byte once and write it out again.
void plainPass(benchmark::State& state) {
    const QByteArray text = cellText(state.range(0) << 20);
    for (auto _ : state) {
        QByteArray out(text.size(), Qt::Uninitialized);
        char* o = out.data();
        for (char c : text)
            if (c != '\x7F') *o++ = c;
        out.truncate(o - out.constData());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK(optimise)
    ->ArgNames({"MB", "mode"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 2})
    ->Args({10, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(plainPass)->ArgName("MB")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
