#include "core/images/graphic_cell.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace vorn;

namespace {

QByteArray cell(const char* digits) {
    return QByteArray(1, kCellLead) + digits;
}

std::set<std::pair<int, int>> setPixels(const QByteArray& text) {
    std::set<std::pair<int, int>> px;
    walkCellText(text, [&](int x, int y) { px.insert({x, y}); });
    return px;
}

} // namespace

TEST(GraphicCell, WritesUpperCaseDigitsWithBitZeroLeftmost) {
    struct Case {
        std::array<uint8_t, 6> rows;
        const char* digits;
    } cases[] = {
        {{15, 15, 15, 15, 15, 15}, "FFFFFF"}, // solid block
        {{1, 1, 1, 1, 1, 1}, "111111"},       // line in the leftmost column
        {{8, 8, 8, 8, 8, 8}, "888888"},       // line in the rightmost column
        {{15, 0, 0, 0, 0, 0}, "F00000"},      // top row
        {{1, 2, 4, 8, 0, 0}, "124800"},       // diagonal from the top-left
        {{10, 11, 12, 13, 14, 0}, "ABCDE0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphicCell(c.rows), cell(c.digits)) << c.digits;
    EXPECT_EQ(graphicCell({}), QByteArray(kBlankCell.data(), 7));
}

TEST(GraphicCell, DigitValuesAreUpperCaseHexOnly) {
    EXPECT_EQ(cellDigitValue('0'), 0);
    EXPECT_EQ(cellDigitValue('9'), 9);
    EXPECT_EQ(cellDigitValue('A'), 10);
    EXPECT_EQ(cellDigitValue('F'), 15);
    for (char c : {'a', 'f', 'G', ' ', '\x9E', '\r'})
        EXPECT_EQ(cellDigitValue(c), -1) << int(c);
}

TEST(GraphicCell, ReaderMeasuresLeadBytesPerBandAndLineBreaks) {
    const QByteArray c = cell("100000");
    struct Case {
        QByteArray text;
        int bands, cells;
    } cases[] = {
        {c, 1, 1},
        {c + c + "\r\n" + c + c + c, 2, 3}, // two bands of 2 and 3 cells: 12 x 12
        {c + "\r\n\r\n" + c, 3, 1},         // an empty line is a blank band
        {c + "\r\n", 2, 1},                 // a trailing CR LF adds a band
        {QByteArray(1, kCellLead), 1, 1},   // a lead byte alone counts for the width
        {QByteArray("ABC"), 1, 0},          // digits play no part in the size
        {c + "\r" + c + "\n" + c, 1, 3},    // lone CR and LF are no line break
        {QByteArray(), 1, 0},
    };
    for (const auto& k : cases) {
        const CellTextSize s = measureCellText(k.text);
        EXPECT_EQ(s.bands, k.bands) << k.text.toHex().constData();
        EXPECT_EQ(s.cells, k.cells) << k.text.toHex().constData();
    }
    const CellTextSize s = measureCellText(c + c + "\r\n" + c + c + c);
    EXPECT_EQ(s.widthPixels(), 12);
    EXPECT_EQ(s.heightPixels(), 12);
}

TEST(GraphicCell, ReaderDrawsDigitsSixPerCell) {
    using P = std::set<std::pair<int, int>>;
    // One black top-left pixel.
    EXPECT_EQ(setPixels(cell("100000")), (P{{0, 0}}));
    // Second cell of the band starts at x = 4; the second band at y = 6.
    EXPECT_EQ(setPixels(cell("000000") + cell("800000") + "\r\n" + cell("000001")),
              (P{{7, 0}, {0, 11}}));
    // Blanks and letters other than A-F between cells change nothing.
    EXPECT_EQ(setPixels(cell("100000") + " xZ" + cell("000008")), (P{{0, 0}, {7, 5}}));
    // A lower-case "f" is skipped: the rows below move up and the cell's
    // bottom row comes from the next digit in the text.
    EXPECT_EQ(setPixels(cell("11f111") + cell("400000")),
              (P{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 5}}));
    // A lead byte with no digits draws nothing; an empty band is blank.
    EXPECT_TRUE(setPixels(QByteArray(1, kCellLead)).empty());
    EXPECT_EQ(setPixels(cell("100000") + "\r\n\r\n" + cell("100000")), (P{{0, 0}, {0, 12}}));
    // More than six digits push the surplus into the next cell position.
    EXPECT_EQ(setPixels(cell("0000001")), (P{{4, 0}}));
}

TEST(GraphicCell, BlankCellIsTheExactSequence) {
    const QByteArray t = QByteArray("x") + cell("000000") + cell("000001");
    EXPECT_TRUE(isBlankCellAt(t.constData(), t.size(), 1));
    EXPECT_FALSE(isBlankCellAt(t.constData(), t.size(), 8));
    EXPECT_FALSE(isBlankCellAt(t.constData(), t.size(), 0));
    EXPECT_FALSE(isBlankCellAt(t.constData(), 7, 1)); // cut short
}
