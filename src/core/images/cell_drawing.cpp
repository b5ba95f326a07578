/*
 * Measures a block of graphic cells and draws it as a screen-scaled picture. measureCellBlock runs
 * yield over the text first, then takes the size from measureCellText. drawCellBlock takes that
 * size, allocates an image clipped to kMaxCellDrawingPixels, and lets walkCellText report each set
 * pixel.
 */
#include "core/images/cell_drawing.h"

#include "core/images/graphic_cell.h"

#include <algorithm>

namespace vorn {

CellBlockSize measureCellBlock(const QByteArray& cellText, const std::function<void()>& yield) {
    // Every yield call comes before the measuring, which itself takes no callback.
    if (yield)
        for (qsizetype i = 0; i < cellText.size(); ++i)
            yield();
    const CellTextSize s = measureCellText(cellText);
    return {s.bands, s.cells, s.cells};
}

CellDrawing drawCellBlock(const QByteArray& cellText, const CellBlockSize& size, QColor background,
                          QColor foreground, const std::function<void(qsizetype i)>& step) {
    CellDrawing out;
    // Sizes in 64 bits: a huge measured block must clip, never wrap.
    out.picWidth = std::max<qint64>(0, size.cellCount) * kCellWidth;
    out.picHeight = std::max<qint64>(0, size.lineCount) * kCellHeight;
    // picWidth and picHeight keep the full measured size; w and h are only the part that is drawn.
    const qint64 w = std::min<qint64>(out.picWidth, kMaxCellDrawingPixels);
    const qint64 h = std::min<qint64>(out.picHeight, kMaxCellDrawingPixels);
    constexpr int s = kScreenPixelsPerCellPixel;

    // With no cells, or no lines, the image stays null.
    if (w > 0 && h > 0) {
        out.image = QImage(int(w * s), int(h * s), QImage::Format_RGB32);
        out.image.fill(background);
    }
    const QRgb fg = foreground.rgb();
    auto dot = [&](qint64 x, qint64 y) {
        // This drops pixels past the clip or past the measured size. For example, with cellCount
        // 1, w is 4, so a second cell's x of 4 to 7 never shows.
        if (x < 0 || y < 0 || x >= w || y >= h || out.image.isNull()) return;
        for (int dy = 0; dy < s; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(int(y * s + dy)));
            for (int dx = 0; dx < s; ++dx)
                line[x * s + dx] = fg;
        }
    };
    if (step)
        walkCellText(cellText, dot, [&](qsizetype i) { step(i + 1); });
    else
        walkCellText(cellText, dot);
    return out;
}

} // namespace vorn
