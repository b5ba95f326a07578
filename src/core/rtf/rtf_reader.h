#pragma once
// RTF reader of the rich-text box: reads what the writer writes and the RTF
// of other word processors (Unicode escapes, ignorable destinations, binary
// picture data, shape pictures, objects through their results, pictures in
// png, jpeg, dib, wbitmap and bitmap-holding wmetafile form; any other
// picture shows as a blank of its size and keeps its data for the writer).
// Malformed or oversized input is refused with a message, never half-trusted.

#include "core/base/limits.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QTextDocument;

namespace vorn {

// Limits past which input is refused rather than read (core/base/limits.h).

// Reads RTF into doc, which is cleared first. Returns false with a reason in
// *error when the input is not readable RTF; doc then holds an unspecified
// part of it, so callers read into a scratch document and keep their own.
// A final \par (the closing paragraph mark) adds no empty paragraph.
// The decoded pictures of one read share kMaxDocumentPictureBytes and
// kMaxDocumentPictures; those past either become small placeholders of their
// display size, and blank pictures past the count are left out. Every
// picture is shown within kMaxShownPictureSide and kMaxShownDocumentHeight,
// smaller where it would pass them; a document whose text takes it past the
// height is refused (kDocumentTooTallMessage). *picturesReplaced (when given) says that
// some pictures were replaced, left out or shrunk. progress (when given)
// is called with the percentage of the input read, each time it grows.
bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error = nullptr,
             bool* picturesReplaced = nullptr,
             const std::function<void(int percent)>& progress = {});

// What the user is told once when a document's pictures passed a limit.
inline const QString kPicturesReplacedMessage =
    QStringLiteral("Some pictures of this document are too large or too many to show as they "
                   "are; they are shown smaller or as empty frames, and some blank ones are "
                   "left out.");

// Why a document whose text takes it past kMaxShownDocumentHeight is not read:
// the box's layout stops advancing once a document passes some eight million
// pixels, and the program would never answer again.
static_assert(kMaxShownDocumentHeight == 6000000, "the message below says the height");
inline const QString kDocumentTooTallMessage = QStringLiteral(
    "The document is too tall to show: wrapped in a narrow window, its lines "
    "and pictures would stand more than 6,000,000 pixels high, past what the edit box can "
    "lay out.");

// Said when a size chosen for the whole text makes it too tall to open again.
inline const QString kTooTallAtThisSizeMessage = QStringLiteral(
    "At this size the document is too tall: wrapped in a narrow window, its lines and pictures "
    "would stand more than 6,000,000 pixels high, so this program will not open it again once "
    "it is saved.");

// Why readRtf would refuse rich text, found without building a document:
// the same parse and height count, with no picture decoded whose shown size
// the file gives (so a picture that would not decode is not found here).
// An empty string when it reads.
QString rtfOpenRefusal(const QByteArray& rtf);
// Whether the RTF of doc would be refused as too tall to show
// (kDocumentTooTallMessage), found from the document itself without
// writing it: the same count a read of that RTF makes.
bool richTextTooTall(const QTextDocument& doc);
// The question asked before rich text is written that rtfOpenRefusal
// refuses (Yes writes it all the same); an empty string when it would open.
QString rtfSaveQuestion(const QByteArray& rtf);

// True when bytes begin (after blanks) with the RTF header "{\rtf".
bool looksLikeRtf(const QByteArray& bytes);

} // namespace vorn
