// The insert dialogs' calculator-screen canvas and the transfers' style marks.
#include "core/graphic/edition_transfer.h"
#include "core/images/screen_canvas.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

QImage filled(int w, int h, QColor colour = Qt::black) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The bounding box of the black pixels, and whether every pixel inside it is
// black and every one outside white.
QRect blackArea(const QImage& canvas, bool* solid) {
    QRect area;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) == qRgb(0, 0, 0)) area |= QRect(x, y, 1, 1);
    *solid = true;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb want = area.contains(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (canvas.pixel(x, y) != want) *solid = false;
        }
    return area;
}

} // namespace

TEST(ScreenCanvasTest, EverySourceIsStretchedOntoItsFixedRectangle) {
    struct Case {
        ScreenSource source;
        QSize picture;
        QRect black; // on the 131 x 64 canvas
    };
    const Case cases[] = {
        // PC pictures of any shape fill 130 x 62: column 130, rows 62 and 63 stay white.
        {ScreenSource::PcPicture, {10, 300}, {0, 0, 130, 62}},
        {ScreenSource::PcPicture, {1000, 20}, {0, 0, 130, 62}},
        {ScreenSource::PcPicture, {1, 1}, {0, 0, 130, 62}},
        // A full-screen GROB drawing (132 wide) loses its last column and row 63 stays white.
        {ScreenSource::Grob, {132, 64}, {0, 0, 131, 63}},
        {ScreenSource::Grob, {8, 2}, {0, 0, 131, 63}},
        // The same screen from a PELZO file (132 x 66) covers the whole canvas.
        {ScreenSource::Pelzo, {132, 66}, {0, 0, 131, 64}},
    };
    for (const Case& c : cases) {
        const QImage canvas =
            composeScreenCanvas(filled(c.picture.width(), c.picture.height()), c.source);
        ASSERT_EQ(canvas.size(), QSize(131, 64));
        bool solid = false;
        EXPECT_EQ(blackArea(canvas, &solid), c.black) << int(c.source) << " " << c.picture.width();
        EXPECT_TRUE(solid);
    }
    EXPECT_EQ(placedSize(ScreenSource::PcPicture), QSize(130, 62));
    EXPECT_EQ(placedSize(ScreenSource::Grob), QSize(132, 63));
    EXPECT_EQ(placedSize(ScreenSource::Pelzo), QSize(132, 64));
}

TEST(ScreenCanvasTest, PixelsKeepTheirPlaceAndNothingIsSmoothed) {
    // A 132 x 66 checkerboard of 2 x 2 squares through the PELZO rectangle:
    // columns map one to one, and every pixel stays pure black or white.
    QImage board(132, 66, QImage::Format_RGB32);
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 132; ++x)
            board.setPixel(x, y, ((x / 2 + y / 2) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QImage canvas = composeScreenCanvas(board, ScreenSource::Pelzo);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 131; ++x) {
            const QRgb p = canvas.pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
        }
    for (int x = 0; x < 131; ++x)
        EXPECT_EQ(canvas.pixel(x, 0), board.pixel(x, 0)) << x;
}

TEST(ScreenCanvasTest, BlankCanvasTransparencyAndClipboardSize) {
    bool solid = false;
    EXPECT_TRUE(blackArea(composeScreenCanvas(QImage(), ScreenSource::Grob), &solid).isEmpty());
    EXPECT_TRUE(solid);
    // Transparent pixels of an icon show the white canvas.
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    EXPECT_TRUE(blackArea(composeScreenCanvas(icon, ScreenSource::PcPicture), &solid).isEmpty());

    const QImage canvas = composeScreenCanvas(filled(1, 1), ScreenSource::PcPicture);
    const QImage clip = clipboardPicture(canvas);
    EXPECT_EQ(clip.size(), QSize(262, 128));
    EXPECT_EQ(clip.pixel(259, 123), qRgb(0, 0, 0));       // canvas pixel (129, 61)
    EXPECT_EQ(clip.pixel(260, 123), qRgb(255, 255, 255)); // canvas column 130
}

TEST(EditionTransferTest, StyleMarksBecomeProvisional) {
    const struct {
        QByteArray text, expected;
    } cases[] = {
        {"\x0B"
         "Babc\x0B"
         "B",
         "\x1F"
         "Babc\x1F"
         "B"},
        {"\x0BV\x0B"
         "D\x0B/\x0B|\x0BU\x0B"
         "E\x0BI",
         "\x1FV\x1F"
         "D\x1F/\x1F|\x1FU\x1F"
         "E\x1FI"},
        {"\x0B"
         "b \x0BX\x0B",
         "\x0B"
         "b \x0BX\x0B"}, // no style letter, or none at all
        {"\x0B\x0B"
         "B",
         "\x0B\x1F"
         "B"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(provisionalStyleMarks(c.text), c.expected);
}
