#pragma once
// Which window has the keyboard. The window system decides, and Qt's active
// window follows it, except while a menu is open: Qt then keeps the window
// that was active before. A screen reader runs a menu row through the
// accessibility interface while the menu stays open, so a window the command
// opens gets the keyboard from the window system while Qt's active window
// stays where it was, and keys and focus requests go astray.

class QWidget;

namespace vorn::platform {

// The top-level window that has the keyboard as the window system last said,
// whatever Qt's active window is; nullptr when none of this program's has.
QWidget* windowWithKeyboard();

// From now on, once the last open menu closes, Qt's active window is the one
// that has the keyboard; and a menu that is disabled while open (its window
// held by a dialog, its menus locked) closes, as a modal window closes menus,
// since nothing can run or close it any more. Installed once at start-up.
void keepActiveWindowWithKeyboard();

} // namespace vorn::platform
