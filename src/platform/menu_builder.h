#pragma once
// Menu bars and pop-up menus from tables. A window lists its menus as rows,
// in order; a row's depth gives its place: 0 a menu of the bar (or an item
// of a pop-up menu), 1 an item of that menu, 2 an item of a submenu, and so
// on. A row followed by deeper rows is a menu of its own. Adding an item is
// adding a row. Every menu built takes its items' letters as desktop menus
// do (platform/menu_letters.h): items may share a letter.
//
//   const MenuRow rows[] = {
//       {0, "&File", MnuFicheiro},
//       {1, "&Open...", MnuFicheiroAbrir, on(&F::MnuFicheiroAbrir_Click), Qt::CTRL | Qt::Key_A},
//       {1, "-"},
//       {1, "&Print..."}, // no handler: the command is not built, the item is disabled
//   };
//   buildMenuBar(bar, rows, this);

#include <QKeySequence>
#include <QString>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vorn::platform {

// Where a row's action, or its menu, is kept (a window's member), if anywhere.
struct MenuSlot {
    MenuSlot() = default;
    MenuSlot(QAction*& a) : action(&a) {}
    MenuSlot(QMenu*& m) : menu(&m) {}
    QAction** action = nullptr;
    QMenu** menu = nullptr;
};

enum class Check { None, On, Off };

struct MenuRow {
    int depth = 0;
    QString caption; // "-" is a separator
    MenuSlot slot = {};
    // What a click runs. None: the command is not built and the item is disabled.
    std::function<void()> handler = {};
    QKeySequence shortcut = {};
    // A check-mark item starts checked (On) or not (Off). Its handler sets
    // the mark: the click itself leaves it as it was.
    Check check = Check::None;
    // Off: disabled although its handler is there.
    bool enabled = true;
    // For a menu: runs as it opens, to bring marks or lists up to date.
    std::function<void(QMenu*)> aboutToShow = {};
    // An item of another menu shown here as well: the same action, so its
    // caption, handler, state and mark are that item's. Caption and handler
    // of this row are not used.
    QAction* reuse = nullptr;
};

// Builds the rows into the bar. `owner` receives the handlers' signals (they
// stop with it). With a `shortcutHolder`, actions that have a shortcut are
// added to it too (window-wide shortcuts), so that they work from any of its
// children.
void buildMenuBar(QMenuBar* bar, std::span<const MenuRow> rows, QWidget* owner,
                  QWidget* shortcutHolder = nullptr);

// Builds the rows into a pop-up menu: depth 0 rows are its items.
void buildPopupMenu(QMenu* popup, std::span<const MenuRow> rows, QWidget* owner);

// Leaves the keys that are shortcuts of `menus`' items (a menu bar) to those
// items while `box` has the focus: an edit box's own binding of such a key
// (Ctrl+A selects all) would take it first. The items are read as each key
// comes, so rows built later count too.
void leaveMenuShortcutsToMenus(QWidget* box, const QWidget* menus);

// A row that shows `item`, an item of another menu, here too; kept in `slot`.
inline MenuRow copyOf(int depth, QAction* item, MenuSlot slot = {}) {
    MenuRow row;
    row.depth = depth;
    row.slot = slot;
    row.reuse = item;
    return row;
}

// The handler of a window's method, for a row.
template <class W> std::function<void()> on(W* window, void (W::*method)()) {
    return [window, method] { (window->*method)(); };
}

} // namespace vorn::platform
