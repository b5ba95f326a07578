// libFuzzer target for graphic cells and style marks. The first bytes choose
// a selection, a style letter and a cell; the rest is the document text.
// Measuring agrees with itself, a drawing holds exactly the pixels the walk
// sets, a cell reads back as its rows, a style run cleared again gives the
// text back, and optimisation only ever replaces what it was given.

#include "core/images/cell_drawing.h"
#include "core/images/graphic_cell.h"
#include "core/text/optimise_cells.h"
#include "core/text/style_marks.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

using namespace vorn;

namespace {

void checkDrawing(const QByteArray& text) {
    const CellTextSize s = measureCellText(text);
    const CellBlockSize m = measureCellBlock(text);
    // The block measure and the text measure must agree: band count, cell count, and the block's
    // largest line count all equal the text's cells and bands.
    if (m.lineCount != s.bands || m.cellCount != s.cells || m.maxCellCount != s.cells) std::abort();
    const QColor bg(Qt::white), fg(Qt::black);
    qsizetype steps = 0;
    // The progress callback must be called with 1, 2, 3 and so on in order; together with the
    // check after the draw, that means exactly one call per byte of text.
    const CellDrawing d = drawCellBlock(text, m, bg, fg, [&](qsizetype i) {
        if (i != ++steps) std::abort(); // 1, 2, ... n
    });
    if (steps != text.size()) std::abort();
    // The nominal picture size is exact cells by bands in cell pixels, even when it exceeds what
    // is drawn.
    if (d.picWidth != qint64(s.cells) * kCellWidth || d.picHeight != qint64(s.bands) * kCellHeight)
        std::abort();
    // The drawn image covers only the top-left part, at most kMaxCellDrawingPixels on each side,
    // scaled by kScreenPixelsPerCellPixel.
    const qint64 w = std::min<qint64>(d.picWidth, kMaxCellDrawingPixels);
    const qint64 h = std::min<qint64>(d.picHeight, kMaxCellDrawingPixels);
    // A picture with no width or height must give a null image, so nothing below reads pixels from
    // it.
    if (w == 0 || h == 0) {
        if (!d.image.isNull()) std::abort();
        return;
    }
    constexpr int k = kScreenPixelsPerCellPixel;
    if (d.image.width() != w * k || d.image.height() != h * k) std::abort();
    // Only the pixels the walk sets inside the clipped area are expected as ink; pixels beyond the
    // cap are dropped.
    std::set<std::pair<qint64, qint64>> set;
    walkCellText(text, [&](qint64 x, qint64 y) {
        if (x >= 0 && y >= 0 && x < w && y < h) set.insert({x, y});
    });
    for (qint64 y = 0; y < h; ++y)
        for (qint64 x = 0; x < w; ++x) {
            // Each cell pixel is sampled at its scaled top-left corner. It must be ink exactly
            // when the walk set it, and the screen pixel one step right and down must have the
            // same colour.
            const bool ink = d.image.pixel(int(x * k), int(y * k)) == fg.rgb();
            if (ink != set.count({x, y}) > 0) std::abort();
            if (d.image.pixel(int(x * k + 1), int(y * k + 1)) !=
                d.image.pixel(int(x * k), int(y * k)))
                std::abort();
        }
}

void checkCell(const uint8_t* rowsIn) {
    std::array<uint8_t, kCellHeight> rows{};
    for (int r = 0; r < kCellHeight; ++r)
        rows[r] = rowsIn[r] & 15;
    const QByteArray cell = graphicCell(rows);
    if (cell.size() != kCellChars || cell[0] != kCellLead) std::abort();
    std::array<uint8_t, kCellHeight> back{};
    walkCellText(cell, [&](qint64 x, qint64 y) { back[size_t(y)] |= uint8_t(1 << x); });
    if (back != rows) std::abort();
    // The blank test must hold exactly when all rows are zero.
    if (isBlankCellAt(cell.constData(), cell.size(), 0) != (rows == std::array<uint8_t, 6>{}))
        std::abort();
}

void checkStyles(const QByteArray& text, int32_t start, int32_t length, char letter) {
    const StyleEdit e = applyStyleRun(text, start, length, QByteArray(1, letter));
    if (e.outcome == StyleEdit::Outcome::Replaced) {
        const int32_t s = std::clamp<int32_t>(start, 0, int32_t(text.size()));
        // A replacement is mark, letter, selection, mark, letter, so the selection is four bytes
        // shorter. For example, start 2 in "abcdef" with a 7-byte replacement marks "cde".
        const QByteArray selected = text.mid(s, e.replacement.size() - 4);
        const QByteArray mark = QByteArray(1, kStyleMark) + letter;
        if (e.replacement != mark + selected + mark) std::abort();
        if (e.text != text.left(s) + e.replacement + text.mid(s + selected.size())) std::abort();
        // Clearing the marks over the whole replacement must give back the original text.
        const StyleEdit back = clearStyleMarks(e.text, s, int32_t(e.replacement.size()));
        if (back.text != text) std::abort();
    } else if (e.text != text) {
        std::abort();
    }
    const StyleEdit c = clearStyleMarks(text, start, length);
    if (c.text.size() > text.size()) std::abort();
    // A mark may survive clearing only when the text held two 0x0B bytes in a row.
    if (c.outcome == StyleEdit::Outcome::Replaced && c.replacement.contains(kStyleMark) &&
        !text.contains("\x0B\x0B"))
        std::abort();
}

void checkOptimise(const QByteArray& text, int32_t start, int32_t length) {
    const QByteArray partial = removeTrailingBlankCells(text);
    if (partial.size() > text.size()) std::abort();
    if (*optimiseBlankCells(text, kOptimizePartial) != partial) std::abort();
    const QByteArray total = *optimiseBlankCells(text, kOptimizeTotal);
    // Total mode is partial mode followed by turning blank cells into spaces. Any blank cell left
    // in its output must be one that another conversion would still change.
    if (total != blankCellsToSpaces(partial)) std::abort();
    if (total.contains(QByteArray(kBlankCell.data(), kCellChars)) &&
        blankCellsToSpaces(total) == total)
        std::abort();
    // Modes 0 and 3 are refused, giving no result.
    if (optimiseBlankCells(text, 0) || optimiseBlankCellsInSelection(text, start, length, 3))
        std::abort();
    for (int mode : {kOptimizePartial, kOptimizeTotal}) {
        const auto sel = optimiseBlankCellsInSelection(text, start, length, mode);
        const qsizetype s = std::clamp<qsizetype>(start, 0, text.size());
        const qsizetype l = std::clamp<qsizetype>(length, 0, text.size() - s);
        // A selection is optimised as its clamped slice alone and spliced back, with the caret
        // after it. For example, start 12 and length 5 in 10 bytes clamp to s 10, l 0.
        const QByteArray inner = *optimiseBlankCells(text.mid(s, l), mode);
        if (sel->text != text.left(s) + inner + text.mid(s + l)) std::abort();
        if (sel->caret != s + inner.size()) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 11) return 0;
    int32_t start, length;
    std::memcpy(&start, data, 4);
    std::memcpy(&length, data + 4, 4);
    // Mostly selections inside the text, now and then anything.
    const QByteArray text(reinterpret_cast<const char*>(data + 11), qsizetype(size - 11));
    if (!(data[8] & 0x80)) {
        // With the high bit of byte 8 clear, the start wraps into 0 to the text size and the
        // length into 0 to 63. For example, a size of 10 and a start of 25 give 25 % 11 = 3.
        start = int32_t(uint32_t(start) % uint32_t(text.size() + 1));
        length = int32_t(uint32_t(length) % 64);
    }
    static constexpr char kLetters[] = "VBD/|UEI";
    const char letter = kLetters[data[9] % 8];
    // The six cell rows are read from bytes 2 to 7, which overlap the start and length bytes.
    checkCell(data + 2);
    checkDrawing(text);
    checkStyles(text, start, length, letter);
    checkOptimise(text, start, length);
    (void)data[10];
    return 0;
}
