#pragma once
// A menu of a window's menu bar that the bar never shows: it opens only as a
// pop-up menu. Being in the bar is what lets an accessibility client reach
// it: a client finds a shown menu only below the item of a bar or of another
// menu, and reads nothing below an item that is not showing, so the bar's
// hidden item reports itself showing while its menu is open.

class QMenu;
class QMenuBar;

namespace vorn::platform {

// Adds `menu` to the end of `bar`, its item hidden there.
void addHiddenMenu(QMenuBar& bar, QMenu& menu);

} // namespace vorn::platform
