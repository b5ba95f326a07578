#include "core/images/picture_encoder.h"

#include "core/images/graphic_cell.h"
#include "picture_samples.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorn;

namespace {

// A picture from rows of '#' (black) and '.' (white).
QImage picture(const std::vector<const char*>& rows, QRgb black = qRgb(0, 0, 0)) {
    const int w = rows.empty() ? 0 : int(strlen(rows[0]));
    QImage img(w, int(rows.size()), QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < w; ++x)
            if (rows[y][x] == '#') img.setPixel(x, y, black);
    return img;
}

QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QByteArray cell(const char* digits) {
    return QByteArray(1, kCellLead) + digits;
}

class EncoderTest : public ::testing::Test {
protected:
    EncodedPicture encode(const QImage& img) {
        return encodePicture(img, img.width(), img.height());
    }
};

} // namespace

TEST_F(EncoderTest, EncodesHandMadePictures) {
    struct Case {
        const char* name;
        QImage img;
        QByteArray text;
        int cols, rows;
    } cases[] = {
        {"1x1 black", picture({"#"}), cell("100000"), 1, 1},
        {"4x6 black", solid(4, 6, Qt::black), cell("FFFFFF"), 1, 1},
        {"4x6 in RGB(1,1,1): no threshold", solid(4, 6, QColor(1, 1, 1)), cell("000000"), 1, 1},
        {"diagonal", picture({"#...", ".#..", "..#.", "...#", "....", "...."}), cell("124800"), 1,
         1},
        // Second cell: only column 0 comes from the picture.
        {"5x6", solid(5, 6, Qt::black), cell("FFFFFF") + cell("111111"), 2, 1},
        // Two bands of two cells; the last band has only row 0 from the picture.
        {"5x7", solid(5, 7, Qt::black),
         cell("FFFFFF") + cell("111111") + "\r\n" + cell("F00000") + cell("100000"), 2, 2},
        {"rightmost column", picture({"...#", "...#", "...#", "...#", "...#", "...#"}),
         cell("888888"), 1, 1},
    };
    for (auto& c : cases) {
        const EncodedPicture e = encode(c.img);
        EXPECT_EQ(e.text, c.text) << c.name;
        EXPECT_EQ(e.cellCols, c.cols) << c.name;
        EXPECT_EQ(e.cellRows, c.rows) << c.name;
        EXPECT_FALSE(e.stopped) << c.name;
    }
    EXPECT_EQ(encode(solid(5, 7, Qt::black)).text.size(), 30);
}

TEST_F(EncoderTest, OnlyOpaquePureBlackIsSet) {
    QImage img(4, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 255));
    img.setPixel(1, 0, qRgba(0, 0, 0, 0));   // transparent shows the box
    img.setPixel(2, 0, qRgba(0, 0, 1, 255)); // almost black
    img.setPixel(3, 0, qRgba(0, 0, 0, 255));
    EXPECT_EQ(encode(img).text, cell("900000"));
}

// Qt takes an RGB32 pixel as opaque whatever its top byte holds; a GIF
// reader leaves it 0 where the frame does not cover the picture.
TEST_F(EncoderTest, Rgb32IsOpaqueWhateverItsTopByte) {
    QImage img(4, 1, QImage::Format_RGB32);
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(0));
    line[0] = 0x00000000u;
    line[1] = 0x12000000u;
    line[2] = 0x00000001u;
    line[3] = 0xFF000000u;
    EXPECT_EQ(encode(img).text, cell("B00000"));
    EXPECT_EQ(encodePicture(img, 2, 1, {}, {}, 2).text, cell("100000")); // read in place too
}

TEST_F(EncoderTest, ReadsOnlyThePictureAndTheTopLeftOfScaledPixels) {
    // A black canvas larger than the 1 x 1 picture: the rest is clear.
    EXPECT_EQ(encodePicture(solid(8, 8, Qt::black), 1, 1).text, cell("100000"));
    // Picture bigger than the canvas: points outside it are clear.
    EXPECT_EQ(encodePicture(solid(1, 1, Qt::black), 4, 6).text, cell("100000"));
    // Scale 2: picture pixel (x, y) is canvas pixel (2x, 2y).
    QImage img = solid(4, 2, Qt::white);
    img.setPixel(2, 0, qRgb(0, 0, 0)); // picture pixel (1, 0)
    img.setPixel(1, 0, qRgb(0, 0, 0)); // inside pixel (0, 0), not its corner
    EXPECT_EQ(encodePicture(img, 2, 1, {}, {}, 2).text, cell("200000"));
}

// 32-bit canvases are read in place, others a row at a time or sampled
// before the scan: the same pixels in every format that holds black and white
// exactly, at every scale and picture size (inside, across and past the
// canvas edge), give the same cells.
TEST_F(EncoderTest, EveryCanvasFormatAndScaleGivesTheSameCells) {
    QImage base(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            base.setPixel(x, y, (x * 5 + y * 3) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    for (int scale : {1, 2, 3})
        for (auto [w, h] :
             {std::pair{5, 4}, std::pair{8, 6}, std::pair{12, 9}, std::pair{30, 20}}) {
            const QByteArray expected = encodePicture(base, w, h, {}, {}, scale).text;
            for (QImage::Format f : test::everyPictureFormat())
                if (f != QImage::Format_Alpha8) { // no colour, so no black
                    EXPECT_EQ(encodePicture(base.convertToFormat(f), w, h, {}, {}, scale).text,
                              expected)
                        << "format " << f << " scale " << scale << " " << w << "x" << h;
                }
        }
}

// Near-black and translucent pixels in any format are set exactly when the
// picture converted to ARGB32 shows them opaque pure black (a copy converted,
// as Qt rounds 30-bit pixels differently there).
TEST_F(EncoderTest, EveryFormatReadsAsItsArgb32Conversion) {
    const QImage mixed = test::mixedPicture(45, 13);
    for (QImage::Format f : test::everyPictureFormat()) {
        const QImage picture = mixed.convertToFormat(f);
        EXPECT_EQ(encode(picture).text,
                  encode(picture.copy().convertToFormat(QImage::Format_ARGB32)).text)
            << "format " << f;
    }
}

TEST_F(EncoderTest, ScreenSizedPictureGives33By11CellsAndProgress) {
    std::vector<std::pair<int, int>> seen;
    const auto e = encodePicture(solid(132, 65, Qt::white), 132, 65, {}, [&](int v, int max) {
        seen.push_back({v, max});
    });
    EXPECT_EQ(e.cellCols, 33);
    EXPECT_EQ(e.cellRows, 11);
    EXPECT_EQ(e.text.size(), 2561);
    ASSERT_EQ(seen.size(), 12u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(seen[i], std::make_pair(i + 1, 11));
    EXPECT_EQ(seen.back(), std::make_pair(0, 11));
    EXPECT_EQ(e.text.count("\r\n"), 10);
    EXPECT_FALSE(e.text.endsWith(kCellLead));
}

TEST_F(EncoderTest, ZeroSizeEncodesToEmptyTextAtOnce) {
    for (auto [w, h] : {std::pair{0, 6}, {4, 0}, {0, 0}, {-3, 5}}) {
        long checks = 0;
        const auto e = encodePicture(solid(4, 6, Qt::black), w, h, [&] {
            ++checks;
            return false;
        });
        EXPECT_TRUE(e.text.isEmpty()) << w << "x" << h;
        EXPECT_FALSE(e.stopped);
        EXPECT_EQ(checks, 0);
    }
}

TEST_F(EncoderTest, StopAtAStepLeavesThePartBuilt) {
    const QImage img = solid(5, 7, Qt::black); // 2 x 2 cells, 24 steps
    struct Case {
        long step;
        QByteArray text;
    } cases[] = {
        {1, QByteArray(1, kCellLead)},                              // before any digit
        {2, cell("F")},                                             // after the first digit
        {7, cell("FFFFFF") + kCellLead},                            // next cell's lead byte
        {13, cell("FFFFFF") + cell("111111") + "\r\n" + kCellLead}, // next band
        {24, cell("FFFFFF") + cell("111111") + "\r\n" + cell("F00000") + cell("10000")},
    };
    for (const auto& c : cases) {
        int progressCalls = 0, lastValue = -1;
        long checks = 0;
        const auto e = encodePicture(
            img, 5, 7, [&, k = c.step] { return ++checks == k; },
            [&](int v, int) {
                ++progressCalls;
                lastValue = v;
            });
        EXPECT_TRUE(e.stopped) << c.step;
        EXPECT_EQ(e.text, c.text) << c.step;
        EXPECT_EQ(checks, c.step);
        EXPECT_EQ(lastValue, 0) << "the bar is back at 0";
    }
}

TEST_F(EncoderTest, StopAtTheFirstCheckReturnsTheLeadByte) {
    const auto e = encodePicture(solid(8, 8, Qt::black), 8, 8, [] { return true; });
    EXPECT_TRUE(e.stopped);
    EXPECT_EQ(e.text, QByteArray(1, kCellLead));
    EXPECT_EQ(e.cellCols, 2);
    EXPECT_EQ(e.cellRows, 2);
}

TEST_F(EncoderTest, RoundTripsThroughTheReader) {
    QImage img = solid(13, 11, Qt::white);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            if ((x * 7 + y * 3) % 5 == 0) img.setPixel(x, y, qRgb(0, 0, 0));
    const auto e = encode(img);
    QImage back = solid(16, 12, Qt::white);
    walkCellText(e.text, [&](int x, int y) { back.setPixel(x, y, qRgb(0, 0, 0)); });
    EXPECT_EQ(back.copy(0, 0, 13, 11), img);
    EXPECT_EQ(back.copy(13, 0, 3, 12), solid(3, 12, Qt::white));
    EXPECT_EQ(back.copy(0, 11, 16, 1), solid(16, 1, Qt::white));
}
