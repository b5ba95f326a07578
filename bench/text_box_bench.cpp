// The edit box on large documents: the byte mapping and setting and reading
// the whole text must grow linearly with the size, and an offset query must
// not rescan the document.
#include "bench_util.h"

#include "core/base/byte_text.h"
#include "platform/text_box.h"

#include <benchmark/benchmark.h>

using vorn::platform::TextBox;

namespace {

// Lines of about 60 bytes with CR LF, a lone LF, controls and high bytes.
QByteArray document(int bytes) {
    QByteArray line = "The quick brown fox \x0b jumps over\xA0the lazy dog \x80\x9f\xe9 0123\n45";
    return vorn::bench::repeatedLines(line, bytes);
}

void BM_BytesToDisplayAndBack(benchmark::State& state) {
    const QByteArray doc = document(int(state.range(0)));
    for (auto _ : state) {
        const QString shown = vorn::bytesToDisplay(doc);
        benchmark::DoNotOptimize(vorn::displayToBytes(shown));
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BytesToDisplayAndBack)->RangeMultiplier(2)->Range(128 << 10, 1 << 20)->Complexity();

void BM_SetText(benchmark::State& state) {
    const QByteArray doc = document(int(state.range(0)));
    TextBox box(nullptr, state.range(1) != 0);
    box.resize(600, 400);
    for (auto _ : state)
        box.setText(doc);
    state.SetBytesProcessed(state.iterations() * doc.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SetText)
    ->ArgsProduct({{128 << 10, 256 << 10, 512 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_Text(benchmark::State& state) {
    const QByteArray doc = document(int(state.range(0)));
    TextBox box;
    box.setText(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(box.Text());
    state.SetBytesProcessed(state.iterations() * doc.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Text)->RangeMultiplier(2)->Range(128 << 10, 1 << 20)->Complexity();

// Setting the caret at a byte offset and reading SelStart and SelLength back.
void BM_OffsetQueries(benchmark::State& state) {
    const QByteArray doc = document(int(state.range(0)));
    TextBox box(nullptr, state.range(1) != 0);
    box.resize(600, 400);
    box.setText(doc);
    // The same 97 places at every size, so that every size pays the same
    // layout of the lines around the caret and only the mapping could grow.
    const int step = doc.size() / 97;
    int i = 0;
    for (auto _ : state) {
        const int offset = (i++ % 97) * step;
        box.setSelStart(offset);
        box.setSelLength(100);
        benchmark::DoNotOptimize(box.SelStart() + box.SelLength());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OffsetQueries)
    ->ArgsProduct({{128 << 10, 256 << 10, 512 << 10, 1 << 20}, {0, 1}})
    ->Complexity();

// The mapping of a byte offset to a document position and back, alone.
void BM_OffsetMapping(benchmark::State& state) {
    const QByteArray doc = document(int(state.range(0)));
    TextBox box;
    box.setText(doc);
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + 7919) % doc.size();
        benchmark::DoNotOptimize(box.offsetOfPosition(box.positionOfOffset(offset)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OffsetMapping)->RangeMultiplier(2)->Range(128 << 10, 1 << 20)->Complexity();

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
