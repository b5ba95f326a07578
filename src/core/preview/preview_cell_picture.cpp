#include "core/preview/preview_cell_picture.h"

#include "core/images/cell_drawing.h"
#include "core/images/graphic_cell.h"

#include <algorithm>

namespace vorn::preview {

namespace {

// A block past the shared drawing's limit is drawn at one image pixel per
// calculator pixel (the document scales it 2 x 2), a quarter of the memory.
// Even so a pathological block could ask for gigabytes: past this limit
// the picture keeps its full width and loses its bottom rows.
constexpr qint64 kMaxLargePicturePixels = kMaxPreviewCellPictureBytes / 4;

// Display sizes stay within what a text document lays out.
constexpr qint64 kMaxShownSide = INT_MAX / 8;

} // namespace

QImage cellPlaceholderImage(QRgb background, QRgb ink) {
    constexpr int side = 32;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(background);
    for (int i = 0; i < side; ++i) {
        image.setPixel(i, 0, ink);
        image.setPixel(i, side - 1, ink);
        image.setPixel(0, i, ink);
        image.setPixel(side - 1, i, ink);
    }
    return image;
}

DrawnCells drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                           const std::function<void(qint64, qint64)>& progress,
                           const std::function<bool()>& shouldStop, qint64 budgetBytes) {
    DrawnCells drawn;
    auto step = [&] {
        if (shouldStop && shouldStop()) drawn.stopAsked = true;
    };
    const qint64 n = cells.size();
    const CellBlockSize size = measureCellBlock(cells, step);
    DrawnCellBlock& block = drawn.block;
    block.cells = cells;
    block.lineCount = int32_t(std::min<qint64>(size.lineCount, INT32_MAX));
    block.cellCount = int32_t(std::min<qint64>(size.cellCount, INT32_MAX));
    block.maxCellCount = int32_t(std::min<qint64>(size.maxCellCount, INT32_MAX));

    CellPicture& out = drawn.picture;
    const qint64 fullWidth = qint64(size.cellCount) * kCellWidth;
    const qint64 fullHeight = qint64(size.lineCount) * kCellHeight;
    const bool small = fullWidth <= kMaxCellDrawingPixels && fullHeight <= kMaxCellDrawingPixels;
    // What the picture will take, counted before anything is allocated.
    qint64 needed = 0;
    if (small) {
        needed = fullWidth * kScreenPixelsPerCellPixel * fullHeight * kScreenPixelsPerCellPixel * 4;
    } else {
        const qint64 width = std::min(fullWidth, kMaxShownSide);
        const qint64 rows = std::min(
            {fullHeight, kMaxLargePicturePixels / std::max<qint64>(width, 1), kMaxShownSide});
        needed = width * rows * 4;
    }
    if (needed > budgetBytes) {
        drawn.placeholder = true;
        out.image = cellPlaceholderImage(background, ink);
        out.width = int(std::clamp<qint64>(fullWidth, 1, kMaxShownSide));
        out.height = int(std::clamp<qint64>(fullHeight, 1, kMaxShownSide));
        block.picWidth = int32_t(std::min<qint64>(fullWidth, INT32_MAX));
        block.picHeight = int32_t(std::min<qint64>(fullHeight, INT32_MAX));
        drawn.bytes = out.image.sizeInBytes();
        if (progress) progress(1, n);
        return drawn;
    }
    if (small) {
        const CellDrawing d =
            drawCellBlock(cells, size, QColor(background), QColor(ink), [&](qsizetype i) {
                if (progress) progress(i, n);
                step();
            });
        block.picWidth = int32_t(d.picWidth);
        block.picHeight = int32_t(d.picHeight);
        out.image = d.image;
        out.width = d.image.width() / kScreenPixelsPerCellPixel;
        out.height = d.image.height() / kScreenPixelsPerCellPixel;
    } else {
        // Wide blocks (long bands) and tall ones (consecutive pictures of a
        // long document run together) are drawn whole in one walk, so that
        // cells carry over band ends exactly as in a small block.
        const int width = int(std::min<qint64>(fullWidth, kMaxShownSide));
        const qint64 rowsInBudget = kMaxLargePicturePixels / std::max(width, 1);
        const int height = int(std::min({fullHeight, rowsInBudget, kMaxShownSide}));
        out.image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
        if (!out.image.isNull()) {
            out.width = width;
            out.height = height;
            out.image.fill(background);
            walkCellText(
                cells,
                [&](qint64 x, qint64 y) {
                    if (x >= 0 && y >= 0 && x < width && y < height)
                        reinterpret_cast<QRgb*>(out.image.scanLine(int(y)))[x] = ink;
                },
                [&](qsizetype i) {
                    if (progress) progress(i + 1, n);
                    step();
                });
        }
        block.picWidth = int32_t(std::min<qint64>(fullWidth, INT_MAX));
        block.picHeight = int32_t(std::min<qint64>(fullHeight, INT_MAX));
    }
    if (out.image.isNull()) { // a lead byte with no digits, or no memory for the block
        out.image = QImage(1, 1, QImage::Format_RGB32);
        out.image.fill(background);
    }
    drawn.bytes = out.image.sizeInBytes();
    if (progress) progress(1, n);
    return drawn;
}

} // namespace vorn::preview
