/*
 * Edit-box commands built from several calls on a TextBox.
 */
#include "text/edit_commands.h"

#include "platform/text_box.h"

namespace vorn {

void selectAllText(platform::TextBox& box) {
    box.setFocus();
    box.setSelStart(0);
    box.setSelLength(box.textLength());
}

// The start is set before the length because the length counts from it.
void carryTextAndSelection(const platform::TextBox& from, platform::TextBox& to) {
    const int start = from.SelStart();
    const int length = from.SelLength();
    to.setText(from.Text());
    to.setSelStart(start);
    to.setSelLength(length);
}

void insertHorizontalLine(platform::TextBox& box) {
    box.setSelText(kHorizontalLine);
}

} // namespace vorn
