#include "core/symbols/symbol_code.h"
#include "core/symbols/symbol_list.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

const QByteArray kOutline = QByteArray(1, char(158)) + "F9999F";
const QByteArray kArrow = QByteArray(1, char(158)) + "248F42";

SymbolList listOf(std::initializer_list<std::pair<QByteArray, QByteArray>> symbols) {
    SymbolList list;
    for (const auto& [title, code] : symbols) {
        list.titles.push_back(title);
        list.codes.push_back(code);
    }
    return list;
}

TEST(SymbolListFile, WritesCountTitlesAndCodesOnCrLfLines) {
    EXPECT_EQ(writeSymbolList(SymbolList{}), " 0 \r\n");
    // Titles go out as they are, commas and blanks included.
    EXPECT_EQ(writeSymbolList(listOf({{" ab,cd ", ""}})), " 1 \r\n ab,cd \r\n\r\n");
}

TEST(SymbolListFile, ReadsWhatItWrites) {
    const SymbolList list = listOf({{"Symbol1", kOutline}, {"", kArrow}, {"é ñ", "x"}});
    const auto back = readSymbolList(writeSymbolList(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titles, list.titles);
    EXPECT_EQ(back->codes, list.codes);
    const auto empty = readSymbolList(" 0 \r\n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->titles.size(), 1u); // the spare slot
}

TEST(SymbolListFile, ReadsFieldsAsCommaSeparatedInput) {
    // A comma cuts the title and shifts every later field by one.
    const auto cut = readSymbolList(writeSymbolList(listOf({{"ab,cd", kOutline}, {"t2", kArrow}})));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->titles[1], "ab");
    EXPECT_EQ(cut->codes[1], "cd");
    EXPECT_EQ(cut->titles[2], kOutline);
    EXPECT_EQ(cut->codes[2], "t2");

    struct Case {
        QByteArray file;
        QByteArray title;
        QByteArray code;
    } cases[] = {
        {" 1 \r\n  padded  \r\nc\r\n", "padded", "c"},      // blanks at both ends go
        {" 1 \r\n\"quoted\" tail\r\nc\r\n", "quoted", "c"}, // quotes go, the rest is skipped
        {"1\nlf\nonly", "lf", "only"},                      // lone LF ends a line, no final end
        {" 1 \r\n\r\n\r\n", "", ""},                        // empty lines are empty fields
    };
    for (const Case& c : cases) {
        const auto r = readSymbolList(c.file);
        ASSERT_TRUE(r) << c.file.toStdString();
        EXPECT_EQ(r->titles[1], c.title) << c.file.toStdString();
        EXPECT_EQ(r->codes[1], c.code) << c.file.toStdString();
    }
}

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

TEST(SymbolListFile, TitlesTypedByTheUserMustReadBackWhole) {
    for (const QByteArray& ok : {QByteArray(), QByteArray("Symbol1"), QByteArray("a;b \"c\""),
                                 QByteArray(kMaxSymbolTitleBytes, 'T')})
        EXPECT_TRUE(isStorableSymbolTitle(ok)) << ok.left(20).toStdString();
    for (const QByteArray& bad :
         {QByteArray(","), QByteArray("ab,cd"), QByteArray(kMaxSymbolTitleBytes + 1, 'T')})
        EXPECT_FALSE(isStorableSymbolTitle(bad)) << bad.left(20).toStdString();
}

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
        EXPECT_EQ(symbolPixelsCode(px), c.readBack) << c.code.toStdString();
    }
}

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
