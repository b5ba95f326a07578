#pragma once
// Edit-box commands of the text window that are more than one call on the
// box: select all, carrying the document across the word-wrap switch, and
// the horizontal line.

#include <QByteArray>

namespace vorn::platform {
class TextBox;
}

namespace vorn {

// 33 hyphens, a full HP48 line, and a line break.
inline const QByteArray kHorizontalLine = QByteArray(33, '-') + "\r\n";

// Selects the whole text (CR LF counts two) and gives the box the focus.
void selectAllText(platform::TextBox& box);

// The other box takes the text, then the selection start, then its length.
void carryTextAndSelection(const platform::TextBox& from, platform::TextBox& to);

// Replaces the selection (or inserts at the caret) as typed text would; the
// caret ends after the line break.
void insertHorizontalLine(platform::TextBox& box);

} // namespace vorn
