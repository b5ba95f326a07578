// The GIF87a writer: goldens of the file layout and the 9-bit LZW coding,
// the palette rule, the table reset, progress, and decoding by Qt.
#include "core/images/gif_writer.h"

#include "picture_samples.h"
#include "test_bytes.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn;

namespace {

// A solid RGB32 picture of one colour.
QImage filled(int w, int h, QRgb c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The LZW codes of a GIF written by us: 9 bits each, low bit first, from the
// sub-blocks after the minimum code size.
std::vector<int> codesOf(const QByteArray& gif) {
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // data.
    QByteArray data;
    int at = 792;
    while (uint8_t(gif[at]) != 0) {
        const int n = uint8_t(gif[at]);
        data += gif.mid(at + 1, n);
        at += n + 1;
    }
    std::vector<int> codes;
    const int bits = int(data.size()) * 8;
    // Codes are read low bit first across byte boundaries; the code at b = 9 starts at bit 1 of
    // byte 1. Leftover bits fewer than nine are ignored, and reading stops at the end code 257.
    for (int b = 0; b + 9 <= bits; b += 9) {
        int code = 0;
        for (int k = 0; k < 9; ++k)
            if (uint8_t(data[(b + k) / 8]) & (1 << ((b + k) % 8))) code |= 1 << k;
        codes.push_back(code);
        if (code == 257) break;
    }
    return codes;
}

} // namespace

TEST(GifWriter, WhiteFourByOne) {
    const QByteArray gif = gifBytes(filled(4, 1, qRgb(255, 255, 255)));
    // 256 clears and 124 is white. Four whites give 124 (adding 258 = two whites), 258, then the
    // last 124 and the end code.
    EXPECT_EQ(codesOf(gif), std::vector<int>({256, 124, 258, 124, 257}));
}

TEST(GifWriter, BlackRowOverWhiteRow) {
    QImage image = filled(2, 2, qRgb(255, 255, 255));
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    const QByteArray gif = gifBytes(image);
    // Each row starts with a clear code, so no string spans two rows: 0 0 for the black row, then
    // 124 124.
    EXPECT_EQ(codesOf(gif), std::vector<int>({256, 0, 0, 256, 124, 124, 257}));
}

TEST(GifWriter, PaletteRule) {
    // The index is blue level x 25 + green level x 5 + red level, and unused entries from 125 on
    // are black.
    const auto p = gifPalette();
    EXPECT_EQ(p[0], qRgb(0, 0, 0));
    EXPECT_EQ(p[4], qRgb(255, 0, 0));
    EXPECT_EQ(p[20], qRgb(0, 255, 0));
    EXPECT_EQ(p[100], qRgb(0, 0, 255));
    EXPECT_EQ(p[124], qRgb(255, 255, 255));
    EXPECT_EQ(p[125], qRgb(0, 0, 0));
    const QByteArray gif = gifBytes(filled(1, 1, 0));
    // The colour table starts at byte 13 with three bytes per entry in red, green, blue order, so
    // entry 4 is full red.
    EXPECT_EQ(gif.mid(13 + 3 * 4, 3), QByteArray("\xFF\x00\x00", 3));
    EXPECT_EQ(gif.mid(13 + 3 * 57, 3), QByteArray("\x80\x40\x80", 3)); // 25*2 + 5*1 + 2

    const struct {
        int channel, level;
    } levels[] = {{0, 0},   {31, 0},  {32, 1},  {95, 1},  {96, 2},
                  {159, 2}, {160, 3}, {223, 3}, {224, 4}, {255, 4}};
    for (const auto& c : levels)
        EXPECT_EQ(gifLevel(c.channel), c.level) << c.channel;
    EXPECT_EQ(gifPaletteIndex(qRgb(200, 70, 10)), 0 * 25 + 1 * 5 + 3);
}

TEST(GifWriter, OnePixelWideRowsAreClearAndIndex) {
    QImage image = filled(1, 3, qRgb(255, 255, 255));
    image.setPixel(0, 1, qRgb(0, 0, 0));
    // A one-pixel row writes only its index between clear codes.
    EXPECT_EQ(codesOf(gifBytes(image)), std::vector<int>({256, 124, 256, 0, 256, 124, 257}));
}

// A row with more new strings than the table holds: the pending code, the
// clear code, and on with an empty table; no code is wider than 9 bits.
TEST(GifWriter, FullTableStartsAgain) {
    // The fixed linear congruential seed makes the 3000 random palette colours the same on every
    // run.
    QImage image(3000, 1, QImage::Format_RGB32);
    uint32_t seed = 1;
    for (int x = 0; x < 3000; ++x) {
        seed = seed * 1103515245u + 12345u;
        image.setPixel(x, 0, gifPalette()[(seed >> 16) % 125]);
    }
    const std::vector<int> codes = codesOf(gifBytes(image));
    int clears = 0, since = 0, maxSince = 0;
    // Starts at 1 to skip the leading clear; since counts the codes between clears.
    for (size_t i = 1; i < codes.size(); ++i) {
        EXPECT_LT(codes[i], 512);
        if (codes[i] == 256) {
            ++clears;
            maxSince = std::max(maxSince, since);
            since = 0;
        } else if (codes[i] != 257) {
            ++since;
        }
    }
    EXPECT_GE(clears, 2);
    EXPECT_EQ(maxSince, 254); // 253 strings added, then the code that found it full
}

TEST(GifWriter, ProgressAfterEveryTenthRowAndStop) {
    std::vector<int> seen;
    gifBytes(filled(3, 64, 0), [&](int percent) {
        seen.push_back(percent);
        return true;
    });
    // 64 rows give six calls, one after each tenth row. A 9-row picture never reaches a tenth row,
    // so it gets no call.
    EXPECT_EQ(seen, std::vector<int>({16, 31, 47, 62, 78, 94}));
    seen.clear();
    gifBytes(filled(3, 9, 0), [&](int p) {
        seen.push_back(p);
        return true;
    });
    EXPECT_TRUE(seen.empty());
    // A callback returning false makes the writer return no bytes, and a null image gives none
    // either.
    EXPECT_TRUE(gifBytes(filled(3, 64, 0), [](int) { return false; }).isEmpty());
    EXPECT_TRUE(gifBytes(QImage()).isEmpty());
}

TEST(GifWriter, DecodesPixelExact) {
    QImage image(67, 23, QImage::Format_RGB32);
    const auto palette = gifPalette();
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 67; ++x)
            image.setPixel(x, y, palette[(x * x + 3 * y) % 125]);
    const QByteArray gif = gifBytes(image);
    QImage back;
    ASSERT_TRUE(back.loadFromData(gif, "GIF"));
    // Every colour is taken from the palette itself, so Qt's decode must match pixel for pixel.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);

    const QString convert = QStandardPaths::findExecutable("convert");
    // The ImageMagick check runs only where a convert program is found on the path.
    if (convert.isEmpty()) return;
    QTemporaryDir dir;
    vorn::test::writeFile(dir.filePath("in.gif"), gif);
    QProcess p;
    p.start(convert, {dir.filePath("in.gif"), dir.filePath("out.bmp")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QImage viaImageMagick(dir.filePath("out.bmp"));
    EXPECT_EQ(viaImageMagick.convertToFormat(QImage::Format_RGB32), image);
}

// Any picture format is written as its conversion to RGB32 would be.
TEST(GifWriter, EveryPictureFormatWritesAsItsRgb32Conversion) {
    const QImage mixed = test::mixedPicture(61, 12);
    for (QImage::Format f : test::everyPictureFormat()) {
        const QImage picture = mixed.convertToFormat(f);
        EXPECT_EQ(gifBytes(picture), gifBytes(picture.convertToFormat(QImage::Format_RGB32)))
            << "format " << f;
    }
}
