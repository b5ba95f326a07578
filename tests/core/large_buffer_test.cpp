// Large pictures and arrays: the same contents as Qt's own reading, and no
// picture where Qt gives none.
#include "core/base/large_buffer.h"

#include "test_bytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vorn;

TEST(LargeBuffer, ReadsPicturesAsQtDoes) {
    // Each pixel mixes x, y and x*y, so the comparison covers the picture's contents and not only
    // its size.
    QImage colour(1200, 1000, QImage::Format_RGB32); // above the large-page size
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
    QByteArray png, mono, bigMono, bmp;
    {
        // The inner braces end the QBuffers before their byte arrays are used as cases.
        QBuffer b(&png);
        colour.save(&b, "PNG");
        QBuffer m(&mono);
        colour.convertToFormat(QImage::Format_Mono).save(&m, "PNG"); // too small for large pages
        QBuffer g(&bigMono);
        QImage(6000, 6000, QImage::Format_Mono).save(&g, "PNG");
        QBuffer w(&bmp);
        colour.save(&w, "BMP");
    }
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"colour PNG", png},
        {"1-bit PNG", mono},
        {"large 1-bit PNG", bigMono},
        {"BMP", bmp},
        {"cut PNG", png.left(png.size() / 2)},
        {"not a picture", QByteArray(5000000, 'x')},
    };
    // For the cut PNG and the 5,000,000 bytes of 'x', Qt's reader gives no picture, and
    // readLargePicture must then give none either.
    for (const auto& c : cases) {
        // There are two buffers over the same bytes because each reader consumes its own device.
        QBuffer a, b;
        a.setData(c.file);
        b.setData(c.file);
        QImageReader ours(&a), qts(&b);
        const QImage read = readLargePicture(ours), expected = qts.read();
        EXPECT_EQ(read.isNull(), expected.isNull()) << c.name;
        EXPECT_EQ(read, expected) << c.name;
    }
}

TEST(LargeBuffer, KeepsTheReadersAllocationLimit) {
    QByteArray png;
    QBuffer b(&png);
    // 3000 x 3000 pixels at 4 bytes each is 36,000,000 bytes, above the 16 MB allocation limit set
    // below.
    QImage(3000, 3000, QImage::Format_RGB32).save(&b, "PNG"); // 36 MB of pixels
    QBuffer in(&png);
    QImageReader reader(&in);
    reader.setAllocationLimit(16);
    // readLargePicture must keep the limit set on the reader it is given, so the result is null.
    EXPECT_TRUE(readLargePicture(reader).isNull());
}

TEST(LargeBuffer, ArraysHaveTheirSize) {
    // 9 << 20 is 9,437,184 bytes, and 0 checks the empty array.
    for (qsizetype size : {qsizetype(0), qsizetype(100), qsizetype(9) << 20}) {
        QByteArray bytes = uninitializedBytes(size);
        ASSERT_EQ(bytes.size(), size);
        // The contents start uninitialised, so they are counted only after fill sets every byte.
        if (size) {
            bytes.fill('a');
            EXPECT_EQ(bytes.count('a'), size);
        }
    }
}
