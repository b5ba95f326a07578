#include "graphic/EditGraphFullscreenFrm.h"

#include "edition/full_screen_window_impl.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"

using vorn::platform::RichTextBox;

template class vorn::edition::FullScreenWindow<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm,
                                               vorn::platform::RichTextBox>;
template class vorn::edition::FullScreenLeave<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm>;

RichTextBox* EditGraphFullscreenFrm::makeBox(QWidget* parent, bool wrap) {
    auto* box = new RichTextBox(parent);
    designLook(*box, wrap);
    box->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    return box;
}

void EditGraphFullscreenFrm::copy(RichTextBox& from, RichTextBox& to) {
    const int caret = from.SelStart();
    to.setTextRTF(from.TextRTF());
    to.setSelStart(caret);
}

void EditGraphFullscreenFrm::boxShown(RichTextBox& box) {
    if (&box == Text2) box.setRightMargin(vorn::platform::pixelsToTwips(box.width()) + 100000);
}

EditGraphFullscreenLeaveFrm::EditGraphFullscreenLeaveFrm()
    : FullScreenLeave(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, 255) {}
