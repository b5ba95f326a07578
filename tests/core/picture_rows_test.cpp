// Rows of a picture in any format are exactly what Qt's conversion of the
// whole picture holds, however they are read.
#include "core/images/picture_rows.h"

#include "picture_samples.h"

#include <QColorSpace>
#include <cstring>
#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Checks each row PictureRows hands back against a whole-picture Qt conversion, and stops at the
// first differing pixel so that a wrong format gives one failure, not one per pixel.
void expectRowsOfConversion(const QImage& picture, QImage::Format target, PictureRows::As as,
                            const char* name, int maxWidth) {
    // Each mode has its own reference: Converted is held to the picture converted directly,
    // CopyConverted to a converted copy.
    const QImage expected = as == PictureRows::As::Converted
                                ? picture.convertToFormat(target)
                                : picture.copy().convertToFormat(target);
    PictureRows rows(picture, target, as, maxWidth);
    // Only the first maxWidth pixels of a row are compared. With the default INT_MAX that is the
    // whole width; 17 on a 50-wide picture checks 17.
    const int w = std::min(picture.width(), maxWidth);
    ASSERT_EQ(rows.width(), w) << name;
    ASSERT_EQ(rows.height(), picture.height()) << name;
    std::vector<int> order;
    for (int y = 0; y < picture.height(); ++y)
        order.push_back(y);
    // After the forward pass the last row and then row 0 are read again. For height 12 the order
    // ends 10, 11, 11, 0, so moving back to an earlier row must still give its pixels.
    order.push_back(picture.height() - 1);
    order.push_back(0);
    for (int y : order) {
        const QRgb* row = rows.row(y);
        const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (row[x] != want[x]) {
                ADD_FAILURE() << name << " to " << target
                              << (as == PictureRows::As::Converted ? "" : " (copy)") << ": pixel ("
                              << x << ", " << y << ") is " << std::hex << row[x] << ", Qt gives "
                              << want[x];
                // Leaving the whole check here keeps one mismatch from also failing every later
                // row.
                return;
            }
    }
}

// Rows read forward, then the last and the first again, converted either way.
void expectRowsOfConversion(const QImage& picture, QImage::Format target, const char* name,
                            int maxWidth = INT_MAX) {
    // Both conversion modes run, so a helper call tests each with the same picture and width.
    expectRowsOfConversion(picture, target, PictureRows::As::Converted, name, maxWidth);
    expectRowsOfConversion(picture, target, PictureRows::As::CopyConverted, name, maxWidth);
}

} // namespace

// The width 301 is not a multiple of 8 (37 × 8 + 5), so 1-bit rows end partway through a byte.
TEST(PictureRows, EveryFormatReadsAsQtConvertsIt) {
    const QImage mixed = test::mixedPicture(301, 12);
    for (QImage::Format target : {QImage::Format_RGB32, QImage::Format_ARGB32})
        for (QImage::Format f : test::everyPictureFormat()) {
            const std::string name = "format " + std::to_string(int(f));
            expectRowsOfConversion(mixed.convertToFormat(f), target, name.c_str());
        }
}

// Every 16-bit value, through the tables.
TEST(PictureRows, EverySixteenBitValue) {
    QImage grey(256, 256, QImage::Format_Grayscale16);
    QImage rgba(256, 256, QImage::Format_RGBA64);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // y × 256 + x gives each 16-bit value once over the 256 × 256 grid; (x 1, y 2) is 513.
            // The other channels are derived from it and alpha stays full.
            const quint16 v = quint16(y * 256 + x);
            reinterpret_cast<quint16*>(grey.scanLine(y))[x] = v;
            reinterpret_cast<QRgba64*>(rgba.scanLine(y))[x] =
                QRgba64::fromRgba64(v, quint16(65535 - v), quint16(v * 7), 65535);
        }
    for (QImage::Format target : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        expectRowsOfConversion(grey, target, "grey16");
        for (QImage::Format f :
             {QImage::Format_RGBA64, QImage::Format_RGBX64, QImage::Format_RGBA64_Premultiplied})
            expectRowsOfConversion(rgba.convertToFormat(f), target, "rgba64");
    }
}

TEST(PictureRows, TablesColourSpacesAndWidths) {
    QImage shortTable(40, 3, QImage::Format_Indexed8);
    shortTable.setColorTable({qRgb(0, 0, 0), qRgba(10, 20, 30, 40), qRgb(255, 255, 255)});
    // x × 7 + y reaches 39 × 7 + 2 = 275, and as uchar that wraps to 19. Against a three-entry
    // table, most pixels point past it.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x)
            shortTable.scanLine(y)[x] = uchar(x * 7 + y); // mostly past the table
    QImage translucentMono = test::mixedPicture(13, 4).convertToFormat(QImage::Format_MonoLSB);
    // Entry 0 is black at alpha 128, so 1-bit pixels have to take their alpha from the table.
    translucentMono.setColorTable({qRgba(0, 0, 0, 128), qRgb(0, 0, 0)});
    QImage linearGrey = test::mixedPicture(50, 8).convertToFormat(QImage::Format_Grayscale16);
    // A colour space is attached here so that rows are checked against Qt's conversion of a
    // picture that carries one.
    linearGrey.setColorSpace(QColorSpace(QColorSpace::SRgbLinear));
    QImage linearRgba = test::mixedPicture(50, 8);
    linearRgba.setColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    const struct {
        const char* name;
        QImage picture;
        int maxWidth;
    } cases[] = {
        {"indexed, values past its table", shortTable, INT_MAX},
        {"1-bit with a translucent entry", translucentMono, INT_MAX},
        {"grey16 with a colour space", linearGrey, INT_MAX},
        {"rgba64 with a colour space", linearRgba, INT_MAX},
        {"first 17 pixels of 16-bit rows", test::mixedPicture(50, 8), 17},
        {"first 9 pixels of 1-bit rows", linearGrey.convertToFormat(QImage::Format_Mono), 9},
        {"a 1-pixel picture", test::mixedPicture(1, 1), INT_MAX},
    };
    // Every case is run for both target formats.
    for (const auto& c : cases)
        for (QImage::Format target : {QImage::Format_RGB32, QImage::Format_ARGB32})
            expectRowsOfConversion(c.picture, target, c.name, c.maxWidth);
}
