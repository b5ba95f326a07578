// libFuzzer target for the picture path of the insert dialogs and the
// converter: any file, read through Qt's image readers as they read it, then
// encoded into cells and written as BMP and GIF. The cells read back as
// exactly the opaque pure black pixels of the picture converted to ARGB32,
// and every writer gives what it gives for the picture converted to RGB32,
// the streamed BMP writers included.
// Seeds: a 9 x 7 picture written by Qt as 1-bit, indexed and 16-bit PNG and
// as JPEG, and by our writers as 4-bit BMP and GIF.
// Run with fuzz/run [seconds] picture_file

#include "core/base/large_buffer.h"
#include "core/images/bmp_writer.h"
#include "core/images/gif_writer.h"
#include "core/images/graphic_cell.h"
#include "core/images/picture_encoder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.gui.imageio=false");
        static int argc = 1;
        static char name[] = "picture_file_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(8); // MB: larger pictures only cost time here
    const QImage full = readLargePicture(reader);
    if (full.isNull()) return 0;
    // The checks below are per pixel: a corner of a large picture will do.
    const QImage picture = full.copy(0, 0, std::min(full.width(), 97), std::min(full.height(), 61));

    const EncodedPicture e = encodePicture(picture, picture.width(), picture.height());
    const QImage argb = picture.copy().convertToFormat(QImage::Format_ARGB32);
    const int cols = (picture.width() + 3) / 4, rows = (picture.height() + 5) / 6;
    QImage back(cols * 4, rows * 6, QImage::Format_Mono);
    back.fill(0);
    walkCellText(e.text, [&](qint64 x, qint64 y) { back.setPixel(int(x), int(y), 1); });
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const bool black =
                x < argb.width() && y < argb.height() && argb.pixel(x, y) == 0xFF000000u;
            if ((back.pixelIndex(x, y) == 1) != black) std::abort();
        }

    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int colours : {2, 16, 256})
        if (indexedBitmapBytes(picture, colours) != indexedBitmapBytes(rgb, colours)) std::abort();
    if (bitmap24Bytes(picture) != bitmap24Bytes(rgb)) std::abort();
    // Streamed, the BMP files are the same bytes.
    for (int colours : {0, 2, 16, 256}) {
        QByteArray streamed;
        const auto sink = [&](QByteArrayView piece) {
            streamed += piece;
            return true;
        };
        if (!(colours ? writeIndexedBitmap(picture, colours, sink) : writeBitmap24(picture, sink)))
            std::abort();
        if (streamed != (colours ? indexedBitmapBytes(rgb, colours) : bitmap24Bytes(rgb)))
            std::abort();
    }
    if (gifBytes(picture) != gifBytes(rgb)) std::abort();
    return 0;
}
