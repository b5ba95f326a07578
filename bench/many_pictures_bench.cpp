// Rich-text documents made of a great many small pictures, opened the way
// the graphical window opens them (read with progress reports, the box shown
// and the whole document laid out) and saved again:
// - blank pictures, `{\pict\picw1\pich1 }` (no data: each becomes a blank);
// - one 1 x 1 PNG picture repeated;
// - distinct 4 x 4 PNG pictures, each with pixels of its own.
// Each at 1 MB and at the size the issue names (20, 30 and 32 MB, within the
// 32 MB open limit). The reference of the same run is a document of plain
// text runs of the same size; `ratio` is the open against it. The target is
// an open (or a refusal) within 30 s.
#include "bench_util.h"

#include "core/base/limits.h"
#include "core/rtf/rtf_picture.h"
#include "platform/rich_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using vorn::platform::RichTextBox;

namespace {

enum Kind { Blank, SamePng, DistinctPng, PlainText };

const QByteArray kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 VORN;}}\\f0\\fs20 ";

QByteArray pngHex(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png.toHex();
}

QByteArray makeDocument(Kind kind, qsizetype bytes) {
    QByteArray rtf = kHead;
    rtf.reserve(bytes + 4096);
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::black);
    const QByteArray sameHex = pngHex(one);
    quint32 n = 0;
    while (rtf.size() < bytes - 1) {
        switch (kind) {
        case Blank:
            rtf += "{\\pict\\picw1\\pich1 }";
            break;
        case SamePng:
            rtf += "{\\pict\\pngblip\\picw1\\pich1 " + sameHex + "}";
            break;
        case DistinctPng: {
            QImage image(4, 4, QImage::Format_RGB32);
            for (int i = 0; i < 16; ++i)
                image.setPixel(i % 4, i / 4, (n >> i) & 1 ? 0xFF000000 : 0xFFFFFFFF);
            image.setPixel(0, 0, qRgb(int(n >> 16) & 0xFF, 0, 0));
            rtf += "{\\pict\\pngblip\\picw4\\pich4 " + pngHex(image) + "}";
            break;
        }
        case PlainText:
            rtf += "Some words in {\\b bold} text.\\par\r\n";
            break;
        }
        ++n;
    }
    rtf.truncate(bytes - 1);
    const qsizetype cut =
        kind == PlainText ? rtf.lastIndexOf("\\par\r\n") + 6 : rtf.lastIndexOf('}') + 1;
    rtf.truncate(cut);
    rtf += "}";
    return rtf;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString writeDocument(const QByteArray& rtf, const QString& name) {
    const QString path = folder().path() + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(rtf);
    return path;
}

struct OpenTimes {
    double readMs = 0;
    double layoutMs = 0;
    double saveMs = 0;
    qint64 savedBytes = 0;
    int reports = 0;
    bool ok = false;
};

// Opens the file in a shown box as the window does, lays the document out
// whole, then saves it.
OpenTimes openAndSave(const QString& path) {
    OpenTimes t;
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    QElapsedTimer clock;
    clock.start();
    t.ok = box.LoadFile(path, [&](int) { ++t.reports; });
    t.readMs = double(clock.nsecsElapsed()) / 1e6;
    if (!t.ok) return t;
    clock.restart();
    benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    QCoreApplication::processEvents();
    t.layoutMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    const QString saved = path + ".saved";
    if (!box.SaveFile(saved)) t.ok = false;
    t.saveMs = double(clock.nsecsElapsed()) / 1e6;
    t.savedBytes = QFile(saved).size();
    QFile::remove(saved);
    return t;
}

void BM_OpenManyPictures(benchmark::State& state) {
    const Kind kind = Kind(state.range(0));
    const qsizetype bytes = qMin<qsizetype>(state.range(1) << 20, vorn::kMaxRichTextDocumentBytes);
    const QString path = writeDocument(makeDocument(kind, bytes), "pictures.vng");
    const QString plain = writeDocument(makeDocument(PlainText, bytes), "plain.vng");
    const OpenTimes reference = openAndSave(plain);
    OpenTimes t;
    for (auto _ : state) {
        t = openAndSave(path);
        if (!t.ok) state.SkipWithError("open or save failed");
    }
    const double openMs = t.readMs + t.layoutMs;
    state.counters["MB"] = double(bytes) / (1 << 20);
    state.counters["read_ms"] = t.readMs;
    state.counters["layout_ms"] = t.layoutMs;
    state.counters["save_ms"] = t.saveMs;
    state.counters["saved_MB"] = double(t.savedBytes) / (1 << 20);
    state.counters["progress_reports"] = t.reports;
    state.counters["plain_open_ms"] = reference.readMs + reference.layoutMs;
    state.counters["ratio"] = openMs / (reference.readMs + reference.layoutMs);
    state.counters["within_30s"] = openMs + t.saveMs < 30000 ? 1 : 0;
}
BENCHMARK(BM_OpenManyPictures)
    ->ArgNames({"kind", "MB"})
    ->Args({Blank, 1})
    ->Args({SamePng, 1})
    ->Args({DistinctPng, 1})
    ->Args({Blank, 20})
    ->Args({SamePng, 30})
    ->Args({DistinctPng, 32})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
