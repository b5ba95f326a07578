#pragma once
// A pop-up menu that an accessibility client can reach. A client finds a
// shown menu only below the item of a menu bar or of another menu, and reads
// nothing below an item that is not showing. So the menu gets an item that
// the window never shows and that reports itself showing while its menu is
// open: the last item of the window's menu bar, or, for a window without
// one, the last child of the window's own accessible node.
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
class QWidget;

namespace vorn::platform {

// Adds `menu` to the end of `bar`, its item hidden there.
void addHiddenMenu(QMenuBar& bar, QMenu& menu);

// For a window without a menu bar: `menu`, a child of `window`, gets its
// hidden item after the window's controls.
void addHiddenMenu(QWidget& window, QMenu& menu);

} // namespace vorn::platform
