// Open and save of a 10 MB textual document with short lines, side by side
// with a plain byte copy of the same file (read whole, written whole), which
// is the floor that the document file's own work is measured against.
#include "bench_util.h"
#include "core/text/text_document_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using vorn::TextDocumentFile;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString source;
    QByteArray text;
    Fixture() {
        // Short lines of calculator text: 10 MB in lines of 1 to 33 characters,
        // a style mark and a graphic cell now and then.
        text = vorn::bench::sampleText(10 * 1024 * 1024, 33, true);
        source = dir.path() + "/source.vnt";
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(TextDocumentFile::encode(text));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * (fixture().text.size() + 2));
}

void BM_ByteCopy(benchmark::State& state) {
    Fixture& fx = fixture();
    const QString target = fx.dir.path() + "/copy.bin";
    for (auto _ : state) {
        QFile in(fx.source);
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        QByteArray bytes = in.readAll();
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        out.write(bytes);
        out.close();
        benchmark::DoNotOptimize(bytes.data());
    }
    setBytes(state);
}

void BM_Open(benchmark::State& state) {
    Fixture& fx = fixture();
    int lastPercent = 0;
    for (auto _ : state) {
        auto r = TextDocumentFile::read(fx.source, [&](int p) { lastPercent = p; });
        if (!r.ok || r.text.size() != fx.text.size()) std::abort();
        benchmark::DoNotOptimize(r.text.data());
    }
    benchmark::DoNotOptimize(lastPercent);
    setBytes(state);
}

void BM_Save(benchmark::State& state) {
    Fixture& fx = fixture();
    const QString target = fx.dir.path() + "/saved.vnt";
    for (auto _ : state) {
        auto w = TextDocumentFile::write(target, fx.text);
        if (!w.ok) std::abort();
    }
    setBytes(state);
}

} // namespace

BENCHMARK(BM_ByteCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
