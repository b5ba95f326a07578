/*
 * Checks the removal of blank cells from working text by comparing optimiseBlankCells and
 * optimiseBlankCellsInSelection with stepwise, a slow reference that applies the same rules byte
 * by byte. Mode 1 removes each blank cell that is followed only by cell filler up to the end of
 * its line. Mode 2 does the same and then turns every remaining blank cell into one space. Any
 * other mode gives no value. The cases are fixed examples, 3000 random texts and a document longer
 * than 32767 bytes.
 */
#include "core/text/optimise_cells.h"

#include <gtest/gtest.h>

#include <random>

using namespace vorn;

namespace {

const QByteArray B = QByteArray("\x9E"
                                "000000"); // blank cell
const QByteArray C = QByteArray("\x9E"
                                "100000"); // a cell with a dot

// The optimisation as steps over the working text, one byte at a time: slow,
// but plainly right; the fast version must agree with it.
QByteArray stepwise(QByteArray w, int mode) {
    // The appended CR LF gives the last line an end, so trailing blanks there are found by the
    // same search. It is chopped off again after the loop.
    w += "\r\n";
    qsizetype p = 0;
    while (true) {
        // At a blank cell, the rest of the line up to the next CR LF is checked. If it holds only
        // 0x9E and '0' bytes, the cell is removed and the same position is checked again, which
        // drops a run of trailing blanks one by one. Example: 'a' + B + '00' leaves 'a00'.
        if (w.mid(p, 7) == B) {
            const qsizetype j = w.indexOf("\r\n", p);
            bool onlyFiller = true;
            for (qsizetype k = p; k < j; ++k)
                if (w[k] != '\x9E' && w[k] != '0') onlyFiller = false;
            if (onlyFiller) {
                w.remove(p, 7);
                continue;
            }
        }
        // The appended CR LF is never removed, so w keeps at least two bytes and the loop ends on
        // its last byte.
        if (p + 1 == w.size()) break;
        ++p;
    }
    w.chop(2);
    // n is the size before any replacement. As each 7-byte cell shrinks to 1 byte, positions past
    // the new end give an empty mid that matches nothing.
    if (mode == 2) {
        const qsizetype n = w.size();
        for (qsizetype q = 0; q < n; ++q)
            if (w.mid(q, 7) == B) w.replace(q, 7, " ");
    }
    return w;
}

} // namespace

TEST(OptimiseCells, WholeTextCases) {
    struct Case {
        const char* name;
        QByteArray text, partial, total;
    } cases[] = {
        {"letters then blanks", "abc" + B + B, "abc", "abc"},
        {"blanks then letters", B + B + "abc", B + B + "abc", "  abc"},
        {"line of blanks keeps its line", "x\r\n" + B + B + B + "\r\ny", "x\r\n\r\ny",
         "x\r\n\r\ny"},
        {"cell then blank", C + B, C, C},
        {"blank then two zeros", "a" + B + "00", "a00", "a00"},
        {"zero then blank", "a0" + B, "a0", "a0"},
        {"inner blank stays in partial", C + B + C + B, C + B + C, C + " " + C},
        {"lone CR ends no line", B + "\r" + B, B + "\r", " \r"},
        {"no cells", "plain\r\ntext", "plain\r\ntext", "plain\r\ntext"},
        {"empty", "", "", ""},
        {"trailing CR LF", B + "\r\n", "\r\n", "\r\n"},
    };
    // In 'lone CR ends no line', the CR is not filler, so the first blank stays. Only the blank
    // before the appended CR LF goes.
    for (const auto& c : cases) {
        EXPECT_EQ(optimiseBlankCells(c.text, 1), c.partial) << c.name;
        EXPECT_EQ(optimiseBlankCells(c.text, 2), c.total) << c.name;
        EXPECT_EQ(stepwise(c.text, 1), c.partial) << c.name;
        EXPECT_EQ(stepwise(c.text, 2), c.total) << c.name;
    }
    // Modes other than 1 and 2 give no value.
    EXPECT_FALSE(optimiseBlankCells(B, 0).has_value());
    EXPECT_FALSE(optimiseBlankCells(B, 3).has_value());
}

TEST(OptimiseCells, AgreesWithTheStepwiseRulesOnRandomText) {
    // The fixed seed makes every run draw the same 3000 texts.
    std::mt19937 rng(1855);
    const char alphabet[] = {'\x9E', '0', '0', '0', '1', 'a', '\r', '\n', ' '};
    for (int round = 0; round < 3000; ++round) {
        QByteArray t;
        const int len = int(rng() % 60);
        for (int i = 0; i < len; ++i) {
            // A quarter of the steps insert a whole blank cell, so runs of blanks are common.
            // Listing '0' three times in the alphabet makes near misses with stray zeros common
            // too.
            if (rng() % 4 == 0)
                t += B;
            else
                t += alphabet[rng() % sizeof alphabet];
        }
        // The text is printed in hex on failure because it holds control bytes.
        for (int mode : {1, 2})
            ASSERT_EQ(*optimiseBlankCells(t, mode), stepwise(t, mode))
                << "mode " << mode << " text " << t.toHex().constData();
    }
}

TEST(OptimiseCells, SelectionEndCountsAsLineEnd) {
    // Blank cells just before the selection's end go, though cells follow.
    const QByteArray text = "ab" + B + B + C + "\r\nz";
    // Start 0 with length 16 covers 'ab' and both blank cells (2 + 2 x 7). The selection's end
    // acts as a line end, so both cells go although C follows. The caret lands at the end of the
    // shortened selection, 2.
    auto r = optimiseBlankCellsInSelection(text, 0, 2 + 14, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "ab" + C + "\r\nz");
    EXPECT_EQ(r->caret, 2);

    // Total on a selection inside a line.
    r = optimiseBlankCellsInSelection("x" + B + "y" + B, 0, 9, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "x y" + B);
    EXPECT_EQ(r->caret, 3);

    // An empty selection is replaced by nothing.
    r = optimiseBlankCellsInSelection("abc", 1, 0, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "abc");
    EXPECT_EQ(r->caret, 1);

    // Mode 5 is refused, like modes 0 and 3 above.
    EXPECT_FALSE(optimiseBlankCellsInSelection(B, 0, 7, 5).has_value());
}

TEST(OptimiseCells, LongDocumentsBeyond32767) {
    // Each line is 20 cells with a dot (140 bytes) and 13 blank cells (91 bytes). 300 lines of 233
    // bytes make 69,900 bytes, and mode 1 keeps the first 140 bytes of each line.
    QByteArray line;
    for (int i = 0; i < 20; ++i)
        line += C;
    for (int i = 0; i < 13; ++i)
        line += B;
    QByteArray text, expected;
    for (int i = 0; i < 300; ++i) {
        text += line + "\r\n";
        expected += line.left(140) + "\r\n";
    }
    EXPECT_EQ(optimiseBlankCells(text, 1), expected);
    // The last line's blank cells and two zeros of the cell before them.
    const auto r = optimiseBlankCellsInSelection(text, int32_t(text.size() - 93 - 2), 93, 1);
    EXPECT_EQ(r->text, text.left(text.size() - 93 - 2) + "00\r\n");
    // The caret is the selection start plus the 2 bytes kept.
    EXPECT_EQ(r->caret, text.size() - 93);
}
