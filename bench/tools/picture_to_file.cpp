// Picture file to a BMP or GIF file as a process of its own, for comparing
// with another program's whole conversion: picture_to_file IN OUT KIND reads
// IN and writes it to OUT as KIND: bmp1, bmp4, bmp8, bmp24 or gif. Links only
// the core.

#include "core/base/large_buffer.h"
#include "core/images/bmp_writer.h"
#include "core/images/gif_writer.h"

#include <QFile>
#include <QImageReader>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = vorn::readLargePicture(reader);
    if (picture.isNull()) return 1;
    const QByteArray kind = argv[3];
    QByteArray bytes;
    if (kind == "bmp24")
        bytes = vorn::bitmap24Bytes(picture);
    else if (kind.startsWith("bmp"))
        bytes = vorn::indexedBitmapBytes(picture, 1 << kind.mid(3).toInt());
    else if (kind == "gif")
        bytes = vorn::gifBytes(picture);
    else
        return 2;
    QFile out(QString::fromLocal8Bit(argv[2]));
    return !bytes.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()
               ? 0
               : 1;
}
