// The picture writers beside ImageMagick writing the same pixels, in one run:
// GROB and PELZO encoding of the converter's largest picture (132 x 1090)
// against `convert` to XBM, and GIF and 1/4/8/24-bit BMP of a 1092 x 1090
// picture against `convert` to GIF87: and BMP3:. Each of ours reports the
// reference time (imagemagick_ms, measured once per format, median of three
// runs) and how many times faster it is (ratio).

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

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
