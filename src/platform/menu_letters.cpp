#include "platform/menu_letters.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace vorn::platform {

namespace {

// Marks a menu that takes its letters here.
constexpr char kTakesLetters[] = "vornTakesMenuLetters";

// The item's letter as QMenu reads it, upper case; 0 for none.
int letterOf(const QAction& item) {
    const QKeySequence letter = QKeySequence::mnemonic(item.text());
    return letter.isEmpty() ? 0 : letter[0].key();
}

// An item the keyboard can highlight.
bool reachable(const QAction& item) {
    return !item.isSeparator() && item.isVisible() && item.isEnabled() &&
           (!item.menu() || item.menu()->isEnabled());
}

void dropEvent(QAccessibleEvent*) {}

void sendKey(QMenu& menu, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &press);
}

// Moves the highlight to `item` as the arrows do, which never open a
// submenu; a screen reader hears of `item` alone. False when the arrows did
// not get there.
bool highlight(QMenu& menu, QAction* item) {
    if (menu.activeAction() == item) return true;
    const QList<QAction*> items = menu.actions();
    const Qt::Key toward =
        menu.activeAction() && items.indexOf(menu.activeAction()) > items.indexOf(item)
            ? Qt::Key_Up
            : Qt::Key_Down;
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&dropEvent);
    for (qsizetype step = 0; step <= items.size() && menu.activeAction() != item; ++step)
        sendKey(menu, toward);
    QAccessible::installUpdateHandler(before);
    if (menu.activeAction() != item) return false;
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(&menu, QAccessible::Focus);
        focus.setChild(int(items.indexOf(item)));
        QAccessible::updateAccessibility(&focus);
    }
    return true;
}

class LetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu) return false;
        if (event->type() == QEvent::ActionAdded) {
            if (QMenu* sub = static_cast<QActionEvent*>(event)->action()->menu())
                takeLettersAsDesktopMenus(*sub);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        return takeLetter(*menu, *static_cast<QKeyEvent*>(event));
    }

private:
    static bool takeLetter(QMenu& menu, const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if ((modifiers != Qt::NoModifier && modifiers != Qt::AltModifier &&
             modifiers != Qt::ShiftModifier) ||
            key.text().size() != 1)
            return false;
        const int letter = key.text().at(0).toUpper().unicode();
        QList<QAction*> holders;
        bool heldOutOfReach = false;
        for (QAction* item : menu.actions()) {
            if (item->isSeparator() || letterOf(*item) != letter) continue;
            if (reachable(*item))
                holders << item;
            else
                heldOutOfReach = true;
        }
        // A letter that only disabled or hidden items hold does nothing:
        // QMenu would drop the highlight, and the arrows start from the top.
        if (holders.isEmpty()) return heldOutOfReach;
        // From one of them to the next; from elsewhere to the first.
        const qsizetype at = holders.indexOf(menu.activeAction());
        QAction* next = holders[at < 0 ? 0 : (at + 1) % holders.size()];
        if (!highlight(menu, next)) return false;
        if (holders.size() == 1) sendKey(menu, Qt::Key_Return);
        return true;
    }
};

} // namespace

void takeLettersAsDesktopMenus(QMenu& menu) {
    if (menu.property(kTakesLetters).toBool()) return;
    menu.setProperty(kTakesLetters, true);
    menu.installEventFilter(new LetterFilter(&menu));
    for (QAction* item : menu.actions())
        if (item->menu()) takeLettersAsDesktopMenus(*item->menu());
}

} // namespace vorn::platform
