#pragma once
// Full screen of the graphical edition: a borderless window over the whole
// screen with one rich-text box of the same wrap mode as the document's box
// in use, filled with its rich text and caret, and a small window whose one
// button copies rich text and caret back and closes both. The main window is
// disabled meanwhile. A timer closes both, copying nothing, once the document
// window is no longer visible. Closing either window any other way (the
// window manager's close) leaves the way the button does, so no edit is lost
// and the main window never stays disabled.

#include "platform/form.h"

class QPushButton;
class QTimer;
namespace vorn::platform {
class RichTextBox;
}

class EditGraphFullscreenFrm : public vorn::platform::SingleForm<EditGraphFullscreenFrm> {
    Q_OBJECT
public:
    EditGraphFullscreenFrm();

    vorn::platform::RichTextBox* Text1 = nullptr; // word wrap
    vorn::platform::RichTextBox* Text2 = nullptr; // no wrap
    QTimer* Timer1 = nullptr;

    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();

    // The box named by gTxtWWrap, or nullptr.
    vorn::platform::RichTextBox* boxInUse() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class EditGraphFullscreenLeaveFrm : public vorn::platform::SingleForm<EditGraphFullscreenLeaveFrm> {
    Q_OBJECT
public:
    EditGraphFullscreenLeaveFrm();

    QPushButton* Command1 = nullptr;

    void Command1_Click();
    void Form_Unload(int& cancel) override;
};

namespace vorn {
// View > Full Screen and the toolbar key: loads the full-screen window and
// shows it, modeless and without owner.
void showGraphicFullScreen();
} // namespace vorn
