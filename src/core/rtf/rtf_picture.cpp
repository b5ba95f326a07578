/*
 * Keeps a QTextDocument's pictures as resources under names derived from their content, and
 * decodes picture data from several bitmap containers into QImages within fixed size limits. Each
 * picture has an image resource under a vornpict: name for display, and its encoded bytes under
 * the matching vornpictdata: name for writing back out. addPicture, addBlankPicture and
 * addKeptPicture register these resources; pictureBytes, pictureImage and keptPicture read them;
 * and copyPictures carries both kinds to another document. The decoders check sizes before
 * decoding and report refusals through tooLarge, which must point at a flag; decodeWmfBitmap hands
 * bitmap records to decodeDib.
 */
#include "core/rtf/rtf_picture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace vorn {

namespace {

const QString kScheme = QStringLiteral("vornpict:");
// The encoded bytes live under a name of their own: a document keeps one
// resource per name whatever its type, so beside the image they would be lost.
const QString kBytesScheme = QStringLiteral("vornpictdata:");

QUrl bytesUrl(const QString& name) {
    // Swaps the image prefix for the data prefix and keeps the rest; example: vornpict:abc becomes
    // vornpictdata:abc.
    return QUrl(kBytesScheme + name.mid(kScheme.size()));
}

quint32 le32(const QByteArray& d, qsizetype at) {
    // A read past either end returns 0 instead of touching memory, so header fields of short data
    // come out as zero and fail later checks.
    if (at < 0 || at + 4 > d.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

void putLe32(QByteArray& d, quint32 v) {
    for (int i = 0; i < 4; ++i)
        d.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

bool pictureSizeAllowed(qint64 width, qint64 height) {
    // Both sides must be positive and within the side limit, and the area within the pixel limit;
    // the product is taken in 64 bits.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

QByteArray encodePng(const QImage& image) {
    // A bare copy of the pixels, so that texts picked up from a reader or the
    // clipboard never reach the file and equal pictures give equal bytes.
    QImage src = image;
    if (src.format() == QImage::Format_Invalid || src.isNull()) return {};
    // Other formats are converted to 32-bit RGB, or ARGB when they carry alpha, so only four
    // layouts are copied row by row.
    if (src.format() != QImage::Format_Indexed8 && src.format() != QImage::Format_Mono &&
        src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32
                                                        : QImage::Format_RGB32);
    // A fresh image has no text keys, so only the pixels and colour table carry over.
    QImage bare(src.size(), src.format());
    bare.setColorTable(src.colorTable());
    // Example: a 10-pixel mono row fills 2 bytes with 6 unused low bits in byte 1; masking with
    // 0xC0 clears them so equal pictures encode to equal bytes.
    const int spareBits = src.format() == QImage::Format_Mono ? (8 - src.width() % 8) % 8 : 0;
    const int lastByte = (src.width() - 1) / 8;
    for (int y = 0; y < src.height(); ++y) {
        uchar* row = bare.scanLine(y);
        std::memcpy(row, src.constScanLine(y), size_t(src.bytesPerLine()));
        if (spareBits) row[lastByte] &= uchar(0xFF << spareBits);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(bare);
    return out;
}

QTextImageFormat addPicture(QTextDocument& doc, const QImage& image, QByteArray bytes,
                            double displayWidth, double displayHeight) {
    if (bytes.isEmpty()) bytes = encodePng(image);
    // The name is the SHA-1 of the bytes, so the same encoded picture added twice shares one pair
    // of resources.
    const QString name =
        kScheme +
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QUrl url(name);
    // Both resources are added only when the bytes are absent, so an existing image under that
    // name is not replaced.
    if (!doc.resource(QTextDocument::UserResource, bytesUrl(name)).isValid()) {
        doc.addResource(QTextDocument::UserResource, bytesUrl(name), bytes);
        doc.addResource(QTextDocument::ImageResource, url, image);
    }
    QTextImageFormat format;
    format.setName(name);
    // A nonpositive display size falls back to the image's own pixel size.
    format.setWidth(displayWidth > 0 ? displayWidth : image.width());
    format.setHeight(displayHeight > 0 ? displayHeight : image.height());
    return format;
}

namespace {
const QString kBlankScheme = QStringLiteral("vornpict:blank-");
}

QTextImageFormat addBlankPicture(QTextDocument& doc, int width, int height, double displayWidth,
                                 double displayHeight) {
    // Blank names hold only the size, so all blanks of one size share one white image.
    const QString name = kBlankScheme + QString::number(width) + u'x' + QString::number(height);
    const QUrl url(name);
    if (!doc.resource(QTextDocument::ImageResource, url).isValid()) {
        QImage white(width, height, QImage::Format_RGB32);
        white.fill(Qt::white);
        doc.addResource(QTextDocument::ImageResource, url, white);
    }
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(displayWidth);
    format.setHeight(displayHeight);
    return format;
}

bool isBlankPicture(const QString& name) {
    return name.startsWith(kBlankScheme);
}

namespace {
const QString kKeptScheme = QStringLiteral("vornpict:kept-");
}

QTextImageFormat addKeptPicture(QTextDocument& doc, const QByteArray& kept, int width, int height,
                                double displayWidth, double displayHeight) {
    // Shown as the blank of its size, whose pixels it shares.
    const QTextImageFormat blank = addBlankPicture(doc, width, height, displayWidth, displayHeight);
    const QString name =
        kKeptScheme +
        QString::fromLatin1(QCryptographicHash::hash(kept, QCryptographicHash::Sha1).toHex());
    // Named by a hash of the kept bytes, so identical data is registered once; its image resource
    // is the blank's image.
    if (!doc.resource(QTextDocument::UserResource, bytesUrl(name)).isValid()) {
        doc.addResource(QTextDocument::UserResource, bytesUrl(name), kept);
        doc.addResource(QTextDocument::ImageResource, QUrl(name),
                        doc.resource(QTextDocument::ImageResource, QUrl(blank.name())));
    }
    QTextImageFormat format = blank;
    format.setName(name);
    return format;
}

QByteArray keptPicture(const QTextDocument& doc, const QString& name) {
    // Only kept pictures give back kept bytes; any other name gives an empty array.
    if (!name.startsWith(kKeptScheme)) return {};
    return doc.resource(QTextDocument::UserResource, bytesUrl(name)).toByteArray();
}

QByteArray pictureHex(const QByteArray& bytes) {
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    out.reserve(hex.size() + hex.size() / 64);
    // Each byte becomes two hex characters, and the text is broken into lines of 128 characters
    // (64 bytes) joined by CRLF; the reserve allows two bytes for each break.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        if (i > 0) out += "\r\n";
        out += QByteArrayView(hex).sliced(i, std::min<qsizetype>(128, hex.size() - i));
    }
    return out;
}

QByteArray pictureBytes(const QTextDocument& doc, const QString& name) {
    const QVariant stored = doc.resource(QTextDocument::UserResource, bytesUrl(name));
    // Stored original bytes are returned when present; otherwise the displayed image is encoded
    // afresh as PNG, which is empty when there is no image.
    if (stored.typeId() == QMetaType::QByteArray) return stored.toByteArray();
    return encodePng(pictureImage(doc, name));
}

bool isJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF");
}

QImage pictureImage(const QTextDocument& doc, const QString& name) {
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    // Accepts the three forms an image resource may hold: an image, a pixmap, or encoded bytes
    // decoded here.
    if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
    return {};
}

void copyPictures(const QTextDocument& from, QTextDocument& to) {
    QSet<QString> done;
    for (QTextBlock b = from.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QString name = f.toImageFormat().name();
            // Each name is handled once, however many times the picture appears.
            if (done.contains(name)) continue;
            done.insert(name);
            const QUrl url(name);
            // Skipped only when the target already has both resources; otherwise whichever ones
            // the source holds are added to the target.
            if (to.resource(QTextDocument::ImageResource, url).isValid() &&
                to.resource(QTextDocument::UserResource, bytesUrl(name)).isValid())
                continue;
            const QVariant bytes = from.resource(QTextDocument::UserResource, bytesUrl(name));
            if (bytes.isValid()) to.addResource(QTextDocument::UserResource, bytesUrl(name), bytes);
            const QVariant img = from.resource(QTextDocument::ImageResource, url);
            if (img.isValid()) to.addResource(QTextDocument::ImageResource, url, img);
        }
    }
}

QImage decodeCompressed(const QByteArray& data, bool* tooLarge) {
    // A PNG states its size up front; refuse a giant before any decoder sees
    // it. Other bytes after the signature state nothing: a decoder refuses them.
    if (data.startsWith("\x89PNG\r\n\x1a\n") && data.size() >= 24 && data.mid(12, 4) == "IHDR") {
        auto be32 = [&](qsizetype at) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
            return qint64(quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]);
        };
        if (!pictureSizeAllowed(be32(16), be32(20))) {
            *tooLarge = be32(16) > 0 && be32(20) > 0;
            if (*tooLarge) return {};
        }
    }
    // QBuffer takes a non-const array, hence the copy.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The allocation limit is in megabytes: the pixel limit at 4 bytes each, plus one.
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    // The size from the header is checked before read(), and the decoded size again afterwards for
    // formats that state none up front.
    const QSize size = reader.size();
    if (size.isValid() && !pictureSizeAllowed(size.width(), size.height())) {
        *tooLarge = true;
        return {};
    }
    QImage image = reader.read();
    if (!image.isNull() && !pictureSizeAllowed(image.width(), image.height())) {
        *tooLarge = true;
        return {};
    }
    return image;
}

QImage decodeDib(const QByteArray& dib, bool* tooLarge) {
    // The header length selects the 12-byte core layout, with 16-bit sizes and 3-byte palette
    // entries, or the 40- to 124-byte info layouts, with signed 32-bit sizes and 4-byte entries.
    const quint32 headerSize = le32(dib, 0);
    qint64 width = 0, height = 0;
    int bitCount = 0;
    quint32 compression = 0, colorsUsed = 0;
    int entrySize = 4;
    if (headerSize == 12) {
        width = le16(dib, 4);
        height = le16(dib, 6);
        bitCount = le16(dib, 10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        width = qint32(le32(dib, 4));
        height = qint32(le32(dib, 8));
        bitCount = le16(dib, 14);
        compression = le32(dib, 16);
        colorsUsed = le32(dib, 32);
    } else {
        return {};
    }
    if (qint64(dib.size()) < qint64(headerSize)) return {};
    // A negative height marks a top-down bitmap, so its magnitude is what is checked.
    if (!pictureSizeAllowed(width, height < 0 ? -height : height)) {
        if (width > 0 && height != 0) *tooLarge = true;
        return {};
    }
    qint64 paletteEntries = colorsUsed;
    // With no count given, 1 to 8 bits per pixel imply 2^bits palette entries; more than 256
    // entries are refused.
    if (paletteEntries == 0 && bitCount > 0 && bitCount <= 8) paletteEntries = 1LL << bitCount;
    if (paletteEntries > 256) return {};
    qint64 masks = 0;
    // A header of exactly 40 bytes with compression 3 is followed by three 4-byte masks, and with
    // compression 6 by four; larger headers hold them inside.
    if (headerSize == 40 && compression == 3) masks = 12;
    if (headerSize == 40 && compression == 6) masks = 16;
    // Example: a 40-byte header at 8 bits with no count gives 14 + 40 + 256*4 = 1078, the pixel
    // offset in the rebuilt file.
    const qint64 offBits = 14 + headerSize + paletteEntries * entrySize + masks;
    if (offBits > 14 + dib.size()) return {};
    // A 14-byte file header (BM, the file size, a reserved zero and the pixel offset) is prepended
    // so the BMP reader can decode the data.
    QByteArray file("BM");
    putLe32(file, quint32(14 + dib.size()));
    putLe32(file, 0);
    putLe32(file, quint32(offBits));
    file += dib;
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    return reader.read();
}

QImage decodeDdb(const QByteArray& bits, int width, int height, int widthBytes, int bitsPerPixel,
                 bool* tooLarge) {
    if (!pictureSizeAllowed(width, height)) {
        if (width > 0 && height > 0) *tooLarge = true;
        return {};
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return {};
    const qint64 minStride = (qint64(width) * bitsPerPixel + 7) / 8;
    // Without a given row width, rows are padded to whole 16-bit words; example: width 10 at 1 bit
    // gives (10+15)/16*2 = 2 bytes.
    qint64 stride = widthBytes > 0 ? widthBytes : (qint64(width) * bitsPerPixel + 15) / 16 * 2;
    // Refused when a row would be narrower than its pixels or the data shorter than all rows.
    if (stride < minStride || stride * height > bits.size()) return {};
    QImage image(width, height, QImage::Format_RGB32);
    const auto* data = reinterpret_cast<const unsigned char*>(bits.constData());
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + stride * y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 1) {
                // Monochrome bitmaps: a set bit is the background (white).
                const bool set = row[x / 8] & (0x80 >> (x % 8));
                out[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                const unsigned char* p = row + x * (bitsPerPixel / 8);
                // 24- and 32-bit pixels are stored blue, green, red, so the bytes are reversed.
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

QImage decodeWmfBitmap(const QByteArray& wmfIn, bool* tooLarge) {
    QByteArray wmf = wmfIn;
    // Data starting with the placeable key loses that 22-byte header, leaving the standard one at
    // offset 0.
    if (le32(wmf, 0) == 0x9AC6CDD7u) wmf = wmf.mid(22); // placeable header
    if (wmf.size() < 18) return {};
    const quint16 headerWords = le16(wmf, 2);
    // The header size field counts 16-bit words; fewer than 18 bytes cannot be a header.
    qsizetype at = qsizetype(headerWords) * 2;
    if (at < 18) return {};
    // Each record starts with its size in 16-bit words (32-bit field) and a 16-bit function; a
    // zero function, a size under 3 words, or a record running past the end stops the walk.
    while (at + 6 <= wmf.size()) {
        const qint64 words = le32(wmf, at);
        const quint16 function = le16(wmf, at + 4);
        if (function == 0 || words < 3) break;
        const qint64 bytes = words * 2;
        if (at + bytes > wmf.size()) break;
        qint64 dibAt = -1;
        switch (function) {
        case 0x0F43:
            dibAt = 28;
            break; // StretchDIBits
        case 0x0B41:
            dibAt = 26;
            break; // DIBStretchBlt
        case 0x0940:
            dibAt = 22;
            break; // DIBBitBlt
        case 0x0D33:
            dibAt = 24;
            break; // SetDIBitsToDevice
        default:
            break;
        }
        // The record must hold at least a 40-byte info header after its parameters; everything
        // from that offset to the record's end is passed on as the DIB.
        if (dibAt > 0 && dibAt + 40 <= bytes) {
            QImage image = decodeDib(wmf.mid(at + dibAt, bytes - dibAt), tooLarge);
            // A record that fails to decode is passed over, unless it was refused as too large,
            // which ends the search.
            if (!image.isNull() || *tooLarge) return image;
        }
        at += bytes;
    }
    return {};
}

} // namespace vorn
