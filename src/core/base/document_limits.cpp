/*
 * Gives the open limit of each document kind, which a test may override, and builds the messages
 * that quote that limit.
 */
#include "core/base/document_limits.h"

#include "core/base/limits.h"
#include "core/base/read_file.h"

namespace vorn {

namespace {
// Index 0 holds the text kind and index 1 the rich-text kind; 0 means no override.
qint64 gTestLimit[2] = {0, 0};
qint64 gTestLineLimit = 0;

QString limitText(DocumentKind kind) {
    // This uses whole megabytes with integer division, so 64 << 20 shows as "64 MB".
    return QStringLiteral("%1 MB").arg(documentOpenLimit(kind) / (1024 * 1024));
}
} // namespace

qint64 documentOpenLimit(DocumentKind kind) {
    const int k = kind == DocumentKind::Text ? 0 : 1;
    // Only a positive value overrides; 0 or a negative one falls back to the real limit.
    if (gTestLimit[k] > 0) return gTestLimit[k];
    return kind == DocumentKind::Text ? kMaxTextDocumentBytes : kMaxRichTextDocumentBytes;
}

void setDocumentOpenLimitForTest(DocumentKind kind, qint64 bytes) {
    gTestLimit[kind == DocumentKind::Text ? 0 : 1] = bytes;
}

qint64 textDocumentLineLimit() {
    return gTestLineLimit > 0 ? gTestLineLimit : kMaxTextDocumentLines;
}

void setTextDocumentLineLimitForTest(qint64 lines) {
    gTestLineLimit = lines;
}

qint64 maxTextDocumentTextBytes() {
    // Two bytes are kept for the CR LF that the file adds at the end; for example, a test limit of
    // 100 allows 98 bytes of text.
    return documentOpenLimit(DocumentKind::Text) - 2;
}

QString saveTooLargeQuestion(qint64 fileBytes, DocumentKind kind) {
    return QStringLiteral("The document takes %1 on disk; the largest this program opens is %2, "
                          "so it will not open this file again.\nSave it anyway?")
        .arg(sizeText(fileBytes), limitText(kind));
}

QString replaceTooLargeMessage(DocumentKind kind) {
    return QStringLiteral("Replacing every match would make the document larger than %1, the "
                          "largest this program opens. Nothing was replaced.")
        .arg(limitText(kind));
}

} // namespace vorn
