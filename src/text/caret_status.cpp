/*
 * Computes the caret line, column and text length of a box and writes them to status-bar panels 2
 * and 3.
 */
#include "text/caret_status.h"

#include "platform/status_bar.h"
#include "platform/text_box.h"

namespace vorn {

CaretStatus caretStatus(const platform::TextBox& box) {
    CaretStatus s;
    const int32_t end = box.SelStart() + box.SelLength();
    const int32_t line = box.lineFromChar(end);
    const int32_t lineStart = box.lineIndex(line);
    s.line = line + 1;
    s.column = lineStart < 0 ? 0 : end - lineStart;
    s.length = box.textLength();
    return s;
}

QString caretPanelText(const CaretStatus& status) {
    return QStringLiteral("(%1, %2)").arg(status.line).arg(status.column);
}

void showCaretStatus(platform::StatusBar& bar, const CaretStatus& status) {
    using Bevel = platform::StatusBar::Bevel;
    bar.setPanelText(2, caretPanelText(status));
    bar.setPanelText(3, QString::number(status.length));
    // Column 33 still shows inset; column 34 or more raises the panel.
    bar.setPanelBevel(2, status.column > kHp48LineColumns ? Bevel::Raised : Bevel::Inset);
}

} // namespace vorn
