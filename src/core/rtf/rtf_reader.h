#pragma once
// RTF reader of the rich-text box: reads what the writer writes and the RTF
// of other word processors (Unicode escapes, ignorable destinations, binary
// picture data, shape pictures, objects through their results, pictures in
// png, jpeg, dib, wbitmap and bitmap-holding wmetafile form). Malformed or
// oversized input is refused with a message, never half-trusted.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vorn::platform {

// Limits past which input is refused rather than read.
constexpr qsizetype kMaxRtfBytes = 256 * 1024 * 1024;
constexpr int kMaxRtfDepth = 1000;
constexpr int kMaxRtfFonts = 4096;
constexpr int kMaxRtfColors = 4096;

// Reads RTF into doc, which is cleared first. Returns false with a reason in
// *error when the input is not readable RTF; doc then holds an unspecified
// part of it, so callers read into a scratch document and keep their own.
// A final \par (the closing paragraph mark) adds no empty paragraph.
bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error = nullptr);

// True when bytes begin (after blanks) with the RTF header "{\rtf".
bool looksLikeRtf(const QByteArray& bytes);

} // namespace vorn::platform
