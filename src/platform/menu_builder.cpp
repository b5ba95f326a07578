/*
 * Builds menus from a flat table of MenuRow, depth first. addRow turns a row into a submenu when
 * the next row is deeper, and then builds those deeper rows into it; any other row becomes an
 * action, a separator or a reused action. Each call returns the index just past the rows it used.
 * Handlers connect with `owner` as their context, so they stop when it is destroyed.
 * MenuKeysFilter, installed by leaveMenuShortcutsToMenus, lets menu shortcuts win over an edit
 * box's own key bindings.
 */
#include "platform/menu_builder.h"

#include "platform/menu_letters.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <vector>

namespace vorn::platform {

namespace {

// Adds rows[i], and the deeper rows after it, to `parent` (a bar or a menu);
// returns the index after them.
size_t addRow(QWidget* parent, std::span<const MenuRow> rows, size_t i, QWidget* owner,
              QWidget* shortcutHolder) {
    const MenuRow& row = rows[i];
    // With depths 0, 1, 1, 0, row 0 is a menu because row 1 is deeper. Rows 1 and 2 become its
    // items, and the loop stops at row 3 and returns 3.
    const bool isMenu = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
    auto* asBar = qobject_cast<QMenuBar*>(parent);
    auto* asMenu = qobject_cast<QMenu*>(parent);

    if (isMenu) {
        auto* menu = new QMenu(row.caption, parent);
        takeLettersAsDesktopMenus(*menu);
        if (asBar)
            asBar->addMenu(menu);
        else
            asMenu->addMenu(menu);
        menu->setEnabled(row.enabled);
        // Both the menu and its action in the parent are disabled, so the menu shows greyed and
        // cannot be opened.
        menu->menuAction()->setEnabled(row.enabled);
        if (row.slot.menu) *row.slot.menu = menu;
        if (row.slot.action) *row.slot.action = menu->menuAction();
        if (row.aboutToShow) {
            QObject::connect(menu, &QMenu::aboutToShow, owner,
                             [menu, hook = row.aboutToShow] { hook(menu); });
        }
        size_t next = i + 1;
        // Each recursive call returns the index after its own subtree, so this loop takes the
        // menu's direct children one after another.
        while (next < rows.size() && rows[next].depth > row.depth)
            next = addRow(menu, rows, next, owner, shortcutHolder);
        return next;
    }

    QAction* action = nullptr;
    // A reused action is added as it is: this row's enabled, shortcut and check settings are not
    // applied to it, but its slot is still filled below.
    if (row.reuse) {
        action = row.reuse;
        parent->addAction(action);
    } else if (row.caption == QLatin1String("-")) {
        action = new QAction(parent);
        action->setSeparator(true);
        parent->addAction(action);
    } else {
        action = new QAction(row.caption, parent);
        parent->addAction(action);
        // A row without a handler always starts disabled, whatever `enabled` says.
        action->setEnabled(row.enabled && row.handler);
        if (!row.shortcut.isEmpty()) {
            action->setShortcut(row.shortcut);
            // The shortcut works while the action's window is active, not only while the menu is
            // open.
            action->setShortcutContext(Qt::WindowShortcut);
            if (shortcutHolder) shortcutHolder->addAction(action);
        }
        if (row.check != Check::None) {
            action->setCheckable(true);
            action->setChecked(row.check == Check::On);
        }
        if (row.handler) {
            // Qt flips a check mark before the click arrives; the handler
            // sets the mark itself, so Qt's flip is undone first.
            const bool checkable = row.check != Check::None;
            QObject::connect(action, &QAction::triggered, owner,
                             [action, checkable, handler = row.handler] {
                                 // An unchecked item that is clicked: Qt checks it, this line
                                 // unchecks it again, and the handler then decides the mark.
                                 if (checkable) action->setChecked(!action->isChecked());
                                 handler();
                             });
        }
    }
    // Separators and reused actions are stored in the slot too.
    if (row.slot.action) *row.slot.action = action;
    return i + 1;
}

// Sits on an edit box and turns down its claim on the menus' keys.
class MenuKeysFilter : public QObject {
public:
    MenuKeysFilter(QWidget* box, const QWidget* menus) : QObject(box), menus_(menus) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only ShortcutOverride matters, since that is when a focused widget claims a key ahead of
        // the shortcut map. Once the menus widget is destroyed the QPointer is null and the filter
        // passes every event on.
        if (event->type() != QEvent::ShortcutOverride || !menus_) return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // findChildren searches recursively, so the actions of submenus count too, read fresh at
        // each key press.
        for (const QAction* item : menus_->findChildren<QAction*>())
            if (item->shortcuts().contains(pressed)) {
                // Not accepted: the shortcut map gives the key to the item.
                event->ignore();
                // Returning true keeps the box from seeing the override and claiming the key.
                return true;
            }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<const QWidget> menus_;
};

void addRows(QWidget* parent, std::span<const MenuRow> rows, QWidget* owner,
             QWidget* shortcutHolder) {
    size_t i = 0;
    while (i < rows.size())
        i = addRow(parent, rows, i, owner, shortcutHolder);
}

} // namespace

void buildMenuBar(QMenuBar* bar, std::span<const MenuRow> rows, QWidget* owner,
                  QWidget* shortcutHolder) {
    addRows(bar, rows, owner, shortcutHolder);
}

void buildPopupMenu(QMenu* popup, std::span<const MenuRow> rows, QWidget* owner) {
    takeLettersAsDesktopMenus(*popup);
    // A popup has no shortcut holder, so its shortcuts are only set on the actions themselves.
    addRows(popup, rows, owner, nullptr);
}

void leaveMenuShortcutsToMenus(QWidget* box, const QWidget* menus) {
    // The filter is parented to the box, so it is deleted with the box.
    box->installEventFilter(new MenuKeysFilter(box, menus));
}

} // namespace vorn::platform
