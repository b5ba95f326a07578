// The picture encoder in-process on the calculator's screen size, the largest
// picture a preview shows and 4096 x 4096; and picture file to cells as a
// whole process of its own (tools/picture_to_cells) beside ImageMagick
// turning the same picture into XBM (a 1-bit text format of the same kind),
// when `convert` is ImageMagick, with their ratio.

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

QImage testPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x * 7 + y * 13) % 5 < 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

void encode(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const QImage img = testPicture(w, h);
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

double runMs(const QString& program, const QStringList& args, bool* ok) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return t.nsecsElapsed() / 1e6;
}

void wholeProcess(benchmark::State& state) {
    static const bool available = vorn::bench::convertIsImageMagick();
    if (!available) {
        state.SkipWithError("convert is not ImageMagick");
        return;
    }
    const int w = int(state.range(0)), h = int(state.range(1));
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    testPicture(w, h).save(in);
    const QString tool = QCoreApplication::applicationDirPath() + "/picture_to_cells";
    double oursMs = 0, theirsMs = 0;
    for (auto _ : state) {
        bool ok = false;
        oursMs += runMs(tool, {in, dir.filePath("out.txt")}, &ok);
        if (ok) theirsMs += runMs("convert", {in, dir.filePath("out.xbm")}, &ok);
        if (!ok) {
            state.SkipWithError("a conversion failed");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["cells_ms"] = oursMs / n;
    state.counters["imagemagick_xbm_ms"] = theirsMs / n;
    state.counters["times_faster"] = theirsMs / oursMs;
}

} // namespace

BENCHMARK(encode)
    ->Args({132, 65})
    ->Args({1092, 1090})
    ->Args({4096, 4096})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(wholeProcess)
    ->Args({132, 65})
    ->Args({1092, 1090})
    ->Args({4096, 4096})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
