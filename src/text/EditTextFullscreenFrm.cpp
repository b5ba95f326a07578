/*
 * Supplies the text edition's parts to the shared FullScreenWindow and FullScreenLeave templates,
 * which are instantiated here. makeBox creates each box on white paper with a readable text
 * colour, and copy carries the text and caret between a document box and a full-screen box.
 */
#include "text/EditTextFullscreenFrm.h"

#include "edition/full_screen_window_impl.h"
#include "platform/readable_colour.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

using vorn::platform::TextBox;

// The template definitions come from the included implementation header, so both classes are
// instantiated in this file for the others that use them.
template class vorn::edition::FullScreenWindow<EditTextFullscreenFrm, EditTextFullscreenLeaveFrm,
                                               vorn::platform::TextBox>;
template class vorn::edition::FullScreenLeave<EditTextFullscreenFrm, EditTextFullscreenLeaveFrm>;

EditTextFullscreenFrm::EditTextFullscreenFrm() {
    setTabOrder(Text2, Text1);
}

// Text that is already readable on white keeps its colour; otherwise readableOn picks a colour
// that meets kTextContrast on white.
TextBox* EditTextFullscreenFrm::makeBox(QWidget* parent, bool wrap) {
    auto* box = new TextBox(parent, wrap);
    designLook(*box, wrap);
    // White paper: the desktop's text colour gives way to black where it
    // would not read on it.
    box->setBackColor(Qt::white);
    box->setForeColor(
        vorn::platform::readableOn(box->foreColor(), Qt::white, vorn::platform::kTextContrast));
    return box;
}

// Only the text and the caret's start are carried. Any selection length is lost, unlike in
// carryTextAndSelection.
void EditTextFullscreenFrm::copy(TextBox& from, TextBox& to) {
    const int caret = from.SelStart();
    to.setText(from.Text());
    to.setSelStart(caret);
}

EditTextFullscreenLeaveFrm::EditTextFullscreenLeaveFrm()
    : FullScreenLeave(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint,
                      240) {}
