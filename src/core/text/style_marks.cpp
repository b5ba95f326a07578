/*
 * Edits the style marks of an edit box's text and selection and returns the whole new state
 * without touching the box. Each command first clamps the selection into the text and returns it
 * unchanged when empty. It then either refuses with a message, keeping text and selection, or
 * splices a replacement over the selection and puts the caret after it. applyStyleRun measures the
 * end column from the start of the selection's line before wrapping, while clearStyleMarks drops
 * marks by position.
 */
#include "core/text/style_marks.h"

#include <algorithm>

namespace vorn {

namespace {

// Keeps a selection inside the text whatever a caller passes.
void clampSelection(const QByteArray& text, int32_t& start, int32_t& length) {
    const qsizetype n = text.size();
    // Start is clamped first, so that length can be bounded by what remains after it.
    start = int32_t(std::clamp<qsizetype>(start, 0, n));
    length = int32_t(std::clamp<qsizetype>(length, 0, n - start));
}

// Outcome stays Nothing by default, so an empty selection reports no change and no message.
StyleEdit unchanged(const QByteArray& text, int32_t start, int32_t length) {
    StyleEdit e;
    e.text = text;
    e.selStart = start;
    e.selLength = length;
    return e;
}

StyleEdit refused(const QByteArray& text, int32_t start, int32_t length, const QString& message) {
    StyleEdit e = unchanged(text, start, length);
    e.outcome = StyleEdit::Outcome::Refused;
    e.message = message;
    return e;
}

StyleEdit replaced(const QByteArray& text, int32_t start, int32_t length, QByteArray replacement) {
    StyleEdit e;
    e.outcome = StyleEdit::Outcome::Replaced;
    // The clamping done earlier keeps start and start + length within the text for left and mid.
    e.text = text.left(start) + replacement + text.mid(start + length);
    // selLength keeps its default 0, which leaves a caret just after the inserted bytes.
    e.selStart = int32_t(start + replacement.size());
    e.replacement = std::move(replacement);
    return e;
}

// Offset just after the last CR LF whose CR stands before `start`, or 0.
int32_t lineStart(const QByteArray& text, int32_t start) {
    // A CR counts only when its LF follows. Example: in "ab\r\ncd" with start 5, the CR at 2 gives
    // line start 4.
    for (int32_t k = start - 1; k >= 0; --k)
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') return k + 2;
    return 0;
}

} // namespace

StyleEdit applyStyleRun(const QByteArray& text, int32_t selStart, int32_t selLength,
                        const QByteArray& letter) {
    clampSelection(text, selStart, selLength);
    if (selLength == 0) return unchanged(text, selStart, selLength);

    // Example: with the line starting at 4, selStart 10 and selLength 5, the end column is 11.
    // Marks and cells add to it as ordinary bytes.
    const int32_t endColumn = selStart + selLength - lineStart(text, selStart);
    const bool doubleWidth = letter == "D";
    if (doubleWidth && endColumn > 16) return refused(text, selStart, selLength, kMsgStyleColumn16);
    if (!doubleWidth && endColumn > 33)
        return refused(text, selStart, selLength, kMsgStyleColumn33);

    const QByteArray selected = text.mid(selStart, selLength);
    // Whichever comes first in the selection, Chr(11) or CR LF, decides the message. A CR that is
    // the selection's last byte is not a break, because its LF lies outside.
    for (qsizetype i = 0; i < selected.size(); ++i) {
        if (selected[i] == kStyleMark)
            return refused(text, selStart, selLength, kMsgStyleAlreadyFormatted);
        if (selected[i] == '\r' && i + 1 < selected.size() && selected[i + 1] == '\n')
            return refused(text, selStart, selLength, kMsgStyleOneLine);
    }
    // The run grows the text by twice (1 + letter size) bytes, one mark before the selection and
    // one after it.
    const QByteArray mark = QByteArray(1, kStyleMark) + letter;
    return replaced(text, selStart, selLength, mark + selected + mark);
}

StyleEdit clearStyleMarks(const QByteArray& text, int32_t selStart, int32_t selLength) {
    clampSelection(text, selStart, selLength);
    if (selLength == 0) return unchanged(text, selStart, selLength);

    const QByteArray selected = text.mid(selStart, selLength);
    QByteArray out;
    out.reserve(selected.size());
    for (qsizetype i = 0; i < selected.size(); ++i) {
        if (selected[i] == kStyleMark) {
            // A mark that is the selection's last byte skips past the end, so the byte after it,
            // outside the selection, is kept.
            ++i; // the mark's letter goes with it
            continue;
        }
        out.append(selected[i]);
    }
    // The selection is spliced even when nothing was removed, so the caret still moves to its end.
    return replaced(text, selStart, selLength, out);
}

} // namespace vorn
