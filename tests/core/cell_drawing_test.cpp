/*
 * Tests measuring and drawing blocks of graphic cells. measureCellBlock counts bands (lines split
 * at CR LF) and cells. drawCellBlock takes that measure and paints each calculator pixel as 2 x 2
 * screen pixels, with 4 x 6 calculator pixels per cell. The helpers build one cell, read one
 * calculator pixel back, and run the measure and then the draw, the order drawCellBlock needs. The
 * drawn image is clipped at 2184 screen pixels a side, while picWidth and picHeight keep the full
 * measure.
 */
#include "core/images/cell_drawing.h"

#include "core/images/graphic_cell.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Distinct background and foreground colours let each pixel be told apart.
const QColor kBack(61, 96, 60);
const QColor kFore(Qt::black);

// kCellLead followed by six digits, one per pixel row.
QByteArray cell(const char* digits) {
    return QByteArray(1, kCellLead) + digits;
}

// The calculator pixel (x, y) of a drawing: every one of its 2 x 2 screen
// pixels must agree.
QColor at(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(2 * x, 2 * y);
    EXPECT_EQ(img.pixel(2 * x + 1, 2 * y), c);
    EXPECT_EQ(img.pixel(2 * x, 2 * y + 1), c);
    EXPECT_EQ(img.pixel(2 * x + 1, 2 * y + 1), c);
    return QColor(c);
}

CellDrawing draw(const QByteArray& text) {
    return drawCellBlock(text, measureCellBlock(text), kBack, kFore);
}

} // namespace

TEST(CellDrawing, MeasuresBandsAndWidestBand) {
    struct Case {
        QByteArray text;
        int lines, cells;
    } cases[] = {
        {cell("100000"), 1, 1},
        {cell("0") + cell("0") + "\r\n" + cell("0") + cell("0") + cell("0"), 2, 3},
        {cell("100000") + "\r\n", 2, 1},
        {QByteArray(), 1, 0},
    };
    for (const auto& c : cases) {
        const CellBlockSize s = measureCellBlock(c.text);
        EXPECT_EQ(s.lineCount, c.lines);
        EXPECT_EQ(s.cellCount, c.cells);
        EXPECT_EQ(s.maxCellCount, c.cells);
    }
    // Seven yields for the seven bytes of one cell.
    long yields = 0;
    measureCellBlock(cell("100000"), [&] { ++yields; });
    EXPECT_EQ(yields, 7);
}

TEST(CellDrawing, DrawsOneDotAtTwoByTwoScreenPixels) {
    const CellDrawing d = draw(cell("100000"));
    // One cell is 4 x 6 calculator pixels, which doubles to 8 x 12 screen pixels.
    EXPECT_EQ(d.picWidth, 4);
    EXPECT_EQ(d.picHeight, 6);
    ASSERT_EQ(d.image.size(), QSize(8, 12)); // 120 x 180 twips
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(d.image, x, y), (x == 0 && y == 0) ? kFore : kBack) << x << "," << y;
}

TEST(CellDrawing, UnevenBandsAndTrailingBreakStayBackground) {
    // Bands of two and three full cells: the width follows the widest band, 3 x 4 = 12. The
    // trailing CR LF adds a third, empty band, so the height is 3 x 6 = 18 and that band stays
    // background.
    const QByteArray full = cell("FFFFFF");
    const CellDrawing d = draw(full + full + "\r\n" + full + full + full + "\r\n");
    EXPECT_EQ(d.picWidth, 12);
    EXPECT_EQ(d.picHeight, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 12; ++x) {
            // Set in the first band's cells (x < 8) and across the whole second band; x 8-11 of
            // band one and all of band three are background.
            const bool set = (y < 6 && x < 8) || (y >= 6 && y < 12);
            EXPECT_EQ(at(d.image, x, y), set ? kFore : kBack) << x << "," << y;
        }
}

TEST(CellDrawing, SkipsOtherBytesAndReportsEveryPosition) {
    // The bytes " fz" between the cells are skipped. The second cell still lands at x 4-7, and its
    // digit 8 sets its rightmost column, x = 7.
    const QByteArray text = cell("100000") + " fz" + cell("800000");
    std::vector<qsizetype> steps;
    const CellDrawing d = drawCellBlock(text, measureCellBlock(text), Qt::white, Qt::black,
                                        [&](qsizetype i) { steps.push_back(i); });
    EXPECT_EQ(at(d.image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(d.image, 7, 0), QColor(Qt::black));
    // Progress reports the position after each byte, from 1 up to text.size().
    ASSERT_EQ(steps.size(), size_t(text.size()));
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), text.size());
}

TEST(CellDrawing, EmptyBlockGivesNoImage) {
    // An empty text measures as one band of no cells, giving a width of 0, a height of 6 and no
    // image.
    const CellDrawing d = draw(QByteArray());
    EXPECT_TRUE(d.image.isNull());
    EXPECT_EQ(d.picWidth, 0);
    EXPECT_EQ(d.picHeight, 6);
}

TEST(CellDrawing, LargestBlockAndBeyondIsClipped) {
    // 273 cells by 182 bands: 1,092 x 1,092 pixels, 32,760 twips a side.
    QByteArray band;
    // 273 cells x 4 = 1092 wide and 182 bands x 6 = 1092 high, doubled to 2184 screen pixels.
    for (int c = 0; c < 273; ++c)
        band += cell("100000");
    QByteArray text = band;
    for (int b = 1; b < 182; ++b)
        text += "\r\n" + band;
    CellDrawing d = draw(text);
    EXPECT_EQ(d.picWidth, 1092);
    EXPECT_EQ(d.picHeight, 1092);
    EXPECT_EQ(d.image.size(), QSize(2184, 2184));
    // The last cell's dot sits at x = 272 x 4 = 1088, y = 181 x 6 = 1086.
    EXPECT_EQ(at(d.image, 1088, 1086), kFore); // last cell's dot
    EXPECT_EQ(at(d.image, 1089, 1086), kBack);

    // One band and one cell more: measured in full, drawn to the limit.
    text = band + cell("100000");
    // 274 cells and 183 bands measure 1096 x 1098, yet the image stays 2184 square.
    for (int b = 1; b < 183; ++b)
        text += "\r\n" + band;
    d = draw(text);
    EXPECT_EQ(d.picWidth, 1096);
    EXPECT_EQ(d.picHeight, 1098);
    EXPECT_EQ(d.image.size(), QSize(2184, 2184));
}

TEST(CellDrawing, SizesOfHugeBlocksAreCountedIn64BitsAndClipped) {
    // A measure past 32 bits (as a huge block gives): counted whole, drawn
    // to the limit.
    const CellBlockSize huge{1'000'000'000, 1'000'000'000, 1'000'000'000};
    const CellDrawing d = drawCellBlock(cell("100000"), huge, kBack, kFore);
    EXPECT_EQ(d.picWidth, qint64(4'000'000'000));
    EXPECT_EQ(d.picHeight, qint64(6'000'000'000));
    EXPECT_EQ(d.image.size(), QSize(2184, 2184));
    EXPECT_EQ(at(d.image, 0, 0), kFore);
}
