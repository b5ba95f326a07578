#pragma once
// The keyboard back where it came from after a modal box or dialog. A box's
// parent is the main window or the holding dialog, and the window manager
// hands the keyboard to that parent as the box closes, away from the tool
// window or dialog whose message it was.

#include <QPointer>
#include <QWidget>

namespace vorn::platform {

// Made before a box or dialog shows, gives the keyboard back to the control
// that had it then, in its window, once the box has closed (at the latest
// when it goes). Made again before the event loop has run since the last
// one gave the keyboard back (a refusal right after a file dialog), it takes
// that control, which the window system has yet to hand the keyboard to.
class KeyboardBack {
public:
    KeyboardBack();
    ~KeyboardBack();
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

    // The window a box is best shown over: the one the keyboard came from,
    // where it is shown and enabled, which the window manager gives the
    // keyboard back to as the box closes; else dialogParent(). A box over it
    // must be made on the heap: that window may close and take it along.
    QWidget* boxParent() const;

    // Raises and activates the window and focuses the control, where they
    // are still shown and enabled; false when the window is not (or no
    // control had the keyboard).
    bool giveBack();

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
    bool given_ = false;
};

} // namespace vorn::platform
