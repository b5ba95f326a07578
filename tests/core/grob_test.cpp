// ASCII GROB reading and writing: the header's rules, the stride, the drawn
// pixels, the encoder's header-and-rows agreement and the size limit.
#include "core/images/grob.h"

#include "test_bytes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::pixelRows;

namespace {

// A w x h picture from rows of "#" and "." (missing pixels white).
QImage picture(int w, int h, const QStringList& pattern) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < pattern.size() && y < h; ++y)
        for (int x = 0; x < pattern[y].size() && x < w; ++x)
            if (pattern[y][x] == '#') image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

} // namespace

TEST(Grob, StrideRoundsUpToEightThenIs136) {
    const struct {
        int64_t width;
        int stride;
    } cases[] = {{0, 8},     {1, 8},     {8, 8},     {9, 16},    {16, 16},   {121, 128},
                 {128, 128}, {129, 136}, {131, 136}, {137, 136}, {5000, 136}};
    for (const auto& c : cases)
        EXPECT_EQ(grobStride(c.width), c.stride) << c.width;
}

TEST(Grob, ReadsTheHeaderAndDrawsBitZeroLeftmost) {
    const GrobPicture g = readGrob("GROB 8 2 1F80");
    ASSERT_EQ(g.status, GrobStatus::Ok);
    EXPECT_EQ(g.widthText, " 8");
    EXPECT_EQ(g.heightText, " 2");
    EXPECT_EQ(g.stride, 8);
    EXPECT_FALSE(g.tooWide);
    EXPECT_EQ(pixelRows(g.image), QStringList({"#...####", "...#...."}));

    // Blanks and line breaks anywhere in the data change nothing.
    EXPECT_EQ(pixelRows(readGrob("GROB 8 2 1\r\n F 8\n0").image), pixelRows(g.image));
    // A lower-case digit is passed over without counting.
    EXPECT_EQ(pixelRows(readGrob("GROB 8 2 1f80").image), QStringList({"#......#", "........"}));
    // Text before the keyword is ignored.
    EXPECT_EQ(pixelRows(readGrob("%%HP: T(3)A(D)F(.);\r\nGROB 8 2 1F80").image),
              pixelRows(g.image));
}

TEST(Grob, SizeTextKeepsTheBlanksOfTheHeader) {
    QByteArray t = "GROB 131 64 ";
    for (int i = 0; i < 64; ++i)
        t += QByteArray(34, '0');
    const GrobPicture g = readGrob(t);
    ASSERT_EQ(g.status, GrobStatus::Ok);
    EXPECT_EQ(grobSizeText(g), "( 131 x  64 ) ");
    EXPECT_EQ(g.stride, 136);
    EXPECT_EQ(g.image.size(), QSize(132, 64));
    EXPECT_FALSE(g.tooWide);
}

TEST(Grob, HeaderCases) {
    const QByteArray comment(80, 'x'); // a transfer line pushing the header right
    const struct {
        QByteArray text;
        GrobStatus status;
        int boxWidth, height;
        bool tooWide;
    } cases[] = {
        {"GROB 9 1 FFFF", GrobStatus::Ok, 16, 1, false},
        {"GROB 128 1 ", GrobStatus::Ok, 128, 1, false},
        {"GROB 129 1 ", GrobStatus::Ok, 132, 1, false},
        {"GROB 131 1 ", GrobStatus::Ok, 132, 1, false},
        {"GROB 132 1 ", GrobStatus::Ok, 132, 1, true},
        {"GROB 8 2", GrobStatus::Ok, 8, 2, false}, // ends after the height: all white
        {"grob 8 2 FF", GrobStatus::NoKeyword, 0, 0, false},
        {"Grob 8 2 FF", GrobStatus::NoKeyword, 0, 0, false},
        {"", GrobStatus::NoKeyword, 0, 0, false},
        {"GROB  8 2 FF", GrobStatus::Unreadable, 0, 0, false}, // two blanks
        {"GROB 8  2 FF", GrobStatus::Unreadable, 0, 0, false},
        {"GROB\r\n8 2 FF", GrobStatus::Unreadable, 0, 0, false},
        {"GROB 8 2\r\n1F80", GrobStatus::Unreadable, 0, 0, false}, // height runs into data
        {"GROB A 2 FF", GrobStatus::Unreadable, 0, 0, false},
        {"GROB 8.5 2 FF", GrobStatus::Unreadable, 0, 0, false},
        {"GROB -8 2 FF", GrobStatus::Unreadable, 0, 0, false},
        {"GROB 8 1093 FF", GrobStatus::TooTall, 0, 0, false},
        {"GROB 8 99999999999999999999 FF", GrobStatus::TooTall, 0, 0, false},
        // The width must end by position 98.
        {QByteArray(87, 'x') + "GROB 123456 2 ", GrobStatus::Ok, 132, 2, true}, // width ends at 98
        {QByteArray(88, 'x') + "GROB 123456 2 ", GrobStatus::Unreadable, 0, 0, false},
        {comment + "GROB 8 2 FF", GrobStatus::Ok, 8, 2, false},
        {comment + "xxxxxxxxxxxxxxx GROB 8 2 FF", GrobStatus::Unreadable, 0, 0, false},
    };
    for (const auto& c : cases) {
        const GrobPicture g = readGrob(c.text);
        EXPECT_EQ(g.status, c.status) << c.text.constData();
        if (c.status != GrobStatus::Ok) continue;
        EXPECT_EQ(g.boxWidth(), c.boxWidth) << c.text.constData();
        EXPECT_EQ(g.image.height(), c.height) << c.text.constData();
        EXPECT_EQ(g.tooWide, c.tooWide) << c.text.constData();
    }
}

// The height field stops at position 100: its digits past it are pixel data.
TEST(Grob, HeightIsCutAtPositionOneHundred) {
    const QByteArray t = QByteArray(91, 'x') + "GROB 8 12" + "F0";
    ASSERT_EQ(t.indexOf("12"), 98); // "1" at position 99, "2" at 100
    const GrobPicture g = readGrob(t + "0");
    ASSERT_EQ(g.status, GrobStatus::Ok);
    EXPECT_EQ(g.height, 12);
    const GrobPicture cut = readGrob(QByteArray(92, 'x') + "GROB 8 12F0");
    ASSERT_EQ(cut.status, GrobStatus::Ok);
    EXPECT_EQ(cut.height, 1);
    EXPECT_EQ(pixelRows(cut.image), QStringList({".#..####"})); // "2", then "F"
}

TEST(Grob, WideRowsArePaddedTo136AndShownTo132) {
    // Width 10: rows of 4 digits, the padding drawn as it stands.
    const GrobPicture g = readGrob("GROB 10 4 FF00FF00FF00FF0F");
    ASSERT_EQ(g.status, GrobStatus::Ok);
    EXPECT_EQ(pixelRows(g.image), QStringList({"########........", "########........",
                                               "########........", "########....####"}));
    // Width 132: the 34th digit of each row lies past the shown 132 columns.
    QByteArray t = "GROB 132 1 ";
    t += QByteArray(33, '0') + "F";
    const GrobPicture wide = readGrob(t);
    EXPECT_TRUE(wide.tooWide);
    EXPECT_EQ(pixelRows(wide.image), QStringList({QString(132, '.')}));
    // Short data leaves white; surplus data is ignored.
    EXPECT_EQ(pixelRows(readGrob("GROB 8 3 FF").image),
              QStringList({"########", "........", "........"}));
    EXPECT_EQ(pixelRows(readGrob("GROB 8 1 FFFFFF").image), QStringList({"########"}));
}

TEST(Grob, EncodesTheRowsThatTheHeaderAnnounces) {
    const struct {
        int w, h;
        QByteArray header;
        int rowCount, digitsPerRow;
    } cases[] = {
        {132, 65, "  GROB 131 64 ", 64, 34}, {9, 9, "  GROB 8 8 ", 8, 2},
        {10, 10, "  GROB 9 9 ", 9, 4},       {130, 11, "  GROB 129 10 ", 10, 34},
        {1, 1, "  GROB 0 0 ", 0, 2},         {2, 3, "  GROB 1 2 ", 2, 2},
    };
    for (const auto& c : cases) {
        QImage white(c.w, c.h, QImage::Format_RGB32);
        white.fill(Qt::white);
        const GrobEncoding e = encodeGrob(white, c.w, c.h);
        ASSERT_TRUE(e.text.startsWith(c.header)) << e.text.left(20).constData();
        EXPECT_EQ(e.text.size(), c.header.size() + c.rowCount * c.digitsPerRow) << c.w;
        EXPECT_FALSE(e.stopped);
        // What we write reads back to the size it announces.
        const GrobPicture back = readGrob(e.text);
        ASSERT_EQ(back.status, GrobStatus::Ok);
        EXPECT_EQ(back.width, c.w - 1);
        EXPECT_EQ(back.height, c.h - 1);
    }
}

TEST(Grob, EncodesPureBlackOnlyAndDropsTheLastRowAndColumn) {
    const struct {
        QStringList pattern;
        QByteArray digits;
    } cases[] = {
        {{"#########", "#########"}, "FF"}, // 9 x 2: 8 x 1 all black
        {{".......#.", "........."}, "08"}, // rightmost of the eight
        {{"........#", "#########"}, "00"}, // last column and row dropped
    };
    for (const auto& c : cases) {
        const GrobEncoding e = encodeGrob(picture(9, 2, c.pattern), 9, 2);
        EXPECT_EQ(e.text, "  GROB 8 1 " + c.digits) << c.pattern.join('/').toStdString();
    }
    // Almost black is white.
    QImage nearly = picture(9, 2, {"#########"});
    nearly.setPixel(0, 0, qRgb(1, 0, 0));
    EXPECT_EQ(encodeGrob(nearly, 9, 2).text, "  GROB 8 1 EF");
    // A picture drawn at 2 x 2 canvas pixels a pixel reads the same.
    const QImage big = picture(9, 2, {"#.#.#.#.."}).scaled(18, 4);
    EXPECT_EQ(encodeGrob(big, 9, 2, 2).text, "  GROB 8 1 55");
}

TEST(Grob, WhatIsWrittenReadsBackPixelForPixel) {
    QImage image(132, 65, QImage::Format_RGB32);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 132; ++x)
            image.setPixel(x, y, (x * 7 + y * 3) % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const GrobPicture back = readGrob(encodeGrob(image, 132, 65).text);
    ASSERT_EQ(back.status, GrobStatus::Ok);
    EXPECT_EQ(grobSizeText(back), "( 131 x  64 ) ");
    EXPECT_EQ(back.image.size(), QSize(132, 64));
    EXPECT_EQ(back.image.copy(0, 0, 131, 64), image.copy(0, 0, 131, 64));
    for (int y = 0; y < 64; ++y)
        EXPECT_EQ(back.image.pixel(131, y), qRgb(255, 255, 255));
}

TEST(Grob, StoppedEncodingGivesNoText) {
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    int calls = 0;
    const GrobEncoding e = encodeGrob(white, 20, 20, 1, [&](int row, int rows) {
        EXPECT_EQ(rows, 19);
        EXPECT_EQ(row, ++calls);
        return row < 5;
    });
    EXPECT_TRUE(e.stopped);
    EXPECT_TRUE(e.text.isEmpty());
    EXPECT_EQ(calls, 5);
}

// Our digits are ImageMagick's XBM bytes with their nibbles swapped: XBM keeps
// the leftmost pixel in bit 0 of each byte, we write a byte's low nibble first.
TEST(Grob, DigitsMatchImageMagickXbm) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick convert not found";
    QImage image(132, 65, QImage::Format_RGB32);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 132; ++x)
            image.setPixel(x, y, (x * x + 5 * y) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QTemporaryDir dir;
    // ImageMagick is given the 131 x 64 part that the GROB holds.
    ASSERT_TRUE(image.copy(0, 0, 131, 64).save(dir.filePath("in.png")));
    QProcess p;
    p.start(convert, {dir.filePath("in.png"), dir.filePath("out.xbm")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QByteArray xbm = vorn::test::readFile(dir.filePath("out.xbm"));
    QByteArray expected;
    for (qsizetype at = xbm.indexOf("0x"); at >= 0; at = xbm.indexOf("0x", at + 4)) {
        const QByteArray hex = xbm.mid(at + 2, 2).toUpper();
        expected += hex.right(1) + hex.left(1);
    }
    const QByteArray ours =
        encodeGrob(image, 132, 65).text.mid(QByteArray("  GROB 131 64 ").size());
    EXPECT_EQ(expected.size(), 64 * 34);
    EXPECT_EQ(ours, expected);
}
