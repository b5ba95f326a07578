#include "core/images/screen_canvas.h"

#include <QPainter>

namespace vorn {

namespace {

// The canvas is 3930 x 1920 twips, 30 twips a pixel; each source widens or
// narrows the stretch rectangle by a fixed number of twips.
constexpr int kCanvasWidthTwips = kScreenCanvasWidth * 30;
constexpr int kCanvasHeightTwips = kScreenCanvasHeight * 30;

QSize adjustmentTwips(ScreenSource source) {
    switch (source) {
    case ScreenSource::PcPicture:
        return {-30, -60};
    case ScreenSource::Grob:
        return {30, -30};
    case ScreenSource::Pelzo:
        return {30, 0};
    }
    return {};
}

} // namespace

QSize placedSize(ScreenSource source) {
    const QSize d = adjustmentTwips(source);
    return {(kCanvasWidthTwips + d.width()) / 30, (kCanvasHeightTwips + d.height()) / 30};
}

QImage composeScreenCanvas(const QImage& picture, ScreenSource source) {
    QImage canvas(kScreenCanvasWidth, kScreenCanvasHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (picture.isNull()) return canvas;
    // Transparent parts of icons and cursors show the white canvas.
    const QImage placed =
        picture.convertToFormat(QImage::Format_ARGB32)
            .scaled(placedSize(source), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, placed);
    return canvas;
}

QImage clipboardPicture(const QImage& canvas) {
    return canvas.scaled(canvas.size() * kScreenCanvasScale, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

} // namespace vorn
