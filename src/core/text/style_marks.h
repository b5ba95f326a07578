#pragma once
// Style runs of a textual document: Chr(11) + letter, the text, Chr(11) + the
// same letter, inside one line, ending by column 33 (16 for double width).
// These work on the text of an edit box and its selection and return what the
// box should become; the text window shows the message, if any.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vorn {

inline constexpr char kStyleMark = '\x0B';

inline const QString kMsgStyleColumn16 = QStringLiteral(
    "This formatting can only be aplied as far as the 16\u00BACharacter in each line.");
inline const QString kMsgStyleColumn33 = QStringLiteral(
    "This formatting can only be aplied as far as the 33\u00BACharacter in each line.");
inline const QString kMsgStyleAlreadyFormatted =
    QStringLiteral("The selection is already formatted.\r\nBefore using the desired style, "
                   "\r\nremove the one already applied.");
inline const QString kMsgStyleOneLine = QStringLiteral("Select one line at a time");

// What a style command does to the box.
struct StyleEdit {
    enum class Outcome {
        Nothing,  // empty selection: no change, no message
        Replaced, // replace the selection with `replacement`; caret after it
        Refused,  // show `message` (OK only, no icon, title "VORN"); no change
    };
    Outcome outcome = Outcome::Nothing;
    QByteArray replacement;
    QByteArray text;       // the whole text afterwards
    int32_t selStart = 0;  // the caret afterwards
    int32_t selLength = 0; // 0 after a replacement, as before otherwise
    QString message;
};

// Wraps the selection in a run of `letter` ("D" allows 16 columns, anything
// else 33). The end column counts stored bytes from the start of the line
// that holds the selection's first byte: marks and cells count too. Refusals
// in this order: the column limit, then a Chr(11) or a CR LF, whichever comes
// first in the selection.
StyleEdit applyStyleRun(const QByteArray& text, int32_t selStart, int32_t selLength,
                        const QByteArray& letter);

// Removes every Chr(11) in the selection with the byte after it (when that is
// in the selection too), by position, not by pairs. An unchanged selection is
// still replaced.
StyleEdit clearStyleMarks(const QByteArray& text, int32_t selStart, int32_t selLength);

} // namespace vorn
