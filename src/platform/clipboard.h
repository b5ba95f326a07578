#pragma once
// The clipboard as the windows use it: document bytes go on it both as
// Unicode text (for other programs) and as the raw bytes (for this one, so
// that nothing is lost between two of its boxes); pictures go as images.

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

namespace vorn::platform {

// The MIME type of the raw document bytes.
inline const QString kRawBytesMimeType = QStringLiteral("application/x-vorn-bytes");

// Mime data holding bytes as Unicode text and as raw bytes.
QMimeData* bytesMimeData(const QByteArray& bytes);
// The bytes that mime data holds: the raw bytes when present, otherwise its
// Unicode text as Windows-1252 (byte_text.h, unicodeToBytes). hasBytes()
// tells whether there is either.
bool hasBytes(const QMimeData* data);
QByteArray bytesFromMimeData(const QMimeData* data);

// Clipboard access. clipboardBytes() is empty when the clipboard holds no
// text; clipboardImage() is null when it holds no picture.
void clearClipboard();
void setClipboardBytes(const QByteArray& bytes);
QByteArray clipboardBytes();
bool clipboardHasBytes();
void setClipboardImage(const QImage& image);
QImage clipboardImage();

} // namespace vorn::platform
