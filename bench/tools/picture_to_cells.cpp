// Picture file to graphic cells as a process of its own, for comparing with
// another program's whole conversion: picture_to_cells IN OUT reads IN,
// encodes it at its own size and writes the cells to OUT. Links only the core.

#include "core/base/large_buffer.h"
#include "core/images/picture_encoder.h"

#include <QFile>
#include <QImageReader>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = vorn::readLargePicture(reader);
    if (picture.isNull()) return 1;
    const auto cells = vorn::encodePicture(picture, picture.width(), picture.height());
    QFile out(QString::fromLocal8Bit(argv[2]));
    return out.open(QIODevice::WriteOnly) && out.write(cells.text) == cells.text.size() ? 0 : 1;
}
