/*
 * Tests the case commands on byte text: capitals, small letters, inversion and accent removal,
 * which follow fixed Latin-1 code ranges with no locale rules. convertCaseByte handles one byte.
 * convertCase handles a selection and takes the bytes before it as context, so that style marks
 * (0x0B plus a letter) and graphic cells (0x9E plus six hex digits) keep their bytes even when the
 * selection begins inside one.
 */
#include "core/text/case_convert.h"
#include "test_bytes.h"

#include <gtest/gtest.h>

using vorn::CaseCommand;
using vorn::convertCase;
using vorn::convertCaseByte;

namespace {

// One case: the command, the selected bytes, the expected result, and the bytes just before the
// selection (empty unless given).
struct Row {
    CaseCommand command;
    QByteArray in;
    QByteArray out;
    QByteArray before = {};
};

// Names the command in failure messages; the trailing return covers a value outside the
// enumerators.
const char* nameOf(CaseCommand c) {
    switch (c) {
    case CaseCommand::Capitals:
        return "capitals";
    case CaseCommand::Small:
        return "small";
    case CaseCommand::Invert:
        return "invert";
    case CaseCommand::RemoveAccents:
        return "accents";
    }
    return "?";
}

} // namespace

// Every byte value against the code ranges of each command.
TEST(CaseConvert, EachByteFollowsTheCodeTable) {
    for (int c = 0; c < 256; ++c) {
        // Small letters are a-z, 224-246 and 248-254, and each capital lies 32 below its small
        // letter; for example, 233 (é) and 201 (É).
        const bool small =
            (c >= 97 && c <= 122) || (c >= 224 && c <= 246) || (c >= 248 && c <= 254);
        const bool capital =
            (c >= 65 && c <= 90) || (c >= 192 && c <= 214) || (c >= 216 && c <= 222);
        const auto b = static_cast<unsigned char>(c);
        EXPECT_EQ(convertCaseByte(CaseCommand::Capitals, b), small ? c - 32 : c) << c;
        EXPECT_EQ(convertCaseByte(CaseCommand::Small, b), capital ? c + 32 : c) << c;
        EXPECT_EQ(convertCaseByte(CaseCommand::Invert, b), small     ? c - 32
                                                           : capital ? c + 32
                                                                     : c)
            << c;
    }
    // No locale rules: the sharp s, y diaeresis, the multiplication and
    // division signs and the letters outside Latin-1 stay.
    for (int c : {223, 255, 215, 247, 138, 140, 142, 154, 156, 158, 159}) {
        EXPECT_EQ(convertCaseByte(CaseCommand::Capitals, c), c) << c;
        EXPECT_EQ(convertCaseByte(CaseCommand::Small, c), c) << c;
        EXPECT_EQ(convertCaseByte(CaseCommand::Invert, c), c) << c;
    }
}

TEST(CaseConvert, AccentRemovalTable) {
    // Bytes 192-255 map one for one. Letters with no plain base (Æ, Ð, Ø, Þ, ß, æ, ð, ø, þ) and
    // the × and ÷ signs stay, while ÿ becomes y.
    const QByteArray from = vorn::test::byteRange(192, 255);
    const QByteArray to = "AAAAAA\xC6"
                          "CEEEEIIII\xD0NOOOOO\xD7\xD8UUUUY\xDE\xDF"
                          "aaaaaa\xE6"
                          "ceeeeiiii\xF0nooooo\xF7\xF8uuuuy\xFEy";
    EXPECT_EQ(convertCase(CaseCommand::RemoveAccents, from), to);
    // Every byte below 192 comes back unchanged.
    EXPECT_EQ(convertCase(CaseCommand::RemoveAccents, vorn::test::byteRange(1, 191)),
              vorn::test::byteRange(1, 191));
}

// The commands over markup: style letters and cell digits keep their case.
TEST(CaseConvert, MarkupIsLeftAlone) {
    // The cell's digits include the capitals A and F, which Small and Invert must leave as they
    // are.
    const QByteArray cell = "\x9E"
                            "A0F00B";
    // Each style mark is 0x0B plus a letter (B, U, V, /, E), and the letter keeps its case while
    // the text between marks converts. When the context ends "\x9EA0F0", the selection's "0B" are
    // that cell's last two digits and stay. A lone 0x0B before the selection makes the leading B a
    // style letter. Six digits after "\x9E" in the context end the cell, so "AB" is plain text.
    const Row rows[] = {
        {CaseCommand::Small,
         "\x0B"
         "BBold\x0B"
         "B",
         "\x0B"
         "Bbold\x0B"
         "B"},
        {CaseCommand::Small,
         "\x0B"
         "UAB\x0B"
         "U x",
         "\x0B"
         "Uab\x0B"
         "U x"},
        {CaseCommand::Small, "AB" + cell + "CD", "ab" + cell + "cd"},
        {CaseCommand::Invert, "aB" + cell + "Cd", "Ab" + cell + "cD"},
        {CaseCommand::Invert,
         "\x0B"
         "Vinv\x0B"
         "V",
         "\x0B"
         "VINV\x0B"
         "V"},
        {CaseCommand::Capitals,
         "\x0B"
         "/it\x0B"
         "/" +
             cell,
         "\x0B"
         "/IT\x0B"
         "/" +
             cell},
        {CaseCommand::RemoveAccents,
         "\x0B"
         "E\xE9t\xE9\x0B"
         "E",
         "\x0B"
         "Eete\x0B"
         "E"},
        {CaseCommand::RemoveAccents, "\xC0" + cell, "A" + cell},
        // Two cells side by side, then a letter.
        {CaseCommand::Small, cell + cell + "X", cell + cell + "x"},
        // A selection that starts inside a cell or right after a mark.
        {CaseCommand::Small, "0BCD", "0Bcd",
         "xx\x9E"
         "A0F0"},
        {CaseCommand::Small,
         "BOLD\x0B"
         "B",
         "Bold\x0B"
         "B",
         "\x0B"},
        {CaseCommand::Invert, "AB", "ab",
         "\x9E"
         "ABCDEF"},
        // The selection ends inside a cell: its digits stay.
        {CaseCommand::Small,
         "X\x9E"
         "AB",
         "x\x9E"
         "AB"},
        {CaseCommand::Small, "", ""},
    };
    // r.before supplies the context; the hex dump of r.in identifies a failing row.
    for (const Row& r : rows)
        EXPECT_EQ(convertCase(r.command, r.in, r.before), r.out)
            << nameOf(r.command) << " " << r.in.toHex().constData();
}

TEST(CaseConvert, InvertTwiceRestoresAndLengthNeverChanges) {
    const QByteArray all = vorn::test::byteRange(1, 255);
    // Invert swaps each capital/small pair, so applying it twice restores every byte.
    const QByteArray once = convertCase(CaseCommand::Invert, all);
    EXPECT_EQ(once.size(), all.size());
    EXPECT_EQ(convertCase(CaseCommand::Invert, once), all);
    // ß and ÿ have no capital inside Latin-1, so Capitals leaves them while the other letters
    // change.
    EXPECT_EQ(convertCase(CaseCommand::Capitals, "stra\xDF"
                                                 "e \xFF"),
              "STRA\xDF"
              "E \xFF");
}
