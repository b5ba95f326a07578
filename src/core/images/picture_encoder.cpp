#include "core/images/picture_encoder.h"

#include "core/base/limits.h"
#include "core/images/graphic_cell.h"

namespace vorn {

namespace {

int32_t roundUpDiv(int32_t n, int32_t d) {
    return n <= 0 ? 0 : int32_t((int64_t(n) + d - 1) / d);
}

// Set pixels of the picture, row by row; everything off the picture is clear.
class Pixels {
public:
    Pixels(const QImage& canvas, int32_t width, int32_t height, int scale)
        : image_(canvas.convertToFormat(QImage::Format_ARGB32)), width_(width), height_(height),
          scale_(scale < 1 ? 1 : scale) {}

    bool isSet(int32_t x, int32_t y) const {
        if (x >= width_ || y >= height_) return false;
        const int64_t cx = int64_t(x) * scale_, cy = int64_t(y) * scale_;
        if (cx >= image_.width() || cy >= image_.height()) return false;
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(int(cy)));
        return line[cx] == 0xFF000000u; // opaque pure black only
    }

private:
    QImage image_;
    int32_t width_, height_;
    int scale_;
};

} // namespace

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
                int v = 0;
                for (int k = 0; k < kCellWidth; ++k)
                    if (pixels.isSet(x + k, y)) v |= 1 << k;
                s.append(cellDigit(v));
            }
        }
    }
    report(0);
    return out;
}

} // namespace vorn
