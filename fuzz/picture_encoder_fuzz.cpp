// libFuzzer target for the picture encoder. The first bytes give the
// picture's size, the scale and a step to stop at; the rest are pixels. The
// cell text reads back as exactly the pure black pixels of the picture, has
// the length its size gives, and a stopped scan leaves a prefix of it.

#include "core/images/graphic_cell.h"
#include "core/images/picture_encoder.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int32_t width = int32_t(data[0] % 70) - 2; // a few sizes of 0 or less too
    const int32_t height = int32_t(data[1] % 70) - 2;
    const int scale = data[2] % 3 + (data[2] & 0x80 ? -1 : 1); // 0..3, 0 taken as 1
    const int stopAt = data[3];
    const uint8_t* pixels = data + 5;
    const size_t count = size - 5;

    // The canvas: one byte a pixel; it may be smaller than the picture.
    const int cw = std::max(1, int(data[4] % 90)), ch = std::max(1, int(count) / cw);
    QImage canvas(cw, ch, QImage::Format_ARGB32);
    canvas.fill(qRgb(255, 255, 255));
    for (int i = 0; i < cw * ch && size_t(i) < count; ++i) {
        const uint8_t b = pixels[i];
        const QRgb c = b < 100   ? 0xFF000000u
                       : b < 120 ? 0x80000000u
                       : b < 140 ? 0xFF010000u
                                 : 0xFFFFFFFFu;
        canvas.setPixel(i % cw, i / cw, c);
    }

    const EncodedPicture e = encodePicture(canvas, width, height, {}, {}, scale);
    const int32_t cols = width > 0 ? (width + 3) / 4 : 0, rows = height > 0 ? (height + 5) / 6 : 0;
    if (e.cellCols != cols || e.cellRows != rows || e.stopped || e.tooLarge) std::abort();
    if (cols == 0 || rows == 0) {
        if (!e.text.isEmpty()) std::abort();
        return 0;
    }
    if (e.text.size() != qsizetype(rows) * (cols * 7 + 2) - 2) std::abort();
    const CellTextSize measured = measureCellText(e.text);
    if (measured.cells != cols || measured.bands != rows) std::abort();

    const int s = scale < 1 ? 1 : scale;
    auto black = [&](qint64 x, qint64 y) {
        if (x >= width || y >= height) return false;
        const qint64 cx = x * s, cy = y * s;
        if (cx >= canvas.width() || cy >= canvas.height()) return false;
        return canvas.pixel(int(cx), int(cy)) == 0xFF000000u;
    };
    QImage back(cols * 4, rows * 6, QImage::Format_Mono);
    back.fill(0);
    walkCellText(e.text, [&](qint64 x, qint64 y) { back.setPixel(int(x), int(y), 1); });
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            if ((back.pixelIndex(x, y) == 1) != black(x, y)) std::abort();

    int steps = 0;
    const EncodedPicture stopped = encodePicture(
        canvas, width, height, [&] { return ++steps > stopAt; }, {}, scale);
    if (stopAt < cols * rows * 6) {
        if (!stopped.stopped || !e.text.startsWith(stopped.text) || stopped.text.isEmpty())
            std::abort();
    } else if (stopped.text != e.text || stopped.stopped) {
        std::abort();
    }
    return 0;
}
