#include "core/images/picture_encoder.h"

#include "core/base/limits.h"
#include "core/images/graphic_cell.h"

#include <algorithm>

namespace vorn {

namespace {

int32_t roundUpDiv(int32_t n, int32_t d) {
    return n <= 0 ? 0 : int32_t((int64_t(n) + d - 1) / d);
}

bool readsWithoutCopy(QImage::Format f) {
    // 32-bit pixels where opaque pure black is 0xFF000000 (a transparent
    // black has another alpha, premultiplied or not).
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// Set pixels of the picture, row by row; everything off the picture is clear.
// A 32-bit canvas is read in place; any other is sampled first: only the
// pixels the scan reads (one per scale x scale square) are converted.
class Pixels {
public:
    Pixels(const QImage& canvas, int32_t width, int32_t height, int scale) {
        scale = scale < 1 ? 1 : scale;
        // Picture pixels that fall on the canvas.
        const int64_t onW = std::min<int64_t>(width, (int64_t(canvas.width()) + scale - 1) / scale);
        const int64_t onH =
            std::min<int64_t>(height, (int64_t(canvas.height()) + scale - 1) / scale);
        width_ = int32_t(std::max<int64_t>(0, onW));
        height_ = int32_t(std::max<int64_t>(0, onH));
        if (readsWithoutCopy(canvas.format())) {
            image_ = canvas; // shared, not copied
            step_ = scale;
        } else if (scale == 1) {
            image_ = canvas.copy(0, 0, width_, height_).convertToFormat(QImage::Format_ARGB32);
            step_ = 1;
        } else {
            image_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_ARGB32);
            for (int32_t y = 0; y < height_; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
                for (int32_t x = 0; x < width_; ++x)
                    line[x] = canvas.pixel(int(int64_t(x) * scale), int(int64_t(y) * scale));
            }
            step_ = 1;
        }
    }

    // The row's pixels, nullptr for a row off the picture.
    const QRgb* row(int32_t y) const {
        if (y >= height_) return nullptr;
        return reinterpret_cast<const QRgb*>(image_.constScanLine(int(int64_t(y) * step_)));
    }
    int32_t width() const { return width_; }
    int step() const { return step_; }

private:
    QImage image_;
    int32_t width_ = 0, height_ = 0;
    int step_ = 1;
};

} // namespace

// The value of a cell's row: bit k for the pixel at x + k, set when that
// pixel is opaque pure black.
static int rowValue(const Pixels& pixels, const QRgb* line, int32_t x) {
    if (!line) return 0;
    int v = 0;
    const int step = pixels.step();
    const int32_t end = std::min<int32_t>(x + kCellWidth, pixels.width());
    for (int32_t px = x; px < end; ++px)
        if (line[int64_t(px) * step] == 0xFF000000u) v |= 1 << (px - x);
    return v;
}

EncodedPicture encodePicture(const QImage& canvas, int32_t width, int32_t height,
                             const StopCheck& shouldStop, const EncoderProgress& progress,
                             int scale) {
    EncodedPicture out;
    out.cellCols = roundUpDiv(width, kCellWidth);
    out.cellRows = roundUpDiv(height, kCellHeight);
    auto report = [&](int32_t value) {
        if (progress) progress(value, out.cellRows);
    };
    // With no cell on a band or no band there is nothing to scan.
    if (out.cellCols == 0 || out.cellRows == 0) {
        report(0);
        return out;
    }
    // The text's length, in 64 bits: a picture whose text no document could
    // hold is refused before anything is allocated.
    const qint64 length = qint64(out.cellRows) * (qint64(out.cellCols) * kCellChars + 2) - 2;
    if (length > kMaxTextDocumentBytes) {
        out.tooLarge = true;
        report(0);
        return out;
    }

    const Pixels pixels(canvas, width, height, scale);
    QByteArray& s = out.text;
    s.reserve(qsizetype(length));
    s.append(kCellLead);
    int32_t shown = -1;
    for (int32_t band = 0; band < out.cellRows; ++band) {
        if (band > 0) s.append("\r\n\x9E", 3);
        for (int32_t cell = 0; cell < out.cellCols; ++cell) {
            if (cell > 0) s.append(kCellLead);
            const int32_t x = cell * kCellWidth;
            for (int32_t row = 0; row < kCellHeight; ++row) {
                if (shouldStop && shouldStop()) {
                    out.stopped = true;
                    report(0);
                    return out;
                }
                if (shown != band + 1) report(shown = band + 1);
                const int32_t y = band * kCellHeight + row;
                s.append(cellDigit(rowValue(pixels, pixels.row(y), x)));
            }
        }
    }
    report(0);
    return out;
}

} // namespace vorn
