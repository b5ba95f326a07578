/*
 * Measures one block of graphic cells and stores its size in the handover globals, then draws it.
 * A block short enough is drawn in one piece at screen scale. A taller block is cut into pieces of
 * whole bands, each drawn separately and copied down at one image pixel per calculator pixel.
 * Progress is reported as byte offsets into the whole cell text, against its total size.
 */
#include "preview/preview_cell_picture.h"

#include "common/handover.h"
#include "images/cell_drawing.h"
#include "platform/seams.h"

#include <algorithm>

namespace vorn::preview {

namespace {

// Each band is 6 calculator pixels high, so a piece of this many bands stays within
// kMaxCellDrawingPixels.
constexpr int kBandsPerPiece = kMaxCellDrawingPixels / 6;

// Offsets of the bands' starts (after each CR LF) in a cell text.
std::vector<qsizetype> bandStarts(const QByteArray& cells) {
    // The first band starts at 0: "AB\r\nCD" gives {0, 4}. A trailing CR LF adds a start equal to
    // the text's size.
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i + 1 < cells.size(); ++i)
        if (cells[i] == '\r' && cells[i + 1] == '\n') starts.push_back(i + 2);
    return starts;
}

} // namespace

CellPicture drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                            const std::function<void(qint64, qint64)>& progress) {
    const qint64 n = cells.size();
    // step(offset) returns a callback that turns a piece-relative index into a whole-text offset,
    // so the bar runs once over the whole block and yields at each report.
    auto step = [&](qint64 offset) {
        return [&, offset](qsizetype i) {
            if (progress) progress(offset + i, n);
            platform::doEvents();
        };
    };
    // Measuring yields but reports no progress.
    const CellBlockSize size = measureCellBlock(cells, [] { platform::doEvents(); });
    gCellText = cells;
    gCellLineCount = size.lineCount;
    gCellCount = size.cellCount;
    gMaxCellCount = size.maxCellCount;

    CellPicture out;
    const qint64 fullHeight = qint64(size.lineCount) * 6;
    if (fullHeight <= kMaxCellDrawingPixels) {
        const CellDrawing d = drawCellBlock(cells, size, QColor(background), QColor(ink), step(0));
        gPicWidth = d.picWidth;
        gPicHeight = d.picHeight;
        out.image = d.image;
        // Dividing by the screen scale gives the picture's size in calculator pixels.
        out.width = d.image.width() / kScreenPixelsPerCellPixel;
        out.height = d.image.height() / kScreenPixelsPerCellPixel;
    } else {
        // Consecutive pictures of a long document arrive as one tall block:
        // draw it in pieces of bands and stack them, one image pixel per
        // calculator pixel, so that memory stays at 4 bytes per pixel.
        const std::vector<qsizetype> starts = bandStarts(cells);
        const int width = std::min<int>(size.cellCount * 4, kMaxCellDrawingPixels);
        out.width = width;
        out.height = int(std::min<qint64>(fullHeight, INT_MAX / 8));
        // A width of at least 1 keeps the image non-null even with no cells.
        out.image = QImage(std::max(width, 1), out.height, QImage::Format_RGB32);
        out.image.fill(background);
        for (size_t b = 0; b < starts.size(); b += kBandsPerPiece) {
            const qsizetype from = starts[b];
            const size_t endBand = std::min(starts.size(), b + kBandsPerPiece);
            // A piece ends before the CR LF that closes its last band. The last piece runs to the
            // end of the text.
            const qsizetype to = endBand < starts.size() ? starts[endBand] - 2 : cells.size();
            const QByteArray piece = cells.mid(from, to - from);
            CellBlockSize pieceSize = size;
            // Only the line count is the piece's own, so every piece is drawn as wide as the whole
            // block.
            pieceSize.lineCount = int32_t(endBand - b);
            const CellDrawing d =
                drawCellBlock(piece, pieceSize, QColor(background), QColor(ink), step(from));
            // Band b starts at row 6 * b, so the second piece starts at row 6 * kBandsPerPiece.
            const int top = int(b * 6);
            // Every second row and column of the piece's drawing is sampled. Rows past the capped
            // height are dropped.
            for (int y = 0; y < d.image.height() / 2 && top + y < out.height; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(d.image.constScanLine(y * 2));
                auto* dst = reinterpret_cast<QRgb*>(out.image.scanLine(top + y));
                for (int x = 0; x < width && x * 2 < d.image.width(); ++x)
                    dst[x] = src[x * 2];
            }
        }
        // The handover width is the full cell width even where the image width was capped.
        gPicWidth = size.cellCount * 4;
        gPicHeight = int(std::min<qint64>(fullHeight, INT_MAX));
    }
    // After this, the returned image is never null.
    if (out.image.isNull()) { // a lead byte with no digits: an empty cell
        out.image = QImage(1, 1, QImage::Format_RGB32);
        out.image.fill(background);
    }
    if (progress) progress(1, n);
    return out;
}

} // namespace vorn::preview
