#include "core/images/cell_drawing.h"

#include "core/images/graphic_cell.h"

#include <algorithm>

namespace vorn {

CellBlockSize measureCellBlock(const QByteArray& cellText, const std::function<void()>& yield) {
    if (yield)
        for (qsizetype i = 0; i < cellText.size(); ++i)
            yield();
    const CellTextSize s = measureCellText(cellText);
    return {s.bands, s.cells, s.cells};
}

CellDrawing drawCellBlock(const QByteArray& cellText, const CellBlockSize& size, QColor background,
                          QColor foreground, const std::function<void(qsizetype i)>& step) {
    CellDrawing out;
    out.picWidth = std::max(0, size.cellCount) * kCellWidth;
    out.picHeight = std::max(0, size.lineCount) * kCellHeight;
    const int32_t w = std::min(out.picWidth, kMaxCellDrawingPixels);
    const int32_t h = std::min(out.picHeight, kMaxCellDrawingPixels);
    constexpr int s = kScreenPixelsPerCellPixel;

    if (w > 0 && h > 0) {
        out.image = QImage(w * s, h * s, QImage::Format_RGB32);
        out.image.fill(background);
    }
    const QRgb fg = foreground.rgb();
    auto dot = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        for (int dy = 0; dy < s; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y * s + dy));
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
