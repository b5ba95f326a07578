/*
 * Tests a picture box whose size in twips becomes an image of whole pixels, 15 twips to a pixel by
 * the sizes checked here. Twips, pixel and user scales (the last set with Scale) map coordinates
 * onto those pixels. PSet, Line, Cls and PaintPicture change the image, and Point reads a colour
 * back as a long built by rgb, or -1 outside the scale. The helpers draw an image as rows of '#'
 * and '.' for one colour, and prepare a box as the cell drawing does.
 */
#include "platform/picture_box.h"
#include "platform/vb_color.h"

#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

// The longs Point returns for black and white, built the same way so comparisons need no
// conversion.
const long kBlack = rgb(0, 0, 0);
const long kWhite = rgb(255, 255, 255);

// Which pixels of the image have the colour, as rows of '#' and '.'.
std::string pixels(const QImage& image, QColor colour) {
    // Each row ends in a newline, so an expected string lists the rows top to bottom; a pixel
    // counts only on an exact colour match.
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            out += QColor(image.pixel(x, y)) == colour ? '#' : '.';
        out += '\n';
    }
    return out;
}

// A box prepared the way the cell drawing prepares it: w x h units of 30
// twips, pen 2, white background.
void prepare(PictureBox& box, int w, int h) {
    // 30 twips is two pixels, so each user unit spans 2 x 2 pixels; for example, 4 x 6 units gives
    // 120 x 180 twips and an 8 x 12 image. Pen 2 makes a dot fill its unit's square.
    box.setSizeTwips(w * 30, h * 30);
    box.setScaleMode(PictureBox::vbTwips);
    box.Scale(0, 0, w, h);
    box.setDrawWidth(2);
    box.setForeColor(Qt::black);
    box.setBackColor(Qt::white);
}

} // namespace

TEST(PictureBox, UserScaleDotsFillTheirSquaresAndPointReadsThemBack) {
    PictureBox box;
    prepare(box, 4, 6);
    EXPECT_EQ(box.widthTwips(), 120);
    EXPECT_EQ(box.heightTwips(), 180);
    ASSERT_EQ(box.image().size(), QSize(8, 12));
    box.PSet(0, 0);
    box.PSet(3, 5);
    box.PSet(1, 2);
    // Only the top six rows are copied: dot (0,0) covers pixels 0-1, and dot (1,2) covers x 2-3, y
    // 4-5. Dot (3,5) lands at pixels 6-7, 10-11 and is checked below.
    EXPECT_EQ(pixels(box.image().copy(0, 0, 8, 6), Qt::black), "##......\n"
                                                               "##......\n"
                                                               "........\n"
                                                               "........\n"
                                                               "..##....\n"
                                                               "..##....\n");
    EXPECT_EQ(QColor(box.image().pixel(7, 11)), QColor(Qt::black));
    EXPECT_EQ(QColor(box.image().pixel(5, 11)), QColor(Qt::white));

    struct Case {
        double x, y;
        long colour;
    };
    // A fractional coordinate reads the unit it falls in: 0.6 is still unit 0, and 3.99, 5.99 is
    // the last one. Anything below 0, or at the width of 4 or the height of 6, reads -1.
    const Case cases[] = {
        {0, 0, kBlack}, {0.6, 0.6, kBlack}, {1, 0, kWhite}, {3.99, 5.99, kBlack},
        {-0.01, 0, -1}, {0, -0.01, -1},     {4, 0, -1},     {0, 6, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.Point(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(PictureBox, TwipsAndPixelScales) {
    PictureBox box;
    box.setBackColor(Qt::white);
    // 152 twips would be 10.13 pixels; the image keeps whole pixels.
    box.setSizeTwips(150, 152); // whole pixels: 10 x 10
    ASSERT_EQ(box.image().size(), QSize(10, 10));
    EXPECT_EQ(box.ScaleWidth(), 150);
    // 45 / 15 = 3 and 60 / 15 = 4.
    box.PSet(45, 60, Qt::red); // twips: pixel (3, 4)
    EXPECT_EQ(box.Point(3 * 15, 4 * 15), rgb(255, 0, 0));
    box.setScaleMode(PictureBox::vbPixels);
    EXPECT_EQ(box.ScaleWidth(), 10);
    EXPECT_EQ(box.Point(3, 4), rgb(255, 0, 0));
    EXPECT_EQ(box.Point(9, 9), kWhite);
    // 10 equals the width in pixels, so it is already outside.
    EXPECT_EQ(box.Point(10, 9), -1);
    box.Scale(1, 1, 6, 11); // user scale from corners: 5 by 10 units over 10 x 10 pixels
    EXPECT_EQ(box.ScaleLeft(), 1);
    EXPECT_EQ(box.ScaleWidth(), 5);
    // Ten pixels over 5 units makes 2 pixels a unit across and 1 down: (2.5 - 1) * 2 = 3 and 5 - 1
    // = 4, the red pixel.
    EXPECT_EQ(box.Point(2.5, 5), rgb(255, 0, 0));
    EXPECT_EQ(box.Point(0.99, 1), -1);
}

TEST(PictureBox, LinesIncludeBothEnds) {
    PictureBox box;
    box.setSizePixels(6, 4);
    box.setScaleMode(PictureBox::vbPixels);
    box.setBackColor(Qt::white);
    box.setForeColor(Qt::black);
    // Both end points are drawn, and each step of the line takes one pixel per column.
    box.Line(0, 0, 4, 2);
    box.Line(5, 3, 5, 3); // one point
    EXPECT_EQ(pixels(box.image(), Qt::black), "#.....\n"
                                              ".##...\n"
                                              "...##.\n"
                                              ".....#\n");
    box.Cls();
    box.setDrawWidth(2);
    // With pen 2, every point of the line covers a 2 x 2 square from its pixel, so 0 to 2 fills x
    // 0-3, y 0-1.
    box.Line(0, 0, 2, 0);
    EXPECT_EQ(pixels(box.image(), Qt::black), "####..\n"
                                              "####..\n"
                                              "......\n"
                                              "......\n");
}

TEST(PictureBox, ClsClearsToTheBackgroundAndKeepsTheLoadedPicture) {
    PictureBox box;
    box.setSizePixels(4, 3);
    box.setScaleMode(PictureBox::vbPixels);
    box.setBackColor(QColor(61, 96, 60));
    box.PSet(1, 1, Qt::black);
    box.Cls();
    EXPECT_EQ(pixels(box.image(), QColor(61, 96, 60)), "####\n####\n####\n");

    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The loaded picture sits at the top left, and Cls puts it back over the background, dropping
    // the dot drawn at (3,2).
    box.setPicture(picture);
    box.PSet(3, 2, Qt::black);
    box.Cls();
    EXPECT_EQ(pixels(box.image(), Qt::blue), "##..\n##..\n....\n");
    // An empty picture takes the loaded one away, and (0,0) reads the background again.
    box.setPicture(QImage());
    EXPECT_EQ(box.Point(0, 0), rgb(61, 96, 60));
}

TEST(PictureBox, ResizingKeepsTheDrawing) {
    PictureBox box;
    box.setSizePixels(2, 2);
    box.setScaleMode(PictureBox::vbPixels);
    box.setBackColor(Qt::white);
    box.PSet(1, 1, Qt::black);
    // Growing the box keeps drawn pixels where they were and fills the new area with the
    // background.
    box.setSizePixels(3, 3);
    EXPECT_EQ(pixels(box.image(), Qt::black), "...\n.#.\n...\n");
    EXPECT_EQ(box.Point(2, 2), kWhite);
}

TEST(PictureBox, StretchSamplesTheNearestPixelAndNeverSmooths) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(255, 255, 255));
    PictureBox box;
    box.setSizePixels(4, 4);
    box.setScaleMode(PictureBox::vbPixels);
    box.setBackColor(Qt::black);
    // Each source pixel covers a 2 x 2 block, with no blend between neighbours.
    box.PaintPicture(source, 0, 0, 4, 4);
    EXPECT_EQ(pixels(box.image(), Qt::red), "##..\n##..\n....\n....\n");
    EXPECT_EQ(pixels(box.image(), Qt::white), "....\n....\n..##\n..##\n");

    // Three pixels from two, shifted half a pixel out of the box: clipped.
    box.Cls();
    // The expectations fit sampling at pixel centres: centres 0.5 and 1.5 map to source 0.67 and
    // 1.33, while centre 2.5 lies on the right edge and stays black.
    box.PaintPicture(source, -0.5, 0, 3, 3);
    EXPECT_EQ(pixels(box.image(), Qt::red), "#...\n....\n....\n....\n");
    EXPECT_EQ(pixels(box.image(), Qt::green), ".#..\n....\n....\n....\n");
    EXPECT_EQ(pixels(box.image(), Qt::blue), "....\n#...\n#...\n....\n");
    EXPECT_EQ(pixels(box.image(), Qt::black), "..##\n..##\n..##\n####\n");

    // A source rectangle: only the right column, stretched over the box.
    box.PaintPicture(source, 0, 0, 4, 4, QRect(1, 0, 1, 2));
    EXPECT_EQ(pixels(box.image(), Qt::green), "####\n####\n....\n....\n");
}

TEST(PictureBox, APictureDrawnOverItsUnitsReadsBackPixelForPixel) {
    // Pixels where (x * 7 + y * 3) is a multiple of 5 are black, the rest white.
    QImage source(132, 65, QImage::Format_RGB32);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 132; ++x)
            source.setPixel(x, y, (x * 7 + y * 3) % 5 ? qRgb(255, 255, 255) : 0);
    PictureBox box;
    // One unit per source pixel, two box pixels per unit: reading every unit back tests that the
    // mapping does not drift over 132 columns.
    box.setSizeTwips(132 * 30, 65 * 30);
    box.Scale(0, 0, 132, 65);
    box.setBackColor(Qt::white);
    box.PaintPicture(source, 0, 0, 132, 65);
    int wrong = 0;
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 132; ++x)
            wrong += box.Point(x, y) != long(source.pixel(x, y) & 0xFFFFFF ? kWhite : kBlack);
    EXPECT_EQ(wrong, 0);
}

TEST(PictureBox, TransparentSourcePixelsLeaveTheBox) {
    QImage source(2, 1, QImage::Format_ARGB32);
    // Alpha 0 paints nothing; the opaque pixel paints black.
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(0, 0, 0, 255));
    PictureBox box;
    box.setSizePixels(2, 1);
    box.setScaleMode(PictureBox::vbPixels);
    box.setBackColor(Qt::white);
    box.PaintPicture(source, 0, 0, 2, 1);
    EXPECT_EQ(box.Point(0, 0), kWhite);
    EXPECT_EQ(box.Point(1, 0), kBlack);
}

// 32-bit pictures are read in place, indexed ones pixel by pixel, others
// row by row: every format,
// half-transparent pixels and mirrored draws included, paints as its 32-bit
// conversion does.
TEST(PictureBox, EveryPictureFormatPaintsAsItsArgbConversion) {
    QImage source(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            source.setPixel(x, y, qRgba(x * 36, y * 60, (x + y) % 2 * 255, x == 3 ? 128 : 255));
    auto paint = [](const QImage& picture, double w, double h) {
        PictureBox box;
        box.setSizePixels(11, 9);
        box.setScaleMode(PictureBox::vbPixels);
        box.setBackColor(Qt::darkCyan);
        // Negative sizes mirror the draw from the far corner; the second draw uses a fractional
        // position and a source rectangle.
        box.PaintPicture(picture, 10, 8, w, h); // from the far corner, mirrored
        box.PaintPicture(picture, 0.5, 0.25, 6, 4, QRect(1, 1, 5, 3));
        return box.image();
    };
    const QImage::Format formats[] = {QImage::Format_RGB32,    QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888,   QImage::Format_Indexed8,
                                      QImage::Format_RGBA8888, QImage::Format_Mono,
                                      QImage::Format_RGB16,    QImage::Format_Grayscale8,
                                      QImage::Format_RGB30,    QImage::Format_RGBA64};
    for (QImage::Format f : formats) {
        const QImage converted = source.convertToFormat(f);
        // Some formats lose detail in conversion, so each is compared with its own ARGB32
        // conversion, not with the original.
        EXPECT_EQ(paint(converted, -9, -7),
                  paint(converted.convertToFormat(QImage::Format_ARGB32), -9, -7))
            << "format " << f;
    }
}
