#pragma once
// An edition's full screen: a borderless window over the whole screen with
// one edit box of the same wrap mode as the document's box in use, filled
// with its contents and caret, and a small window whose one button copies
// them back and closes both. The main window is disabled meanwhile. A timer
// closes both, copying nothing, once the document window is no longer
// visible. Closing either window any other way (the window manager's close)
// leaves the way the button does, so no edit is lost and the main window
// never stays disabled.
//
// Full derives from FullScreenWindow<Full, Leave, Box> and gives what differs
// between the editions:
//   using Document = ...;                the document window's class
//   static Box* makeBox(QWidget* parent, bool wrap);
//   static void copy(Box& from, Box& to); contents and caret
//   void boxShown(Box& box);             after the load (may do nothing)
// Leave derives from FullScreenLeave<Full, Leave> and gives its window flags
// and client height. The members that need the box type complete are built
// in each edition's .cpp from full_screen_window_impl.h.

#include "edition/full_screen_pair.h"
#include "platform/form.h"

class QPushButton;
class QTimer;

namespace vorn::edition {

template <class Full, class Leave> using Pair = FullScreenPair<Full, Leave>;

template <class Full, class Leave, class Box>
class FullScreenWindow : public platform::SingleForm<Full> {
public:
    Box* Text1 = nullptr; // word wrap
    Box* Text2 = nullptr; // no wrap
    QTimer* Timer1 = nullptr;

    // The box named by gTxtWWrap, or nullptr.
    Box* boxInUse() const;
    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;
    void Timer1_Timer() {
        if (!Full::documentShown()) Pair<Full, Leave>::close();
    }
    // Contents and caret back into the document window.
    static void copyBack();
    // The document window's box in use; whether that window is loaded and visible.
    static Box* documentBox();
    static bool documentShown();
    // View > Full screen and the toolbar key: loads the full-screen window
    // and shows it, modeless and without owner.
    static void showPair() { Pair<Full, Leave>::show(); }

protected:
    FullScreenWindow();
    void resizeEvent(QResizeEvent* event) override {
        platform::SingleForm<Full>::resizeEvent(event);
        Form_Resize();
    }
    // Each box starts in the face and scroll bars of the full-screen design.
    static void designLook(Box& box, bool wrap);
};

template <class Full, class Leave> class FullScreenLeave : public platform::SingleForm<Leave> {
public:
    QPushButton* Command1 = nullptr;

    void Command1_Click() {
        Full::copyBack();
        Pair<Full, Leave>::close();
    }
    void Form_Unload(int&) override { Pair<Full, Leave>::windowUnloading(Full::copyBack); }

protected:
    FullScreenLeave(Qt::WindowFlags flags, int heightTwips);
};

} // namespace vorn::edition
