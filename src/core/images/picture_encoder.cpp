#include "core/images/picture_encoder.h"

#include "core/base/large_buffer.h"
#include "core/base/limits.h"
#include "core/images/graphic_cell.h"
#include "core/images/picture_rows.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vorn {

namespace {

int32_t roundUpDiv(int32_t n, int32_t d) {
    return n <= 0 ? 0 : int32_t((int64_t(n) + d - 1) / d);
}

constexpr QRgb kBlack = 0xFF000000u; // opaque pure black in ARGB32
constexpr char kDigits[] = "0123456789ABCDEF";

bool readsWithoutCopy(QImage::Format f) {
    // 32-bit pixels where opaque pure black is 0xFF000000 (a transparent
    // black has another alpha, premultiplied or not).
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// Rows of the picture as ARGB32; everything off the picture is clear. A
// 32-bit canvas is read in place and any other at scale 1 a row at a time;
// at a larger scale only the pixels the scan reads (one per scale x scale
// square) are sampled, before the scan.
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
            // RGB32 is opaque whatever its top byte holds (a file reader may
            // leave it 0): Qt reads and converts its pixels with alpha 255.
            if (canvas.format() == QImage::Format_RGB32) colour_ = 0x00FFFFFFu;
        } else if (scale == 1) {
            rows_.emplace(canvas, QImage::Format_ARGB32, PictureRows::As::CopyConverted, width_);
        } else {
            image_ = QImage(std::max(width_, 1), std::max(height_, 1), QImage::Format_ARGB32);
            for (int32_t y = 0; y < height_; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
                for (int32_t x = 0; x < width_; ++x)
                    line[x] = canvas.pixel(int(int64_t(x) * scale), int(int64_t(y) * scale));
            }
        }
    }

    // The value of each cell's row y, bit k for the pixel at 4 * cell + k,
    // set when that pixel is opaque pure black.
    void rowValues(int32_t y, uint8_t* values, int32_t cells) {
        std::fill_n(values, cells, uint8_t(0));
        if (y >= height_ || width_ == 0) return;
        const QRgb* line =
            rows_ ? rows_->row(y)
                  : reinterpret_cast<const QRgb*>(image_.constScanLine(int(int64_t(y) * step_)));
        const int32_t whole = std::min<int32_t>(cells, width_ / kCellWidth);
        if (step_ == 1) {
            for (int32_t c = 0; c < whole; ++c) {
                const QRgb* p = line + 4 * c;
                values[c] = uint8_t(isBlack(p[0]) | isBlack(p[1]) << 1 | isBlack(p[2]) << 2 |
                                    isBlack(p[3]) << 3);
            }
        } else {
            for (int32_t c = 0; c < whole; ++c)
                for (int k = 0; k < kCellWidth; ++k)
                    if (isBlack(line[(int64_t(c) * kCellWidth + k) * step_]))
                        values[c] |= uint8_t(1 << k);
        }
        // The cell the picture's right edge cuts.
        if (whole < cells)
            for (int32_t x = whole * kCellWidth; x < width_; ++x)
                if (isBlack(line[int64_t(x) * step_]))
                    values[whole] |= uint8_t(1 << (x - whole * kCellWidth));
    }

private:
    bool isBlack(QRgb p) const { return (p & colour_) == (kBlack & colour_); }

    QImage image_;
    std::optional<PictureRows> rows_;
    QRgb colour_ = 0xFFFFFFFFu; // the bits of a pixel that count
    int32_t width_ = 0, height_ = 0;
    int step_ = 1;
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

    Pixels pixels(canvas, width, height, scale);
    const int32_t cols = out.cellCols;
    // A band's row values, row by row: read a band at a time, written cell
    // by cell.
    std::vector<uint8_t> values(size_t(kCellHeight) * size_t(cols));
    QByteArray& s = out.text;
    s = uninitializedBytes(qsizetype(length));
    char* const begin = s.data();
    char* p = begin;
    *p++ = kCellLead;
    int32_t shown = -1;
    for (int32_t band = 0; band < out.cellRows; ++band) {
        if (band > 0) {
            *p++ = '\r';
            *p++ = '\n';
            *p++ = kCellLead;
        }
        for (int32_t row = 0; row < kCellHeight; ++row)
            pixels.rowValues(band * kCellHeight + row, values.data() + size_t(row) * cols, cols);
        for (int32_t cell = 0; cell < cols; ++cell) {
            if (cell > 0) *p++ = kCellLead;
            for (int32_t row = 0; row < kCellHeight; ++row) {
                if (shouldStop && shouldStop()) {
                    out.stopped = true;
                    s.truncate(p - begin);
                    report(0);
                    return out;
                }
                if (shown != band + 1) report(shown = band + 1);
                *p++ = kDigits[values[size_t(row) * cols + cell]];
            }
        }
    }
    report(0);
    return out;
}

} // namespace vorn
