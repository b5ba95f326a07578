#pragma once
// Full screen of the textual edition: a borderless window over the whole
// screen with one edit box of the same wrap mode as the document's box in
// use, filled with its text and caret, and a small window whose one button
// copies text and caret back and closes both. The main window is disabled
// meanwhile. A timer closes both, copying nothing, once the document window
// is no longer visible. Closing either window any other way (the window
// manager's close) leaves the way the button does, so no edit is lost and
// the main window never stays disabled.

#include "platform/form.h"

class QPushButton;
class QTimer;
namespace vorn::platform {
class TextBox;
}

class EditTextFullscreenFrm : public vorn::platform::SingleForm<EditTextFullscreenFrm> {
    Q_OBJECT
public:
    EditTextFullscreenFrm();

    vorn::platform::TextBox* Text1 = nullptr; // word wrap
    vorn::platform::TextBox* Text2 = nullptr; // no wrap
    QTimer* Timer1 = nullptr;

    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();

    // The box named by gTxtWWrap, or nullptr.
    vorn::platform::TextBox* boxInUse() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class EditTextFullscreenLeaveFrm : public vorn::platform::SingleForm<EditTextFullscreenLeaveFrm> {
    Q_OBJECT
public:
    EditTextFullscreenLeaveFrm();

    QPushButton* Command1 = nullptr;

    void Command1_Click();
    void Form_Unload(int& cancel) override;
};

namespace vorn {
// View > Full screen and the toolbar key: loads the full-screen window and
// shows it, modeless and without owner.
void showTextFullScreen();
} // namespace vorn
