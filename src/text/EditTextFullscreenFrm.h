#pragma once
// Full screen of the textual edition (edition/full_screen_window.h): the
// plain text and caret of the document's box in use.

#include "edition/full_screen_window.h"

namespace vorn::platform {
class TextBox;
}

class EditTextFrm;
class EditTextFullscreenLeaveFrm;

class EditTextFullscreenFrm
    : public vorn::edition::FullScreenWindow<EditTextFullscreenFrm, EditTextFullscreenLeaveFrm,
                                             vorn::platform::TextBox> {
    Q_OBJECT
public:
    using Document = EditTextFrm;
    EditTextFullscreenFrm();

    static vorn::platform::TextBox* makeBox(QWidget* parent, bool wrap);
    static void copy(vorn::platform::TextBox& from, vorn::platform::TextBox& to);
    void boxShown(vorn::platform::TextBox&) {}
};

// The leave window has a close button.
class EditTextFullscreenLeaveFrm
    : public vorn::edition::FullScreenLeave<EditTextFullscreenFrm, EditTextFullscreenLeaveFrm> {
    Q_OBJECT
public:
    EditTextFullscreenLeaveFrm();
};

namespace vorn {
// View > Full screen and the toolbar key.
inline void showTextFullScreen() {
    EditTextFullscreenFrm::showPair();
}
} // namespace vorn
