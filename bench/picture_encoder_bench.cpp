// The picture encoder in-process on the calculator's screen size, the largest
// picture a preview shows and 4096 x 4096, for the same pixels held in each
// picture format a file reader hands over (32-bit, 1-bit, indexed, grey,
// 16 bits a channel); and picture file to cells as a whole process of its own
// (tools/picture_to_cells) beside ImageMagick turning the same picture into
// XBM (a 1-bit text format of the same kind), when `convert` is ImageMagick,
// with their ratio, for a 1-bit PNG and for a colour one.

#include "bench_util.h"

#include "common/handover.h"
#include "core/images/picture_encoder.h"
#include "platform/seams.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Black and white, as calculator pictures are, or black among colours.
QImage testPicture(int w, int h, bool colour = false) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = ((x * 7 + y * 13) % 5 < 2) ? qRgb(0, 0, 0)
                      : colour                   ? qRgb((x * 5) & 255, (y * 3) & 255, (x + y) & 255)
                                                 : qRgb(255, 255, 255);
    }
    return img;
}

const QImage::Format kFormats[] = {QImage::Format_RGB32,       QImage::Format_Mono,
                                   QImage::Format_Indexed8,    QImage::Format_Grayscale8,
                                   QImage::Format_Grayscale16, QImage::Format_RGBA64};
const char* const kFormatNames[] = {"rgb32", "mono", "indexed8", "grey8", "grey16", "rgba64"};

void encode(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const int f = int(state.range(2));
    const QImage img = testPicture(w, h).convertToFormat(kFormats[f]);
    state.SetLabel(kFormatNames[f]);
    gStopConversion = 0;
    for (auto _ : state) {
        auto e = vorn::encodePicture(img, w, h, [] {
            vorn::platform::doEvents();
            return gStopConversion != 0;
        });
        benchmark::DoNotOptimize(e.text.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

void wholeProcess(benchmark::State& state) {
    static const bool available = vorn::bench::convertIsImageMagick();
    if (!available) {
        state.SkipWithError("convert is not ImageMagick");
        return;
    }
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool colour = state.range(2) != 0;
    state.SetLabel(colour ? "colour png" : "1-bit png");
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    const QImage picture = testPicture(w, h, colour);
    (colour ? picture : picture.convertToFormat(QImage::Format_Mono)).save(in);
    const QString tool = QCoreApplication::applicationDirPath() + "/picture_to_cells";
    vorn::bench::compareWithConvert(state, tool, {in, dir.filePath("out.txt")},
                                    {in, dir.filePath("out.xbm")}, "cells_ms",
                                    "imagemagick_xbm_ms");
}

void encodeSizes(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{132, 65}, {1092, 1090}, {4096, 4096}})
        for (int f = 0; f < int(std::size(kFormats)); ++f)
            b->Args({w, h, f});
}

void processSizes(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{132, 65}, {1092, 1090}, {4096, 4096}})
        for (int colour : {0, 1})
            b->Args({w, h, colour});
}

} // namespace

BENCHMARK(encode)
    ->ArgNames({"w", "h", "format"})
    ->Apply(encodeSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(wholeProcess)
    ->ArgNames({"w", "h", "colour"})
    ->Apply(processSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
