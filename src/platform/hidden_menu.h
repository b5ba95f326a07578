#pragma once
// A menu of a window's menu bar that the bar never shows: it opens only as a
// pop-up menu. Being in the bar is what lets an accessibility client reach
// it: a client finds a shown menu only below the item of a bar or of another
// menu, and reads nothing below an item that is not showing, so the bar's
// hidden item reports itself showing while its menu is open.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check:
// - a menu bar's accessible child for an action coming from
//   QAccessible::queryAccessibleInterface(action) before Qt makes a menu
//   item of its own, so an installed factory can answer for the hidden items;
// - the order in which Qt asks the accessibility factories: the last
//   installed first, so ours, installed with the first hidden menu, comes
//   before QApplication's own widget factory (which makes nothing for an
//   action today);
// - Qt keeping the first interface made for an object for the object's life,
//   so the factory is installed before any client can ask about the item.

class QMenu;
class QMenuBar;

namespace vorn::platform {

// Adds `menu` to the end of `bar`, its item hidden there.
void addHiddenMenu(QMenuBar& bar, QMenu& menu);

} // namespace vorn::platform
