#pragma once
// The caret status of a document window: the line and column of the end of
// the selection (the caret when nothing is selected) in the box's own lines,
// and the length of the text. The column counts from 0 at the start of the
// line; past column 33 the caret is beyond an HP48 line and the panel stands
// out. Offsets are 32-bit: positions past 32,767 read right.
//
// Each query is O(log n) in the text, so a key press costs the same in a
// 1 MB document as in a short one.

#include <QString>
#include <cstdint>

namespace vorn::platform {
class StatusBar;
class TextBox;
} // namespace vorn::platform

namespace vorn {

// Columns of an HP48 line; beyond it the caret panel is raised.
inline constexpr int32_t kHp48LineColumns = 33;

struct CaretStatus {
    int32_t line = 1;   // 1-based
    int32_t column = 0; // 0-based
    int32_t length = 0; // bytes, CR LF counts two
};

// Line and column are both measured at the selection's end, so a selection
// made from right to left over several lines still gives a column of the
// line it names.
CaretStatus caretStatus(const platform::TextBox& box);

// "(L, C)".
QString caretPanelText(const CaretStatus& status);

// Panel 2: "(L, C)", raised past column 33, inset otherwise. Panel 3: length.
void showCaretStatus(platform::StatusBar& bar, const CaretStatus& status);

} // namespace vorn
