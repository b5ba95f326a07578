/*
 * Tests the mapping between raw bytes and the characters that show them, and between bytes and
 * text exchanged with other programs. Each byte gets exactly one display character, and only a CR
 * LF pair becomes a paragraph break. Text from elsewhere is turned into Windows-1252 bytes, with
 * U+F0xx characters standing for their own byte. Every conversion is checked against its inverse,
 * so bytesToDisplay/displayToBytes and bytesToUnicode/unicodeToBytes must round-trip all 256 byte
 * values.
 */
#include "core/base/byte_text.h"
#include "test_bytes.h"

#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::byteRange;

TEST(ByteText, EachByteHasItsOwnCharacter) {
    struct Case {
        unsigned char byte;
        char16_t shown;
    };
    // Control bytes, DEL and 0x80-0x9F show as U+F000 plus the byte, while tab, printable ASCII
    // and 0xA0-0xFF keep their own code point. For example, 0x0A gives U+F00A rather than a
    // newline, because a lone LF is no break.
    const Case cases[] = {
        {0x00, 0xF000}, {0x09, 0x0009}, {0x0A, 0xF00A}, {0x0B, 0xF00B}, {0x0D, 0xF00D},
        {0x1F, 0xF01F}, {0x20, 0x0020}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0xF07F},
        {0x80, 0xF080}, {0x9F, 0xF09F}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const QString shown = bytesToDisplay(QByteArray(1, static_cast<char>(c.byte)));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].unicode(), c.shown) << int(c.byte);
        EXPECT_TRUE(isDisplayChar(shown[0]));
    }
    // byteRange(0, 255) holds all 256 values, so one character per byte and an exact round trip
    // cover the whole range.
    const QString shown = bytesToDisplay(byteRange(0, 255));
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(displayToBytes(shown), byteRange(0, 255));
}

TEST(ByteText, OnlyCrLfIsALineBreak) {
    const QByteArray bytes("a\r\nb\rc\nd\n\re\r\r\n");
    const QString shown = bytesToDisplay(bytes);
    // Trace: each CR LF becomes U+2029, a lone CR U+F00D and a lone LF U+F00A. The LF CR after d
    // is two lone bytes, and the final CR CR LF is a lone CR then a break.
    EXPECT_EQ(shown, QString::fromUtf16(u"a\u2029b\uF00Dc\uF00Ad\uF00A\uF00De\uF00D\u2029"));
    EXPECT_EQ(displayToBytes(shown), bytes);
}

TEST(ByteText, TextFromOtherProgramsBecomesWindows1252) {
    struct Case {
        const char16_t* text;
        QByteArray bytes;
    };
    // Every newline form (LF, CR LF, lone CR, U+2028, U+2029) becomes CR LF, and each character
    // Windows-1252 lacks becomes one "?", even one written as a surrogate pair.
    const Case cases[] = {
        {u"abc", "abc"},
        {u"\u20AC\u2122\u0178\u017E", "\x80\x99\x9F\x9E"},
        {u"caf\u00E9\u00A0!", "caf\xE9\xA0!"},
        {u"a\nb\r\nc\rd\u2028e\u2029f", "a\r\nb\r\nc\r\nd\r\ne\r\nf"},
        {u"\u03A9 \U0001F600 x", "? ? x"},                // no such character: one "?" each
        {u"\uF00A\uF00D\uF000", QByteArray("\n\r\0", 3)}, // our own byte characters
        {u"\u0081\u008D", "\x81\x8D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unicodeToBytes(QString::fromUtf16(c.text)), c.bytes)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(ByteText, UnicodeRenditionComesBackAsTheSameBytes) {
    QByteArray bytes = byteRange(0, 255) + "\r\nend\r";
    const QString text = bytesToUnicode(bytes);
    EXPECT_TRUE(text.contains(QChar(0x20AC)));  // 0x80 as other programs know it
    EXPECT_TRUE(text.contains(u"\nend\uF00D")); // a break, then a lone CR
    EXPECT_FALSE(text.contains(QChar(0)));
    // The round trip holds for unassigned bytes such as 0x81 too, because they come out as their
    // own code points.
    EXPECT_EQ(unicodeToBytes(text), bytes);
}

TEST(ByteText, PlainWindows1252BothWays) {
    EXPECT_EQ(cp1252ToUnicode(0x80).unicode(), 0x20AC);
    EXPECT_EQ(cp1252ToUnicode(0x81).unicode(), 0x0081); // unassigned: stays itself
    EXPECT_EQ(cp1252ToUnicode(0x0B).unicode(), 0x000B);
    EXPECT_EQ(cp1252ToUnicode(0xE9).unicode(), 0x00E9);
    EXPECT_EQ(unicodeToCp1252(QChar(0x2122)), 0x99);
    EXPECT_EQ(unicodeToCp1252(QChar(0x00FF)), 0xFF);
    // -1 means the character has no Windows-1252 byte.
    EXPECT_EQ(unicodeToCp1252(QChar(0x03A9)), -1);
    EXPECT_EQ(unicodeToCp1252(QChar(0xF041)), -1); // a byte character is not Windows-1252
}

// U+2028 also shows as a break, the euro sign shows as the byte character U+F080 and the omega as
// "?".
TEST(ByteText, TypedOrPastedTextShowsAsTheBytesItKeeps) {
    // A pasted U+F00D U+F00A is the bytes CR LF, so it shows as one break.
    EXPECT_EQ(unicodeToDisplay(u"a\r\nb\u2028\uF00D\uF00A\u20AC\u03A9"),
              QString::fromUtf16(u"a\u2029b\u2029\u2029\uF080?"));
}
