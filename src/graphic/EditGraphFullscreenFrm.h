#pragma once
// Full screen of the graphical edition (edition/full_screen_window.h): the
// rich text and caret of the document's box in use.

#include "edition/full_screen_window.h"

namespace vorn::platform {
class RichTextBox;
}

class EditGraphFrm;
class EditGraphFullscreenLeaveFrm;

class EditGraphFullscreenFrm
    : public vorn::edition::FullScreenWindow<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm,
                                             vorn::platform::RichTextBox> {
    Q_OBJECT
public:
    using Document = EditGraphFrm;
    static vorn::platform::RichTextBox* makeBox(QWidget* parent, bool wrap);
    static void copy(vorn::platform::RichTextBox& from, vorn::platform::RichTextBox& to);
    // The box without wrap gets a right margin far past its width.
    void boxShown(vorn::platform::RichTextBox& box);
};

// The leave window has no close button and is a little taller.
class EditGraphFullscreenLeaveFrm
    : public vorn::edition::FullScreenLeave<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm> {
    Q_OBJECT
public:
    EditGraphFullscreenLeaveFrm();
};

namespace vorn {
// View > Full Screen and the toolbar key.
inline void showGraphicFullScreen() {
    EditGraphFullscreenFrm::showPair();
}
} // namespace vorn
