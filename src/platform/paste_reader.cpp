/*
 * Tries the clipboard data in a fixed order: each RTF MIME type in turn, read into a scratch
 * document and inserted as a fragment; then an image within the picture limits; then the raw
 * document bytes, or else Unicode text. Only RTF that is too tall stops the search early. Any
 * other RTF failure moves on to the next type, and then to image and text.
 */
#include "platform/paste_reader.h"

#include "core/base/byte_text.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "platform/clipboard.h"

#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vorn::platform {

const QStringList& pastedRtfMimeTypes() {
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

bool insertPastedData(QTextCursor& cursor, const QMimeData& source,
                      const QTextCharFormat& textFormat, QString* refusal) {
    QTextDocument& doc = *cursor.document();
    for (const QString& mime : pastedRtfMimeTypes()) {
        if (!source.hasFormat(mime)) continue;
        // The scratch document shares the target's default font, so RTF text without its own font
        // matches the box.
        QTextDocument scratch;
        scratch.setDefaultFont(doc.defaultFont());
        QString why;
        if (readRtf(source.data(mime), scratch, &why)) {
            // Done before the fragment is inserted, so the target already holds the scratch
            // document's pictures when the fragment arrives.
            copyPictures(scratch, doc);
            cursor.insertFragment(QTextDocumentFragment(&scratch));
            return true;
        }
        // Its plain text would stand as tall again.
        if (why == kDocumentTooTallMessage) {
            if (refusal) *refusal = why;
            return false;
        }
    }
    if (source.hasImage()) {
        const QImage image = qvariant_cast<QImage>(source.imageData());
        // A null image, or one beyond the size limits, falls through to text.
        if (!image.isNull() && pictureSizeAllowed(image.width(), image.height())) {
            cursor.insertImage(addPicture(doc, image));
            return true;
        }
    }
    QString text;
    // When both are present, the raw bytes win over the Unicode text.
    if (source.hasFormat(kRawBytesMimeType))
        text = bytesToDisplay(source.data(kRawBytesMimeType));
    else if (source.hasText())
        text = unicodeToDisplay(source.text());
    else
        return false;
    cursor.insertText(text, textFormat);
    return true;
}

} // namespace vorn::platform
