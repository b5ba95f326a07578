// Compiling a graphical document (RTF with style runs and pictures) to
// textual markup, for 10k, 100k and 1M characters with 0, 5 and 20 pictures.
// Beside each, the textual preview compiler on the compiled text, measured in
// the same run: "ratio" is the graphic compile's time over the preview's.
// Both should grow linearly: the time per character ("ns_per_char") stays
// flat as the text grows.

#include "bench_util.h"

#include "core/graphic/graphic_compiler.h"
#include "core/preview/preview_compiler.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Lines of 30 characters, every fourth with a bold run; pictures of 132 x 66
// calculator pixels spread evenly.
QByteArray makeDocument(int chars, int pictures) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat base, bold;
    base.setFontFamilies(QStringList{"VORN"});
    bold.setFontFamilies(QStringList{"VORNBold"});
    QImage picture(264, 132, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 2 + y / 2) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QTextImageFormat image = vorn::addPicture(doc, picture);
    const int lines = chars / 32;
    const int every = pictures ? std::max(1, lines / pictures) : 0;
    int placed = 0;
    for (int i = 0; i < lines; ++i) {
        if (i) c.insertBlock();
        if (every && i % every == every / 2 && placed < pictures) {
            c.insertImage(image);
            ++placed;
            c.insertBlock();
        }
        if (i % 4 == 1) {
            c.insertText("Line ", base);
            c.insertText("bold words", bold);
            c.insertText(" and more text", base);
        } else {
            c.insertText("A line of plain text, 30 chars", base);
        }
    }
    return vorn::writeRtf(doc);
}

void BM_GraphicCompile(benchmark::State& state) {
    const int chars = int(state.range(0));
    const int pictures = int(state.range(1));
    const QByteArray rtf = makeDocument(chars, pictures);
    QByteArray compiled;
    QElapsedTimer t;
    qint64 graphicNs = 0;
    for (auto _ : state) {
        t.start();
        const auto r = vorn::graphic::compileGraphicDocument(rtf, 2, 1);
        graphicNs += t.nsecsElapsed();
        compiled = r.text;
        benchmark::DoNotOptimize(compiled.data());
    }
    const double graphicAvg = double(graphicNs) / double(std::max<int64_t>(1, state.iterations()));
    // The reference: the textual preview compiler on the same text.
    t.start();
    const auto preview = vorn::preview::compileTextPreview(compiled, false, {});
    const double previewNs = double(t.nsecsElapsed());
    benchmark::DoNotOptimize(preview.previewText.data());
    state.counters["ns_per_char"] = graphicAvg / chars;
    state.counters["preview_ns_per_char"] = previewNs / chars;
    state.counters["ratio"] = graphicAvg / previewNs;
    state.counters["rtf_bytes"] = double(rtf.size());
}

// The walk and the stages after it alone, the rich text already read: what
// the compile costs beyond reading the RTF.
void BM_GraphicWalk(benchmark::State& state) {
    const int chars = int(state.range(0));
    QTextDocument doc;
    vorn::readRtf(makeDocument(chars, int(state.range(1))), doc);
    for (auto _ : state) {
        const auto marked = vorn::graphic::documentToMarkedText(doc);
        const QByteArray text = vorn::graphic::finishCompiledText(marked->text, 2, 1);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["ns_per_char"] = benchmark::Counter(
        double(chars), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_GraphicWalk)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 5, 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_GraphicCompile)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 5, 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
