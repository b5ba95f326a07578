#pragma once
// Pop-up menus from the keyboard: the Menu key and Shift+F10 open a box's
// pop-up menu below its caret, as a right press opens it at the pointer.

#include <functional>

class QKeyEvent;
class QPoint;
class QWidget;

namespace vorn::platform {

// The Menu key alone, or Shift+F10.
bool isPopUpMenuKey(const QKeyEvent& event);

// Where a pop-up menu opened from the keyboard shows, on the screen: below
// the caret of an edit box, below the current item of a list, and inside
// the box whatever it scrolled to.
QPoint popUpPlace(const QWidget& box);

// Those keys in `box` call `open` with popUpPlace(box). The window system's
// own request for a keyboard pop-up (under X, sent with the Menu key, at the
// mouse pointer) is dropped: the key itself opens the menu, once.
void openPopUpOnKeys(QWidget& box, std::function<void(const QPoint& at)> open);

} // namespace vorn::platform
