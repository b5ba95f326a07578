/*
 * Puts document bytes on the clipboard twice, as Unicode text and as the raw bytes. Reading
 * prefers the raw bytes and falls back to converting the text back, so a copy within the program
 * round-trips exactly.
 */
#include "platform/clipboard.h"

#include "core/base/byte_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vorn::platform {

QMimeData* bytesMimeData(const QByteArray& bytes) {
    auto* data = new QMimeData;
    data->setText(bytesToUnicode(bytes));
    // The raw copy keeps bytes that the Unicode round trip could change.
    data->setData(kRawBytesMimeType, bytes);
    return data;
}

bool hasBytes(const QMimeData* data) {
    // Null mime data counts as holding no bytes.
    return data && (data->hasFormat(kRawBytesMimeType) || data->hasText());
}

QByteArray bytesFromMimeData(const QMimeData* data) {
    if (!data) return {};
    if (data->hasFormat(kRawBytesMimeType)) return data->data(kRawBytesMimeType);
    // Text from another program has no raw copy, so it is converted back to bytes.
    if (data->hasText()) return unicodeToBytes(data->text());
    return {};
}

void clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void setClipboardBytes(const QByteArray& bytes) {
    // The clipboard takes ownership of the mime data made here.
    QGuiApplication::clipboard()->setMimeData(bytesMimeData(bytes));
}

QByteArray clipboardBytes() {
    return bytesFromMimeData(QGuiApplication::clipboard()->mimeData());
}

bool clipboardHasBytes() {
    return hasBytes(QGuiApplication::clipboard()->mimeData());
}

void setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

QImage clipboardImage() {
    return QGuiApplication::clipboard()->image();
}

} // namespace vorn::platform
