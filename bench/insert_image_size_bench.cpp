// A keystroke in a size box of the insert-image dialog rebuilds the work
// picture from the source. With a 4096 x 4096 source it must cost in
// proportion to the work picture, not the source: each source format against
// drawing the same work picture from a source as small as the work picture,
// in the same run.
#include "bench_util.h"

#include "images/EditTextInsertImageFrm.h"
#include "platform/up_down.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QImage source(int side, QImage::Format format) {
    QImage rgb(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = qRgb((x * 7) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255);
    }
    return format == QImage::Format_RGB32 ? rgb : rgb.convertToFormat(format, Qt::ThresholdDither);
}

// Two heights typed in turn into the height box, the width left at 132.
void typeHeights(EditTextInsertImageFrm& dlg, benchmark::State& state, int base) {
    int height = base;
    for (auto _ : state) {
        height = height == base ? base + 1 : base;
        dlg.Text3->setText(QString::number(height));
    }
}

// range(0): 0 RGB32, 1 Indexed8, 2 RGB888; range(1): 1 the small reference;
// range(2): the height typed.
void BM_InsertImageSizeKeystroke(benchmark::State& state) {
    static const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_Indexed8,
                                             QImage::Format_RGB888};
    const int side = state.range(1) ? 132 : 4096;
    EditTextInsertImageFrm dlg;
    dlg.Picture2 = source(side, formats[state.range(0)]);
    dlg.Text2->setText(QStringLiteral("132"));
    typeHeights(dlg, state, int(state.range(2)));
    state.SetLabel(QStringLiteral("%1x%1 format %2").arg(side).arg(state.range(0)).toStdString());
}
BENCHMARK(BM_InsertImageSizeKeystroke)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {60, 1000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
