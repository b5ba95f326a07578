// Indexed and 24-bit BMP files: header fields, sizes, colour tables, and
// round trips through Qt's reader.
#include "core/images/bmp_writer.h"

#include "core/images/gif_writer.h"
#include "picture_samples.h"
#include "test_bytes.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vorn;

namespace {

quint32 u32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

QImage blackAndWhite(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + 2 * y) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

} // namespace

TEST(BmpWriter, SizesAndOffsetsOfTheScreenPicture) {
    const struct {
        int colours, depth, stride, offset, fileSize;
    } cases[] = {
        {1, 1, 20, 62, 1342},      {2, 1, 20, 62, 1342},   {3, 1, 20, 62, 1342},
        {4, 4, 68, 118, 4470},     {16, 4, 68, 118, 4470}, {8, 8, 132, 1078, 9526},
        {256, 8, 132, 1078, 9526},
    };
    const QImage image = blackAndWhite(131, 64);
    for (const auto& c : cases) {
        const QByteArray b = indexedBitmapBytes(image, c.colours);
        ASSERT_EQ(b.size(), c.fileSize) << c.colours;
        EXPECT_EQ(b.left(2), "BM");
        EXPECT_EQ(u32(b, 2), quint32(c.fileSize));
        EXPECT_EQ(u32(b, 6), 0u); // two reserved words
        EXPECT_EQ(u32(b, 10), quint32(c.offset));
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(u32(b, 18), 131u);
        EXPECT_EQ(u32(b, 22), 64u);
        EXPECT_EQ(u16(b, 26), 1);
        EXPECT_EQ(u16(b, 28), c.depth);
        EXPECT_EQ(u32(b, 30), 0u);
        EXPECT_EQ(u32(b, 34), quint32(c.stride * 64));
        for (int at = 38; at < 54; at += 4)
            EXPECT_EQ(u32(b, at), 0u);
    }
    // An 8-pixel row is one word at 4 bits and two at 8.
    EXPECT_EQ(u32(indexedBitmapBytes(blackAndWhite(8, 1), 16), 34), 4u);
    EXPECT_EQ(u32(indexedBitmapBytes(blackAndWhite(8, 1), 256), 34), 8u);
}

TEST(BmpWriter, PinsTheColourTables) {
    const auto one = indexedBitmapPalette(1);
    EXPECT_EQ(one[0], qRgb(0, 0, 0));
    EXPECT_EQ(one[1], qRgb(255, 255, 255));
    const auto four = indexedBitmapPalette(4);
    const QRgb sixteen[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                              0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                              0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(four[i] & 0xFFFFFF, sixteen[i]) << i;
    const auto eight = indexedBitmapPalette(8);
    EXPECT_EQ(eight[0], qRgb(0, 0, 0));
    EXPECT_EQ(eight[4], qRgb(255, 0, 0));
    EXPECT_EQ(eight[20], qRgb(0, 255, 0));
    EXPECT_EQ(eight[100], qRgb(0, 0, 255));
    EXPECT_EQ(eight[124], qRgb(255, 255, 255));
    EXPECT_EQ(eight[82], qRgb(128, 64, 192)); // 25 x 3 + 5 x 1 + 2
    EXPECT_EQ(eight[125], qRgb(0, 0, 0));
    EXPECT_EQ(eight[255], qRgb(0, 0, 0));

    // The table is written blue, green, red, 0.
    const QByteArray b = indexedBitmapBytes(blackAndWhite(2, 2), 16);
    EXPECT_EQ(b.mid(54 + 4 * 9, 4), QByteArray("\x00\x00\xFF\x00", 4));  // red
    EXPECT_EQ(b.mid(54 + 4 * 12, 4), QByteArray("\xFF\x00\x00\x00", 4)); // blue
}

TEST(BmpWriter, PixelsArePackedFromTheHighBitBottomRowFirst) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0)); // top-left black
    image.setPixel(2, 1, qRgb(0, 0, 0)); // bottom-right black
    const QByteArray four = indexedBitmapBytes(image, 16);
    EXPECT_EQ(four.mid(118), QByteArray("\xFF\x00\x00\x00\x0F\xF0\x00\x00", 8));
    const QByteArray eight = indexedBitmapBytes(image, 256);
    EXPECT_EQ(eight.mid(1078), QByteArray("\x7C\x7C\x00\x00\x00\x7C\x7C\x00", 8));
}

TEST(BmpWriter, NearestEntries) {
    QImage image(6, 1, QImage::Format_RGB32);
    const QRgb colours[6] = {qRgb(127, 128, 127), qRgb(128, 128, 127), qRgb(130, 0, 0),
                             qRgb(200, 190, 185), qRgb(250, 250, 5),   qRgb(31, 33, 224)};
    for (int x = 0; x < 6; ++x)
        image.setPixel(x, 0, colours[x]);
    const QByteArray one = indexedBitmapBytes(image, 2);
    EXPECT_EQ(uint8_t(one[62]), 0x58); // a sum of 382 is black, 383 white
    const QByteArray four = indexedBitmapBytes(image, 16);
    EXPECT_EQ(four.mid(118, 3), QByteArray("\x88\x17\xBC", 3));
    const QByteArray eight = indexedBitmapBytes(image, 256);
    EXPECT_EQ(uint8_t(eight[1078 + 5]), 25 * 4 + 5 * 1 + 0);
}

// An 8-bit pixel is the GIF writer's entry for its colour, for every value of
// every channel.
TEST(BmpWriter, EightBitEntriesAreTheGifWritersForEveryChannelValue) {
    QImage image(256, 3, QImage::Format_RGB32);
    for (int c = 0; c < 256; ++c) {
        image.setPixel(c, 0, qRgb(c, 255 - c, 0));
        image.setPixel(c, 1, qRgb(0, c, 255 - c));
        image.setPixel(c, 2, qRgb(255 - c, 0, c));
    }
    const QByteArray b = indexedBitmapBytes(image, 256);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(uint8_t(b[1078 + 256 * (2 - y) + x]), gifPaletteIndex(image.pixel(x, y)))
                << x << ", " << y;
}

TEST(BmpWriter, RoundTripsThroughQt) {
    const QImage image = blackAndWhite(37, 11);
    for (int colours : {2, 16, 256}) {
        QImage back;
        ASSERT_TRUE(back.loadFromData(indexedBitmapBytes(image, colours), "BMP")) << colours;
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image) << colours;
    }
    QImage colour(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            colour.setPixel(x, y, qRgb(40 * x, 70 * y, 13 * x + y));
    const QByteArray b = bitmap24Bytes(colour);
    EXPECT_EQ(b.size(), 54 + 16 * 3);
    EXPECT_EQ(u16(b, 28), 24);
    EXPECT_EQ(u32(b, 10), 54u);
    QImage back;
    ASSERT_TRUE(back.loadFromData(b, "BMP"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), colour);
}

// A 24-bit row is blue, green, red a pixel, bottom row first, padded with
// zeros to a whole word.
TEST(BmpWriter, TwentyFourBitRowsAreExact) {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb pixels[6] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0xFFFEFD};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, pixels[i]);
    EXPECT_EQ(bitmap24Bytes(image).mid(54),
              QByteArray("\x0C\x0B\x0A\x0F\x0E\x0D\xFD\xFE\xFF\x00\x00\x00"
                         "\x03\x02\x01\x06\x05\x04\x09\x08\x07\x00\x00\x00",
                         24));
    EXPECT_EQ(bitmap24Bytes(image.copy(0, 0, 1, 2)).mid(54),
              QByteArray("\x0C\x0B\x0A\x00\x03\x02\x01\x00", 8));
}

// Any picture format is written as its conversion to RGB32 would be, at
// every depth; widths of 1 to 9 cover every row padding.
TEST(BmpWriter, EveryPictureFormatWritesAsItsRgb32Conversion) {
    for (int w : {1, 2, 3, 5, 8, 9, 37}) {
        const QImage mixed = test::mixedPicture(w, 7);
        for (QImage::Format f : test::everyPictureFormat()) {
            const QImage picture = mixed.convertToFormat(f);
            const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
            for (int colours : {2, 16, 256})
                EXPECT_EQ(indexedBitmapBytes(picture, colours), indexedBitmapBytes(rgb32, colours))
                    << "format " << f << ", " << colours << " colours, width " << w;
            EXPECT_EQ(bitmap24Bytes(picture), bitmap24Bytes(rgb32))
                << "format " << f << ", width " << w;
        }
    }
}

// Streamed, the files are the whole ones byte for byte, in pieces of at most
// a megabyte (the rows of a piece are made by one pass over the picture's
// rows, which a picture Qt converts a few rows at a time must not upset),
// and a refused piece ends the writing.
TEST(BmpWriter, StreamedFilesAreTheWholeFilesInPieces) {
    const struct {
        QImage::Format format;
        int width, height;
    } cases[] = {
        {QImage::Format_RGB888, 1201, 1000}, // converted by Qt: 4 pieces at 24 bits
        {QImage::Format_RGBA64, 1201, 1000}, // some rows not opaque
        {QImage::Format_Mono, 1201, 1000},
        {QImage::Format_RGB32, 4001, 600}, // several pieces at 4 bits and more
        {QImage::Format_RGB32, 0, 0},
    };
    for (const auto& c : cases) {
        const QImage picture = test::mixedPicture(c.width, c.height).convertToFormat(c.format);
        for (int colours : {0, 2, 16, 256}) {
            const QByteArray whole =
                colours ? indexedBitmapBytes(picture, colours) : bitmap24Bytes(picture);
            QByteArray streamed;
            int pieces = 0;
            const auto sink = [&](QByteArrayView piece) {
                EXPECT_LE(piece.size(), 1 << 20);
                streamed += piece;
                ++pieces;
                return true;
            };
            ASSERT_TRUE(colours ? writeIndexedBitmap(picture, colours, sink)
                                : writeBitmap24(picture, sink));
            EXPECT_EQ(streamed, whole) << "format " << c.format << ", " << colours << " colours";
            const qsizetype rows = whole.size() - qsizetype(u32(whole, 10));
            EXPECT_GE(pieces, 1 + int((rows + (1 << 20) - 1) >> 20));

            int offered = 0;
            EXPECT_FALSE(writeBitmap24(picture, [&](QByteArrayView) { return ++offered < 2; }) &&
                         c.height > 0);
            EXPECT_EQ(offered, c.height > 0 ? 2 : 1);
        }
    }
}

// ImageMagick reads every depth back to the same pixels.
TEST(BmpWriter, ImageMagickReadsThemBack) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) GTEST_SKIP() << "ImageMagick convert not found";
    const QImage image = blackAndWhite(37, 11);
    QTemporaryDir dir;
    const struct {
        int colours;
        bool indexed;
    } cases[] = {{2, true}, {16, true}, {256, true}, {0, false}};
    for (const auto& c : cases) {
        const QString in = dir.filePath("in.bmp"), out = dir.filePath("out.ppm");
        vorn::test::writeFile(in, c.indexed ? indexedBitmapBytes(image, c.colours)
                                            : bitmap24Bytes(image));
        QProcess p;
        p.start(convert, {in, "ppm:" + out}); // plain RGB, no colour management
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        EXPECT_EQ(QImage(out, "PPM").convertToFormat(QImage::Format_RGB32), image) << c.colours;
    }
}
