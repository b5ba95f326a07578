/*
 * Reads GROB and PELZO text files under a size limit and decodes their lines. It writes PELZO
 * files by encoding the cell text and saving it. drawPelzo measures a cell text, checks the size,
 * then draws it one pixel per calculator pixel. One stopped flag spans both passes, so keepGoing
 * is not called again after its first false.
 */
#include "core/images/pelzo.h"

#include "core/base/save_file.h"
#include "core/images/graphic_cell.h"
#include "core/text/text_document_file.h"

#include <QFile>

namespace vorn {

PictureTextFile readPictureTextFile(const QString& path) {
    PictureTextFile r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = f.errorString();
        return r;
    }
    // A file already over the limit is refused before any byte is read.
    if (f.size() > kMaxPictureFileBytes) {
        r.status = PictureTextFile::TooLarge;
        return r;
    }
    // Read at most one byte past the limit: a file that grows meanwhile (or a
    // device that reports no size) is still refused without a large read.
    const QByteArray bytes = f.read(kMaxPictureFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.error = f.errorString();
        return r;
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        r.status = PictureTextFile::TooLarge;
        return r;
    }
    // An empty file gives Empty with no error text.
    if (bytes.isEmpty()) {
        r.status = PictureTextFile::Empty;
        return r;
    }
    r.text = TextDocumentFile::decode(bytes);
    r.status = PictureTextFile::Ok;
    return r;
}

QByteArray pelzoFileBytes(const QByteArray& cellText) {
    return TextDocumentFile::encode(cellText);
}

bool writePelzoFile(const QString& path, const QByteArray& cellText, QString* error) {
    return saveFileBytes(path, pelzoFileBytes(cellText), error);
}

PelzoPicture drawPelzo(const QByteArray& cellText, const std::function<bool()>& keepGoing) {
    PelzoPicture out;
    bool stopped = false;
    out.size = measureCellBlock(cellText, [&] {
        // After a stop, yield does nothing, but measuring still runs to its end before the status
        // is set.
        if (!stopped && keepGoing && !keepGoing()) stopped = true;
    });
    if (stopped) {
        out.status = PelzoPicture::Stopped;
        return out;
    }
    out.width = out.size.cellCount * kCellWidth;
    out.height = out.size.lineCount * kCellHeight;
    if (out.width > kMaxCellDrawingPixels || out.height > kMaxCellDrawingPixels) {
        out.status = PelzoPicture::TooLarge;
        return out;
    }
    // A text with no cells keeps status Ok and a null image.
    if (out.width == 0) return out;
    out.image = QImage(out.width, out.height, QImage::Format_RGB32);
    out.image.fill(0xFFFFFFFFu);
    const int w = out.width, h = out.height;
    walkCellText(
        cellText,
        [&](int32_t x, int32_t y) {
            // Pixels past the measured size are dropped. After a stop nothing more is drawn, and
            // the image keeps what was drawn before it.
            if (!stopped && x < w && y < h) out.image.setPixel(x, y, 0xFF000000u);
        },
        [&](qsizetype) {
            if (!stopped && keepGoing && !keepGoing()) stopped = true;
        });
    // A stop while drawing still returns the partly drawn image along with the Stopped status.
    if (stopped) out.status = PelzoPicture::Stopped;
    return out;
}

} // namespace vorn
