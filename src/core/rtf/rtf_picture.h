#pragma once
// Pictures inside a rich-text document and the bitmap forms that RTF
// carries them in. A picture is an image resource of the QTextDocument named
// after its encoded bytes (PNG, or JPEG as read), with those bytes kept
// beside it under a resource name of their own, so that a document saves the
// very picture it loaded.

#include "core/base/limits.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextImageFormat>

class QTextDocument;

namespace vorn {

// Limits on what one picture may cost (core/base/limits.h); larger ones are refused.

bool pictureSizeAllowed(qint64 width, qint64 height);

// Registers a picture in the document and returns its image format, shown at
// displayWidth x displayHeight screen pixels (the image's own size when 0).
// bytes, when given, must be the PNG or JPEG encoding of image and is what
// saving writes; without them the image is encoded as PNG.
QTextImageFormat addPicture(QTextDocument& doc, const QImage& image, QByteArray bytes = {},
                            double displayWidth = 0, double displayHeight = 0);

// A white picture of width x height pixels standing for one whose data could
// not be read (or had none). Equal blanks share one resource, and RTF keeps
// a blank as a picture group without data, as it came.
QTextImageFormat addBlankPicture(QTextDocument& doc, int width, int height, double displayWidth,
                                 double displayHeight);
bool isBlankPicture(const QString& name);

// A picture whose data does not decode, shown as a blank like the above and
// kept as it came: `kept` is its group's head (`{\pict` and its control
// words) and a space, then its data, which saving writes back as hex.
QTextImageFormat addKeptPicture(QTextDocument& doc, const QByteArray& kept, int width, int height,
                                double displayWidth, double displayHeight);
// What addKeptPicture kept; empty for any other picture.
QByteArray keptPicture(const QTextDocument& doc, const QString& name);

// Data as the hex lines of a picture group.
QByteArray pictureHex(const QByteArray& bytes);

// The picture's encoded bytes (as stored, or the PNG of its image) and its image.
QByteArray pictureBytes(const QTextDocument& doc, const QString& name);
QImage pictureImage(const QTextDocument& doc, const QString& name);

// True when encoded picture bytes are a JPEG rather than a PNG.
bool isJpeg(const QByteArray& bytes);

// Copies to `to` the picture resources that `from`'s image formats name.
void copyPictures(const QTextDocument& from, QTextDocument& to);

// Deterministic PNG of an image: no text chunks carried over, and the unused
// bits that end each row of a 1-bit image cleared.
QByteArray encodePng(const QImage& image);

// Decoders of the RTF picture forms. Each returns a null image when the data
// holds no picture it can read; `tooLarge` is set when the picture exceeds the
// limits above.
QImage decodeCompressed(const QByteArray& data, bool* tooLarge); // png, jpeg
QImage decodeDib(const QByteArray& dib, bool* tooLarge);         // packed DIB
QImage decodeDdb(const QByteArray& bits, int width, int height, int widthBytes, int bitsPerPixel,
                 bool* tooLarge);                              // device-dependent bitmap
QImage decodeWmfBitmap(const QByteArray& wmf, bool* tooLarge); // first bitmap in a metafile

} // namespace vorn
