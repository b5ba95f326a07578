#pragma once
// The open limits of limits.h seen from the other side: what the program may
// write or make and still open again. Saving and Replace all ask here, so one
// limit holds both ways. Tests lower the limits through the seam instead of
// building documents of tens of megabytes.

#include <QString>
#include <QtGlobal>

namespace vorn {

enum class DocumentKind { Text, RichText };

// The largest file of the kind that opens (kMaxTextDocumentBytes,
// kMaxRichTextDocumentBytes), or what a test set.
qint64 documentOpenLimit(DocumentKind kind);
// Test seam: 0 puts the real limit back.
void setDocumentOpenLimitForTest(DocumentKind kind, qint64 bytes);

// The most lines a textual document file that opens has
// (kMaxTextDocumentLines), or what a test set: the edit box spends
// microseconds on each line, seconds on two million.
qint64 textDocumentLineLimit();
// Test seam: 0 puts the real limit back.
void setTextDocumentLineLimitForTest(qint64 lines);

// The longest text a textual document file that opens can hold (its file
// adds a final CR LF).
qint64 maxTextDocumentTextBytes();

// Asked before a file past the limit is written: Yes saves all the same.
QString saveTooLargeQuestion(qint64 fileBytes, DocumentKind kind);
// Said when Replace all would take the text past the limit.
QString replaceTooLargeMessage(DocumentKind kind);

} // namespace vorn
