// The picture writers beside ImageMagick writing the same pixels, in one run:
// GROB and PELZO encoding of the converter's largest picture (132 x 1090)
// against `convert` to XBM, and GIF and 1/4/8/24-bit BMP of a 1092 x 1090
// picture against `convert` to GIF87: and BMP3:. Each of ours reports the
// reference time (imagemagick_ms, measured once per format, median of three
// runs) and how many times faster it is (ratio).
//
// Then the writers on 1 and 16 Mpixel pictures held in each format a file
// reader hands over (pixels a second; the GIF of a 16-bit picture beside the
// GIF of the same pixels in 32 bits, ratio_to_32bit), and PNG file to BMP as a
// whole process (tools/picture_to_file) beside `convert in.png out.bmp`.

#include "bench_util.h"

#include "common/handover.h"
#include "core/images/bmp_writer.h"
#include "core/images/gif_writer.h"
#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "core/images/picture_encoder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Black and white, as calculator pictures are; or every palette colour.
QImage testPicture(int w, int h, bool colour) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         colour ? qRgb((x * 5) & 255, (y * 3) & 255, (x + y) & 255)
                         : ((x * 7 + y * 13) % 5 < 2) ? qRgb(0, 0, 0)
                                                      : qRgb(255, 255, 255));
    return img;
}

// Wall time in ms of `convert in.png <target>` on the picture, or -1.
double imageMagickMs(int w, int h, bool colour, const QString& target) {
    static const bool available = vorn::bench::convertIsImageMagick();
    static std::map<QString, double> cache;
    if (!available) return -1;
    const QString key = QString("%1x%2 %3 %4").arg(w).arg(h).arg(colour).arg(target);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    testPicture(w, h, colour).save(in);
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start("convert", {in, QString(target).arg(dir.path())});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return cache[key] = -1;
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return cache[key] = runs[1];
}

// Runs body once per iteration and reports ImageMagick's time and the ratio.
template <class Body> void measure(benchmark::State& state, double referenceMs, Body&& body) {
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        body();
    const double oursMs = double(t.nsecsElapsed()) / 1e6 / double(state.iterations());
    if (referenceMs > 0) {
        state.counters["imagemagick_ms"] = referenceMs;
        state.counters["ratio"] = referenceMs / oursMs;
    }
}

void grobEncode(benchmark::State& state) {
    const QImage img = testPicture(132, 1090, false);
    measure(state, imageMagickMs(132, 1090, false, "%1/out.xbm"), [&] {
        auto e = vorn::encodeGrob(img, 132, 1090);
        benchmark::DoNotOptimize(e.text.data());
    });
}

void pelzoEncode(benchmark::State& state) {
    const QImage img = testPicture(132, 1090, false);
    measure(state, imageMagickMs(132, 1090, false, "%1/out.xbm"), [&] {
        auto e = vorn::encodePicture(img, 132, 1090, [] { return false; });
        auto bytes = vorn::pelzoFileBytes(e.text);
        benchmark::DoNotOptimize(bytes.data());
    });
}

void gif(benchmark::State& state) {
    const bool colour = state.range(0) != 0;
    const QImage img = testPicture(1092, 1090, colour);
    measure(state, imageMagickMs(1092, 1090, colour, "GIF87:%1/out.gif"), [&] {
        auto bytes = vorn::gifBytes(img);
        benchmark::DoNotOptimize(bytes.data());
    });
}

void bmp(benchmark::State& state) {
    const int bits = int(state.range(0));
    const bool colour = state.range(1) != 0;
    const QImage img = testPicture(1092, 1090, colour);
    measure(state, imageMagickMs(1092, 1090, colour, "BMP3:%1/out.bmp"), [&] {
        auto bytes =
            bits == 24 ? vorn::bitmap24Bytes(img) : vorn::indexedBitmapBytes(img, 1 << bits);
        benchmark::DoNotOptimize(bytes.data());
    });
}

const QImage::Format kFormats[] = {QImage::Format_RGB32,       QImage::Format_ARGB32,
                                   QImage::Format_RGB888,      QImage::Format_Mono,
                                   QImage::Format_Indexed8,    QImage::Format_Grayscale8,
                                   QImage::Format_Grayscale16, QImage::Format_RGBA64};
const char* const kFormatNames[] = {"rgb32",    "argb32", "rgb888", "mono",
                                    "indexed8", "grey8",  "grey16", "rgba64"};

// Side of a square picture of about `mpixels` million pixels.
int sideOf(int mpixels) {
    return mpixels == 16 ? 4096 : 1024;
}

QImage pictureIn(int side, int format) {
    // The 1-bit and grey formats hold a black and white picture; the others
    // every palette colour, which is where the writers do their most work.
    const QImage::Format f = kFormats[format];
    const bool colour = f != QImage::Format_Mono && f != QImage::Format_Grayscale8 &&
                        f != QImage::Format_Grayscale16;
    return testPicture(side, side, colour).convertToFormat(f);
}

void bmpOf(benchmark::State& state) {
    const int bits = int(state.range(0)), side = sideOf(int(state.range(1)));
    const int format = int(state.range(2));
    const QImage img = pictureIn(side, format);
    state.SetLabel(kFormatNames[format]);
    for (auto _ : state) {
        auto bytes =
            bits == 24 ? vorn::bitmap24Bytes(img) : vorn::indexedBitmapBytes(img, 1 << bits);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void gifOf(benchmark::State& state) {
    const int side = sideOf(int(state.range(0))), format = int(state.range(1));
    const QImage img = pictureIn(side, format);
    const QImage reference = pictureIn(side, format).convertToFormat(QImage::Format_RGB32);
    state.SetLabel(kFormatNames[format]);
    QElapsedTimer t;
    for (int i = 0; i < 2; ++i)
        benchmark::DoNotOptimize(vorn::gifBytes(reference).data());
    t.start();
    for (int i = 0; i < 3; ++i)
        benchmark::DoNotOptimize(vorn::gifBytes(reference).data());
    const double referenceMs = double(t.nsecsElapsed()) / 1e6 / 3;
    t.restart();
    for (auto _ : state)
        benchmark::DoNotOptimize(vorn::gifBytes(img).data());
    const double oursMs = double(t.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["rgb32_ms"] = referenceMs;
    state.counters["ratio_to_32bit"] = oursMs / referenceMs;
    state.SetItemsProcessed(state.iterations() * side * side);
}

// A colour PNG to a 4-, 8- or 24-bit BMP, or a black and white one to a
// 1-bit BMP, read and saved as the converter window does.
void bmpProcess(benchmark::State& state) {
    static const bool available = vorn::bench::convertIsImageMagick();
    if (!available) {
        state.SkipWithError("convert is not ImageMagick");
        return;
    }
    const int bits = int(state.range(0)), side = sideOf(int(state.range(1)));
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    const QImage picture = testPicture(side, side, bits != 1);
    (bits == 1 ? picture.convertToFormat(QImage::Format_Mono) : picture).save(in);
    const QString tool = QCoreApplication::applicationDirPath() + "/picture_to_file";
    vorn::bench::compareWithConvert(state, tool,
                                    {in, dir.filePath("out.bmp"), QString("bmp%1").arg(bits)},
                                    {in, dir.filePath("theirs.bmp")}, "ours_ms", "imagemagick_ms");
}

void bmpArgs(benchmark::internal::Benchmark* b) {
    for (int mpixels : {1, 16})
        for (int bits : {1, 4, 8, 24})
            for (int f = 0; f < int(std::size(kFormats)); ++f)
                b->Args({bits, mpixels, f});
}

void gifArgs(benchmark::internal::Benchmark* b) {
    for (int mpixels : {1, 16})
        for (int f = 0; f < int(std::size(kFormats)); ++f)
            b->Args({mpixels, f});
}

} // namespace

BENCHMARK(grobEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(pelzoEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(gif)->ArgName("colour")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(bmp)
    ->ArgNames({"bits", "colour"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({24, 0})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({24, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(bmpOf)
    ->ArgNames({"bits", "mpixels", "format"})
    ->Apply(bmpArgs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(gifOf)->ArgNames({"mpixels", "format"})->Apply(gifArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(bmpProcess)
    ->ArgNames({"bits", "mpixels"})
    ->Args({1, 16})
    ->Args({4, 16})
    ->Args({8, 16})
    ->Args({24, 1})
    ->Args({24, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
