#pragma once
// Pop-up menus from the keyboard: the Menu key and Shift+F10 open a box's
// pop-up menu below its caret, as a right press opens it at the pointer, and
// with its first enabled item highlighted and told to a screen reader, as a
// menu bar opens a menu by its letter: Down, Up and Return then act in the
// menu at once.
//
// It relies on, and a Qt upgrade should check:
// - a QMenu shown as a pop-up (popup() or exec()) sending the widget that
//   had the keyboard a FocusOut event of Qt::PopupFocusReason once the menu
//   has handled its own Show event, before popup() or exec() returns or
//   waits;
// - Down in a QMenu with no item highlighted highlighting the first enabled
//   item without opening its submenu, and telling the accessibility clients
//   by a Focus event on the menu whose child is the item's index.

#include <functional>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

namespace vorn::platform {

// The Menu key alone, or Shift+F10.
bool isPopUpMenuKey(const QKeyEvent& event);

// Where a pop-up menu opened from the keyboard shows, on the screen: below
// the caret of an edit box, below the current item of a list, and inside
// the box whatever it scrolled to.
QPoint popUpPlace(const QWidget& box);

// Those keys in `box` call `open` with popUpPlace(box); `open` shows `menu`
// (or nothing), which opens with its first enabled item highlighted. The
// window system's own request for a keyboard pop-up (under X, sent with the
// Menu key, at the mouse pointer) is dropped: the key itself opens the
// menu, once.
void openPopUpOnKeys(QWidget& box, QMenu& menu, std::function<void(const QPoint& at)> open);

} // namespace vorn::platform
