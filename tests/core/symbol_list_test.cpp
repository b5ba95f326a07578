/*
 * Checks the symbol list writer and reader, the check on typed titles, and the conversions from a
 * symbol code to a pixel grid and to thumbnail dots, and from the grid back to a code. A file is a
 * count line, then a title line and a code line for each symbol, each ending in CR LF. The writer
 * quotes values that would not read back bare and refuses, with a reason, anything no line could
 * return unchanged. The reader takes fields the way comma-separated input is read and enforces
 * limits on counts, field lengths and total bytes.
 */
#include "core/symbols/symbol_code.h"
#include "core/symbols/symbol_list.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Sample codes of a leading byte and six upper-case hex digits; they never need quoting.
const QByteArray kOutline = QByteArray(1, char(158)) + "F9999F";
const QByteArray kArrow = QByteArray(1, char(158)) + "248F42";

// Appends each pair in order, so titles and codes stay the same length.
SymbolList listOf(std::initializer_list<std::pair<QByteArray, QByteArray>> symbols) {
    SymbolList list;
    for (const auto& [title, code] : symbols) {
        list.titles.push_back(title);
        list.codes.push_back(code);
    }
    return list;
}

// The file's bytes, or "refused: " and the writer's reason.
QByteArray written(const SymbolList& list) {
    QString why;
    const auto bytes = writeSymbolList(list, &why);
    // Folding a refusal reason into the returned bytes lets each expectation compare a single
    // value.
    return bytes ? *bytes : "refused: " + why.toUtf8();
}

// The count has a blank on each side. An empty title or code still takes its own line, so two
// symbols give four lines after the count.
TEST(SymbolListFile, WritesCountTitlesAndCodesOnCrLfLines) {
    EXPECT_EQ(written(SymbolList{}), " 0 \r\n");
    EXPECT_EQ(written(listOf({{"Symbol1", kOutline}, {"", ""}})),
              " 2 \r\nSymbol1\r\n" + kOutline + "\r\n\r\n\r\n");
}

// The round trip keeps non-ASCII bytes and empty titles, and a count of 0 reads back as an empty
// list.
TEST(SymbolListFile, ReadsWhatItWrites) {
    const SymbolList list = listOf({{"Symbol1", kOutline}, {"", kArrow}, {"é ñ", "x"}});
    const auto back = readSymbolList(written(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titles, list.titles);
    EXPECT_EQ(back->codes, list.codes);
    const auto empty = readSymbolList(" 0 \r\n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->titles.size(), 1u); // the spare slot
}

// Every value the reader would not give back bare goes between quotes, bytes
// as they are; the symbol after it still reads in its place.
TEST(SymbolListFile, QuotesWhatWouldNotReadBackBare) {
    const QByteArray longest(kMaxSymbolTitleBytes - 1, 'T');
    // Quoting is needed for a comma, a blank or tab at either end, or any CR or LF. A quote that
    // is not the first byte, and a blank inside the value, stay bare because the reader keeps
    // them.
    struct Case {
        QByteArray title;
        QByteArray line; // as written
    } cases[] = {
        {"Arrow, right", "\"Arrow, right\""},
        {",", "\",\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"\ttabs\t", "\"\ttabs\t\""},
        {" ", "\" \""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"cr\ronly", "\"cr\ronly\""},
        {"\r\n", "\"\r\n\""},
        {longest + ",", "\"" + longest + ",\""}, // 255 characters, 257 on the line
        // Bare: the reader keeps these as they are.
        {"", ""},
        {"a \"quote\" inside", "a \"quote\" inside"},
        {"ends with a quote\"", "ends with a quote\""},
        {"in ner", "in ner"},
    };
    // A second symbol follows each title, so a quoted field that read too much or too little would
    // move "next" out of place. The same value is then tried as a code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const SymbolList list = listOf({{c.title, kOutline}, {"next", kArrow}});
        EXPECT_EQ(written(list),
                  " 2 \r\n" + c.line + "\r\n" + kOutline + "\r\nnext\r\n" + kArrow + "\r\n");
        const auto back = readSymbolList(written(list));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->titles, list.titles);
        EXPECT_EQ(back->codes, list.codes);
        // Codes go by the same rule.
        const SymbolList asCode = listOf({{"t", c.title}});
        EXPECT_EQ(written(asCode), " 1 \r\nt\r\n" + c.line + "\r\n");
        const auto code = readSymbolList(written(asCode));
        ASSERT_TRUE(code);
        EXPECT_EQ(code->codes, asCode.codes);
    }
}

// What no line of the file can give back is refused with the symbol and the
// reason, never written changed.
TEST(SymbolListFile, RefusesWhatCannotReadBackAndSaysWhy) {
    // A leading quote cannot come back, because the reader takes it as opening a quoted field.
    // Neither can a quote in a value that needs quoting for a comma, an edge blank or a break.
    // Titles over 255 bytes and codes over 1024 bytes are refused too.
    struct Case {
        const char* name;
        SymbolList list;
        const char* why;
    } cases[] = {
        {"quote first", listOf({{"A", kArrow}, {"\"quoted\"", kArrow}}),
         "the title of symbol 2 begins with a double quote"},
        {"lone quote", listOf({{"\"", kArrow}}), "title of symbol 1 begins with a double quote"},
        {"quote and comma", listOf({{"a \"b\", c", kArrow}}),
         "title of symbol 1 holds a double quote together with a comma"},
        {"quote and blank", listOf({{" \"b\"", kArrow}}), "title of symbol 1 holds a double quote"},
        {"quote and line break", listOf({{"a\"\r\nb", kArrow}}),
         "title of symbol 1 holds a double quote"},
        {"quote in a code", listOf({{"A", "\"x"}}), "the code of symbol 1 begins with"},
        {"long title", listOf({{QByteArray(kMaxSymbolTitleBytes + 1, 'T'), kArrow}}),
         "the title of symbol 1 is longer than 255 characters."},
        {"long code", listOf({{"A", QByteArray(kMaxSymbolCodeBytes + 1, '1')}}),
         "the code of symbol 1 is longer than 1024 characters."},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(writeSymbolList(c.list, &why)) << c.name;
        EXPECT_TRUE(why.contains(c.why)) << c.name << ": " << why.toStdString();
    }
    // Too many symbols, or too many bytes for the reader to take the file.
    SymbolList many;
    // Empty entries keep the byte total small, so only the symbol count can trip here.
    many.titles.resize(kMaxSymbols + 2);
    many.codes.resize(kMaxSymbols + 2);
    EXPECT_EQ(written(many), "refused: it holds more than 32767 symbols.");
    SymbolList large;
    // With every title and code at its length limit, the total passes the file byte limit.
    large.titles.assign(kMaxSymbols + 1, QByteArray(kMaxSymbolTitleBytes, 'T'));
    large.codes.assign(kMaxSymbols + 1, QByteArray(kMaxSymbolCodeBytes, '1'));
    EXPECT_EQ(written(large), "refused: it would be larger than 16777216 bytes.");
}

// A bare field loses blanks at both ends and ends at a comma, and the text after the comma is read
// as the next field. A quoted field keeps every byte up to its closing quote, and the rest of its
// line is skipped. A lone LF also ends a line, and the last line needs no ending.
TEST(SymbolListFile, ReadsFieldsAsCommaSeparatedInput) {
    struct Case {
        QByteArray file;
        QByteArray title;
        QByteArray code;
    } cases[] = {
        {" 1 \r\n  padded  \r\nc\r\n", "padded", "c"},       // blanks at both ends go
        {" 1 \r\n\"quoted\" tail\r\nc\r\n", "quoted", "c"},  // quotes go, the rest is skipped
        {" 1 \r\n\"a, b\r\nc\"\r\nd\r\n", "a, b\r\nc", "d"}, // quoted: every byte kept
        {" 1 \r\nab,cd\r\n", "ab", "cd"},                    // a comma cuts a bare field
        {"1\nlf\nonly", "lf", "only"},                       // lone LF ends a line, no final end
        {" 1 \r\n\r\n\r\n", "", ""},                         // empty lines are empty fields
    };
    for (const Case& c : cases) {
        const auto r = readSymbolList(c.file);
        ASSERT_TRUE(r) << c.file.toStdString();
        EXPECT_EQ(r->titles[1], c.title) << c.file.toStdString();
        EXPECT_EQ(r->codes[1], c.code) << c.file.toStdString();
    }
}

// The count must be a whole number from 0 to 32767, with blanks allowed around it. A file that
// stops partway through its symbols, an over-long field, or input above the file byte limit is
// refused, and the reason names the problem.
TEST(SymbolListFile, RefusesWhatIsNotAWholeListAndSaysWhy) {
    const QByteArray longest(kMaxSymbolTitleBytes, 'T');
    struct Case {
        QByteArray file;
        const char* why;
    } cases[] = {
        {"", "first line is not a number of symbols from 0 to 32767"},
        {"x\r\n", "first line"},
        {" -1 \r\n", "first line"},
        {"1.5\r\na\r\nb\r\n", "first line"},
        {" 32768 \r\n", "first line"},
        {" 99999999999999999999 \r\n", "first line"},
        {" 2 \r\na\r\nb\r\nc\r\n", "ends after 1 of its 2 symbols"},
        {" 1 \r\na\r\n", "ends after 0 of its 1 symbols"},
        {" 2 \r\na\r\nb\r\n" + longest + "T\r\nc\r\n", "title of symbol 2 is longer than 255"},
        {" 1 \r\nt\r\n" + QByteArray(kMaxSymbolCodeBytes + 1, '1') + "\r\n",
         "code of symbol 1 is longer than 1024"},
        {QByteArray(kMaxSymbolFileBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(readSymbolList(c.file, &why)) << c.file.left(40).toStdString();
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
    }
    const auto atLimit = readSymbolList(" 1 \r\n" + longest + "\r\nc\r\n");
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->titles[1], longest);
}

// Accepts titles the writer can store: empty, inner quotes, a bare comma, padding, exactly 255
// bytes. Rejects a leading quote, a quote together with a comma or an edge blank, and titles over
// the limit.
TEST(SymbolListFile, TitlesTypedByTheUserMustReadBackWhole) {
    for (const QByteArray& ok :
         {QByteArray(), QByteArray("Symbol1"), QByteArray("a;b \"c\""), QByteArray("ab,cd"),
          QByteArray(" padded "), QByteArray(kMaxSymbolTitleBytes, 'T')})
        EXPECT_TRUE(isStorableSymbolTitle(ok)) << ok.left(20).toStdString();
    for (const QByteArray& bad : {QByteArray("\"a"), QByteArray("a,\"b"), QByteArray("a\" "),
                                  QByteArray(kMaxSymbolTitleBytes + 1, 'T')})
        EXPECT_FALSE(isStorableSymbolTitle(bad)) << bad.left(20).toStdString();
}

// Each digit after the leading byte is one row of a 4-wide, 6-row grid, and bit values 1, 2, 4, 8
// select columns 1 to 4. So "1248F0" sets indices 0, 5, 10, 15 and row 6 at 16 to 19, and an 8 in
// the sixth place sets 23.
TEST(SymbolCode, CodesAndPixelsBothWays) {
    struct Case {
        QByteArray code;
        std::vector<int> set; // pixel indices (r - 1) * 4 + (c - 1)
        QByteArray readBack;
    } cases[] = {
        {QByteArray(1, char(158)) + "000000", {}, QByteArray(1, char(158)) + "000000"},
        {QByteArray(1, char(158)) + "1248F0",
         {0, 5, 10, 15, 16, 17, 18, 19},
         QByteArray(1, char(158)) + "1248F0"},
        // Lower-case digits draw nothing.
        {QByteArray(1, char(158)) + "0f0f0f", {}, QByteArray(1, char(158)) + "000000"},
        // Without the leading cell mark the places shift: F,0,F,0,F and nothing.
        {"0F0F0F", {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19}, QByteArray(1, char(158)) + "F0F0F0"},
        {"", {}, QByteArray(1, char(158)) + "000000"},
        {QByteArray(1, char(158)) + "000008FF", {23}, QByteArray(1, char(158)) + "000008"},
    };
    for (const Case& c : cases) {
        const SymbolPixels px = symbolCodePixels(c.code);
        SymbolPixels want{};
        for (int i : c.set)
            want[i] = true;
        EXPECT_EQ(px, want) << c.code.toStdString();
        // In every case shown, writing back gives the leading byte and exactly six upper-case
        // digits, and any digits past the sixth are dropped.
        EXPECT_EQ(symbolPixelsCode(px), c.readBack) << c.code.toStdString();
    }
}

// Dots are 1-based (column, row) points, and each digit is taken in turn as the next row. Unlike
// the pixel grid, a code without the leading byte is not shifted, so "0F0F0F" fills rows 2, 4 and
// 6. A seventh digit gives a dot in row 7.
TEST(SymbolCode, ThumbnailTakesTheDigitsInOrder) {
    using Dots = std::vector<QPoint>;
    EXPECT_EQ(symbolThumbnailDots(QByteArray(1, char(158)) + "100008"), Dots({{1, 1}, {4, 6}}));
    EXPECT_EQ(symbolThumbnailDots("0F0F0F"), Dots({{1, 2},
                                                   {2, 2},
                                                   {3, 2},
                                                   {4, 2},
                                                   {1, 4},
                                                   {2, 4},
                                                   {3, 4},
                                                   {4, 4},
                                                   {1, 6},
                                                   {2, 6},
                                                   {3, 6},
                                                   {4, 6}}));
    EXPECT_TRUE(symbolThumbnailDots(QByteArray(1, char(158)) + "0f0f0f").empty());
    EXPECT_EQ(symbolThumbnailDots(QByteArray(1, char(158)) + "0000001"), Dots({{1, 7}}));
}

} // namespace
