/*
 * Checks applyStyleRun and clearStyleMarks, which take a text and a selection (start, length) and
 * return a StyleEdit with an outcome, the new text, the replacement, the new selection and a
 * message. A style run wraps the selection in a mark byte and a letter at each end. It is refused
 * if it crosses a line break, overlaps a mark, or ends past the letter's last column: 16 for D, 33
 * for the other letters tried. A refused edit hands back the text and selection exactly as given.
 */
#include "core/text/style_marks.h"

#include <gtest/gtest.h>

using namespace vorn;
using Outcome = StyleEdit::Outcome;

namespace {

QByteArray line(int n, char c = 'a') {
    return QByteArray(n, c);
}
// Builds t as a style run writes it, so run('B', "ab") is 6 bytes and adds 4 columns to its line.
QByteArray run(char letter, const QByteArray& t) {
    return QByteArray("\x0B") + letter + t + "\x0B" + letter;
}

} // namespace

// Pins the messages byte for byte, including the two-byte UTF-8 sequence after each column number
// and the CR LF pairs inside the already-formatted message.
TEST(StyleMarks, MessagesAreWordForWord) {
    EXPECT_EQ(kMsgStyleColumn16,
              QString::fromUtf8("This formatting can only be aplied as far as the "
                                "16\xC2\xBA"
                                "Character in each line."));
    EXPECT_EQ(kMsgStyleColumn33,
              QString::fromUtf8("This formatting can only be aplied as far as the "
                                "33\xC2\xBA"
                                "Character in each line."));
    EXPECT_EQ(kMsgStyleAlreadyFormatted,
              QString("The selection is already formatted.\r\nBefore using the desired style, "
                      "\r\nremove the one already applied."));
    EXPECT_EQ(kMsgStyleOneLine, QString("Select one line at a time"));
}

// The end column is the start minus the line's start, plus the length. On a 40-byte first line,
// start 30 with length 3 ends at 33 and is accepted; length 4 ends at 34 and is refused.
TEST(StyleMarks, ColumnLimitsAndRefusals) {
    const QByteArray l40 = line(40);
    // A mark that comes before a break is reported as already formatted, and a break that comes
    // before a mark as one line. A CR as the last selected byte is not treated as a break.
    struct Case {
        const char* name;
        QByteArray text;
        int start, length;
        const char* letter;
        QString message; // empty: accepted
    } cases[] = {
        {"cols 31-33 of the first line, B", l40, 30, 3, "B", {}},
        {"cols 31-33 of the first line, D", l40, 30, 3, "D", kMsgStyleColumn16},
        {"ends at 34", l40, 30, 4, "B", kMsgStyleColumn33},
        {"D ends at 16", l40, 10, 6, "D", {}},
        {"D ends at 17", l40, 10, 7, "D", kMsgStyleColumn16},
        {"other letter counts 33", l40, 0, 33, "x", {}},
        {"second line measured from its start", "xyz\r\n" + l40, 5 + 30, 3, "B", {}},
        {"second line, col 34", "xyz\r\n" + l40, 5 + 30, 4, "U", kMsgStyleColumn33},
        // An earlier run adds 4 columns: the 31st visible character is column 35.
        {"earlier run counts", run('B', "ab") + line(30), 4 + 2 + 25, 4, "V", kMsgStyleColumn33},
        {"two short lines", "abc\r\ndef", 1, 5, "B", kMsgStyleOneLine},
        {"long two-line selection: column first", line(30) + "\r\n" + line(10), 20, 15, "B",
         kMsgStyleColumn33},
        {"already styled", "a" + run('B', "bc") + "d", 0, 6, "U", kMsgStyleAlreadyFormatted},
        {"mark before break", "a\x0B\r\nb", 0, 5, "B", kMsgStyleAlreadyFormatted},
        {"break before mark",
         "a\r\n\x0B"
         "b",
         0, 5, "B", kMsgStyleOneLine},
        {"CR at the selection's end is not a break", "ab\r\ncd", 0, 3, "B", {}},
    };
    // Accepted cases check only the outcome. Refused ones must also return the input text and
    // selection untouched.
    for (const auto& c : cases) {
        const StyleEdit e = applyStyleRun(c.text, c.start, c.length, c.letter);
        if (c.message.isEmpty()) {
            EXPECT_EQ(e.outcome, Outcome::Replaced) << c.name;
            continue;
        }
        EXPECT_EQ(e.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(e.message, c.message) << c.name;
        EXPECT_EQ(e.text, c.text) << c.name;
        EXPECT_EQ(e.selStart, c.start) << c.name;
        EXPECT_EQ(e.selLength, c.length) << c.name;
    }
}

// Wrapping 3 bytes at position 2 adds 4 bytes, so the caret lands at 2 + 3 + 4 = 9, just past the
// closing letter, with nothing selected.
TEST(StyleMarks, WrapsTheSelectionAndPutsTheCaretAfter) {
    const StyleEdit e = applyStyleRun("xxabcyy", 2, 3, "U");
    EXPECT_EQ(e.outcome, Outcome::Replaced);
    EXPECT_EQ(e.replacement, run('U', "abc"));
    EXPECT_EQ(e.text, "xx" + run('U', "abc") + "yy");
    EXPECT_EQ(e.selStart, 9);
    EXPECT_EQ(e.selLength, 0);
}

TEST(StyleMarks, EmptySelectionDoesNothing) {
    for (auto e : {applyStyleRun("abc", 1, 0, "B"), clearStyleMarks("abc", 1, 0)}) {
        EXPECT_EQ(e.outcome, Outcome::Nothing);
        EXPECT_EQ(e.text, "abc");
        EXPECT_TRUE(e.message.isEmpty());
    }
}

// A selected mark byte is dropped together with the byte after it only when that byte is also
// selected, so "xabB" keeps the trailing letter. The caret goes to start plus what is left of the
// selection, for example 1 + 2 = 3.
TEST(StyleMarks, ClearRemovesMarksByPosition) {
    struct Case {
        const char* name;
        QByteArray text;
        int start, length;
        QByteArray result;
        int caret;
    } cases[] = {
        {"two adjacent runs", run('B', "ab") + run('U', "cd"), 0, 12, "abcd", 4},
        {"selection ends with a mark", "x" + run('B', "ab"), 1, 5, "xabB", 3},
        {"mark as the last character", "ab\x0B", 0, 3, "ab", 2},
        {"nothing to remove is still replaced", "abc", 0, 3, "abc", 3},
        {"inner mark keeps its text", "q" + run('/', "xy") + "z", 1, 6, "qxyz", 3},
    };
    for (const auto& c : cases) {
        const StyleEdit e = clearStyleMarks(c.text, c.start, c.length);
        EXPECT_EQ(e.outcome, Outcome::Replaced) << c.name;
        EXPECT_EQ(e.text, c.result) << c.name;
        EXPECT_EQ(e.selStart, c.caret) << c.name;
    }
}

// The second line starts at 40002, so 40032 is its 31st byte. The column checks must therefore
// handle positions above 32767.
TEST(StyleMarks, PositionsBeyond32767Work) {
    const QByteArray big = line(40000, 'x') + "\r\n" + line(40);
    const int start = 40002 + 30;
    EXPECT_EQ(applyStyleRun(big, start, 3, "B").outcome, Outcome::Replaced);
    EXPECT_EQ(applyStyleRun(big, start, 4, "B").message, kMsgStyleColumn33);
}
