// Picture file to a BMP or GIF file as a process of its own, for comparing
// with another program's whole conversion: picture_to_file IN OUT KIND reads
// IN and writes it to OUT as KIND: bmp1, bmp4, bmp8, bmp24 or gif. It reads
// and saves as the converter window does (the same calls), and links only
// the core.

#include "core/base/large_buffer.h"
#include "core/base/save_file.h"
#include "core/images/bmp_writer.h"
#include "core/images/gif_writer.h"

#include <QImageReader>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setDecideFormatFromContent(true);
    const QImage picture = vorn::readLargePicture(reader);
    if (picture.isNull()) return 1;
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QByteArray kind = argv[3];
    using vorn::PieceSink;
    if (kind == "bmp24")
        return vorn::saveFileStreamed(
                   out, [&](const PieceSink& sink) { return vorn::writeBitmap24(picture, sink); })
                   ? 0
                   : 1;
    if (kind.startsWith("bmp")) {
        const int colours = 1 << kind.mid(3).toInt();
        return vorn::saveFileStreamed(out,
                                      [&](const PieceSink& sink) {
                                          return vorn::writeIndexedBitmap(picture, colours, sink);
                                      })
                   ? 0
                   : 1;
    }
    if (kind == "gif") return vorn::saveFileBytes(out, vorn::gifBytes(picture)) ? 0 : 1;
    return 2;
}
