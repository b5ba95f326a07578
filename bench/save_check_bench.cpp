// What the check before a save costs: a 60 MB textual and a 20 MB graphical
// document saved as the window saves them (the file's bytes made, then
// written through the save road), with and without the check that the file
// opens again, and the check alone. The check's share is the checked save's
// time over the unchecked one's, both timed in the same run. Then what the
// kept copies cost in a crowded folder: a 64 KB document saved in place and
// by rename, and an open's look for a copy, beside 0 and 100,000 other
// files. Last, what a rewrite in place costs the whole process in CPU (its
// copy of the old contents, the writing and the record of the new ones) by
// the document's size. Two builds compare by the median of their CPU
// columns, each run at least five times, the builds taking turns
// (--benchmark_filter=BM_SaveInPlaceSized): a busy machine then slows both
// alike.
#include "bench_util.h"

#include "core/base/save_file.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "core/text/text_document_file.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>

using vorn::TextDocumentFile;

namespace {

// Lines of 1 to 80 characters, some 42 on average: 60 MB are 1.4 million
// lines, within what a textual document opens with.
QByteArray textDocument() {
    QByteArray text = vorn::bench::sampleText(qsizetype(60) << 20, 80, false);
    text.chop(2);
    return text;
}

// About 20 MB of RTF at 8 points, so that it stands within the height that opens.
struct Fixture {
    QTemporaryDir dir;
    QByteArray text = textDocument();
    QTextDocument rich;
    Fixture() {
        if (!vorn::readRtf(vorn::bench::sampleRtf(qsizetype(20) << 20, 16), rich)) std::abort();
        if (!TextDocumentFile::saveQuestion(TextDocumentFile::encode(text)).isEmpty()) std::abort();
        if (!vorn::rtfSaveQuestion(vorn::writeRtf(rich)).isEmpty()) std::abort();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void save(const QString& path, const QByteArray& file) {
    if (!vorn::saveFileBytes(path, file)) std::abort();
}

void BM_SaveText(benchmark::State& state) {
    Fixture& fx = fixture();
    const bool checked = state.range(0) != 0;
    const QString path = fx.dir.path() + "/doc.vnt";
    for (auto _ : state) {
        const QByteArray file = TextDocumentFile::encode(fx.text);
        if (checked && !TextDocumentFile::saveQuestion(file).isEmpty()) std::abort();
        save(path, file);
    }
    state.SetBytesProcessed(state.iterations() * (fx.text.size() + 2));
}
BENCHMARK(BM_SaveText)->ArgName("checked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextCheck(benchmark::State& state) {
    Fixture& fx = fixture();
    const QByteArray file = TextDocumentFile::encode(fx.text);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextDocumentFile::saveQuestion(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_TextCheck)->Unit(benchmark::kMillisecond);

void BM_SaveRich(benchmark::State& state) {
    Fixture& fx = fixture();
    const bool checked = state.range(0) != 0;
    const QString path = fx.dir.path() + "/doc.vng";
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = vorn::writeRtf(fx.rich);
        if (checked && !vorn::rtfSaveQuestion(file).isEmpty()) std::abort();
        save(path, file);
        bytes += file.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveRich)->ArgName("checked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RichCheck(benchmark::State& state) {
    Fixture& fx = fixture();
    const QByteArray file = vorn::writeRtf(fx.rich);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorn::rtfSaveQuestion(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_RichCheck)->Unit(benchmark::kMillisecond);

// A folder holding `others` empty files besides a document with a second
// name (so rewritten in place) and one with none (so renamed over).
struct CrowdedFolder {
    QTemporaryDir dir;
    QTemporaryDir data;
    QString inPlace = dir.path() + "/linked.vnt";
    QString renamed = dir.path() + "/alone.vnt";
    QByteArray document = vorn::bench::sampleText(64 << 10, 80, false);
    explicit CrowdedFolder(int others) {
        // Copies that cannot lie beside the document stay out of the user's folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        for (int i = 0; i < others; ++i) {
            QFile f(dir.path() + QStringLiteral("/f%1.vnt").arg(i, 6, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly)) std::abort();
        }
        save(inPlace, document);
        save(renamed, document);
        if (::link(QFile::encodeName(inPlace).constData(),
                   QFile::encodeName(dir.path() + "/other.vnt").constData()) != 0)
            std::abort();
    }
};

CrowdedFolder& crowded(int others) {
    static std::map<int, std::unique_ptr<CrowdedFolder>> folders;
    auto& f = folders[others];
    if (!f) f = std::make_unique<CrowdedFolder>(others);
    return *f;
}

void BM_SaveInPlaceAmong(benchmark::State& state) {
    CrowdedFolder& f = crowded(int(state.range(0)));
    for (auto _ : state)
        save(f.inPlace, f.document);
}
BENCHMARK(BM_SaveInPlaceAmong)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_SaveByRenameAmong(benchmark::State& state) {
    CrowdedFolder& f = crowded(int(state.range(0)));
    for (auto _ : state)
        save(f.renamed, f.document);
}
BENCHMARK(BM_SaveByRenameAmong)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_OpenCopyCheckAmong(benchmark::State& state) {
    CrowdedFolder& f = crowded(int(state.range(0)));
    for (auto _ : state)
        if (!vorn::interruptedSaveCopy(f.inPlace).isEmpty()) std::abort();
}
BENCHMARK(BM_OpenCopyCheckAmong)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A document with a second name, so rewritten in place, of 64 KB, 20 MB and
// 60 MB.
void BM_SaveInPlaceSized(benchmark::State& state) {
    QTemporaryDir dir;
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString path = dir.path() + "/linked.vnt";
    const QByteArray document = vorn::bench::sampleText(qsizetype(state.range(0)), 80, false);
    save(path, document);
    if (::link(QFile::encodeName(path).constData(),
               QFile::encodeName(dir.path() + "/other.vnt").constData()) != 0)
        std::abort();
    for (auto _ : state)
        save(path, document);
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_SaveInPlaceSized)
    ->ArgName("bytes")
    ->Arg(64 << 10)
    ->Arg(20 << 20)
    ->Arg(60 << 20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
