// Load and save of a graphical document of about 1 MB with 20 pictures,
// through the RTF reader/writer and through the rich-text box's files; and,
// beside it, LibreOffice converting the same file (skipped when absent).

#include "bench_util.h"

#include "core/base/byte_text.h"
#include "core/base/limits.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "platform/rich_text_box.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace vorn;
using namespace vorn::platform;

namespace {

// About 1 MB of RTF: lines of calculator text in the nine faces, with a
// 262 x 128 picture every so often (20 in all).
QByteArray makeDocument() {
    // Each line's four runs take consecutive faces through (line + run) % 9, so the starting face
    // moves by one per line.
    static const char* faces[] = {"VORN",           "VORNBold",      "VORNItalicRight",
                                  "VORNItalicLeft", "VORNUnderline", "VORNInverse",
                                  "VORNDouble",     "VORNExponent",  "VORNIndice"};
    QTextDocument doc;
    QTextCursor c(&doc);
    int picture = 0;
    // Lines are added until the document holds 330000 characters, counted by characterCount.
    for (int line = 0; c.document()->characterCount() < 330000; ++line) {
        for (int run = 0; run < 4; ++run) {
            QTextCharFormat f;
            f.setFontFamilies(QStringList{faces[(line + run) % 9]});
            f.setFontPointSize(10);
            QByteArray text;
            for (int i = 0; i < 12; ++i)
                text += char(32 + (line * 7 + run * 13 + i) % 224);
            c.insertText(bytesToDisplay(text), f);
        }
        c.insertBlock();
        if (line % 300 == 150 && picture < 20) {
            QImage img(262, 128, QImage::Format_RGB32);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 262; ++x)
                    img.setPixel(x, y,
                                 ((x * 31 + y * 17 + picture * 7) % 5) ? 0xFFFFFFFF : 0xFF000000);
            c.insertImage(addPicture(doc, img, {}, 262, 128));
            c.insertBlock();
            ++picture;
        }
    }
    return writeRtf(doc);
}

const QByteArray& document() {
    // The RTF is generated once, on first use, and shared by every benchmark below.
    static const QByteArray rtf = makeDocument();
    return rtf;
}

// The folder lives until the program ends, so files written into it are reused across benchmarks.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString documentPath() {
    const QString path = folder().path() + "/bench.vng";
    // The file is written only when it is absent, so later calls return the same file without
    // rewriting it.
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(document());
    }
    return path;
}

void BM_ReadRtf(benchmark::State& state) {
    const QByteArray& rtf = document();
    for (auto _ : state) {
        QTextDocument doc;
        if (!readRtf(rtf, doc)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(doc.characterCount());
    }
    // Throughput is iterations times the RTF size, so the figure is input bytes per second.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
    QTextDocument doc;
    readRtf(document(), doc);
    for (auto _ : state) {
        const QByteArray rtf = writeRtf(doc);
        benchmark::DoNotOptimize(rtf.size());
    }
    // The input size stands in as the byte count, since the written output is not kept.
    state.SetBytesProcessed(state.iterations() * document().size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_BoxLoadFile(benchmark::State& state) {
    const QString path = documentPath();
    RichTextBox box;
    // One box loads the same file on every iteration.
    for (auto _ : state)
        if (!box.LoadFile(path)) state.SkipWithError("LoadFile failed");
    state.counters["bytes"] = double(document().size());
}
BENCHMARK(BM_BoxLoadFile)->Unit(benchmark::kMillisecond);

void BM_BoxSaveFile(benchmark::State& state) {
    RichTextBox box;
    // The file is loaded once, outside the loop, and each iteration writes the same content over
    // saved.vng.
    box.LoadFile(documentPath());
    const QString out = folder().path() + "/saved.vng";
    for (auto _ : state)
        if (!box.SaveFile(out)) state.SkipWithError("SaveFile failed");
}
BENCHMARK(BM_BoxSaveFile)->Unit(benchmark::kMillisecond);

// The largest rich-text document that opens (kMaxRichTextDocumentBytes): the
// 1 MB document's body repeated, read with progress reports as the
// graphical window shows them. The reference is the 1 MB load of the same
// run; the ratio to it should stay near the size ratio (about 32).
void BM_BoxLoadLargestFile(benchmark::State& state) {
    const QByteArray& one = document();
    // The head runs just past the first "}\r\n" after "{\colortbl", and the body runs from there
    // up to, but not including, the last byte.
    const qsizetype bodyStart = one.indexOf("}\r\n", one.indexOf("{\\colortbl")) + 3;
    const QByteArray head = one.left(bodyStart),
                     body = one.mid(bodyStart, one.size() - 1 - bodyStart);
    QByteArray big = head;
    // Bodies are added while the result plus one closing brace stays within the limit; with limit
    // L and body B, the count k is the largest for which head + k*B + 1 <= L.
    while (big.size() + body.size() + 1 <= vorn::kMaxRichTextDocumentBytes)
        big += body;
    big += "}";
    const QString path = folder().path() + "/largest.vng";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(big);
    }
    QElapsedTimer reference;
    {
        // The reference is a single 1 MB load in a fresh box, timed once per run rather than per
        // iteration.
        RichTextBox small;
        reference.start();
        small.LoadFile(documentPath());
    }
    const double referenceMs = double(reference.nsecsElapsed()) / 1e6;
    int reports = 0;
    double total = 0;
    for (auto _ : state) {
        RichTextBox box;
        QElapsedTimer t;
        t.start();
        // The callback ignores its argument and only counts how many progress reports arrive.
        if (!box.LoadFile(path, [&](int) { ++reports; })) state.SkipWithError("LoadFile failed");
        total += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["MB"] = double(big.size()) / (1 << 20);
    state.counters["reference_1MB_ms"] = referenceMs;
    // The ratio divides the mean large-file load time by the 1 MB reference time.
    state.counters["ratio"] = total / double(state.iterations()) / referenceMs;
    // Reports are averaged per iteration.
    state.counters["progress_reports"] = reports / double(state.iterations());
}
BENCHMARK(BM_BoxLoadLargestFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same file converted by LibreOffice (start-up included), for comparison.
void BM_LibreOfficeConvertToText(benchmark::State& state) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        // After the error is set, the empty loop still steps through the state before the function
        // returns.
        for (auto _ : state) {
        }
        return;
    }
    const QString path = documentPath();
    // The profile is kept inside the temporary folder, so the conversion uses its own LibreOffice
    // settings.
    const QString profile = "-env:UserInstallation=file://" + folder().path() + "/lo-profile";
    for (auto _ : state) {
        QProcess p;
        p.start(soffice, {profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8",
                          "--outdir", folder().path() + "/lo", path});
        // The wait is capped at 300000 ms, which is five minutes, and a run that exceeds it is
        // marked as an error.
        if (!p.waitForFinished(300000)) state.SkipWithError("LibreOffice timed out");
    }
}
BENCHMARK(BM_LibreOfficeConvertToText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
