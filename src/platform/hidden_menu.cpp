#include "platform/hidden_menu.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace vorn::platform {

namespace {

// Marks the bar items this file stands for.
constexpr char kHiddenItem[] = "vornHiddenMenuItem";

// The accessible bar item of a hidden menu: a menu item with the menu as its
// one child, showing while the menu is.
class HiddenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HiddenMenuItem(QAction* action, QMenuBar* bar) : action_(action), bar_(bar) {}

    bool isValid() const override { return action_ && bar_ && action_->menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && isValid() ? QAccessible::queryAccessibleInterface(action_->menu())
                                       : nullptr;
    }
    int childCount() const override { return isValid() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return isValid() && child && child->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !action_) return QString();
        return QString(action_->text()).remove(QLatin1Char('&'));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return open() ? action_->menu()->geometry() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !open();
        // Its hidden item is never enabled; the menu's own state counts.
        s.disabled = !isValid() || !action_->menu()->isEnabled();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    // As on a bar's shown item, ShowMenu closes the open menu; the menu
    // opens only where the user asks for it.
    void doAction(const QString& name) override {
        if (name == showMenuAction() && open()) action_->menu()->hide();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool open() const { return isValid() && action_->menu()->isVisible(); }

    QPointer<QAction> action_;
    QPointer<QMenuBar> bar_;
};

QAccessibleInterface* hiddenItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action || !action->property(kHiddenItem).toBool()) return nullptr;
    for (QObject* owner : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) return new HiddenMenuItem(action, bar);
    return nullptr;
}

// Tells the accessibility clients that the hidden item shows or hides with
// its menu.
void announceShowing(QAction* item) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void addHiddenMenu(QMenuBar& bar, QMenu& menu) {
    static const bool factoryInstalled = (QAccessible::installFactory(&hiddenItemFactory), true);
    (void)factoryInstalled;
    QAction* item = menu.menuAction();
    item->setProperty(kHiddenItem, true);
    bar.addMenu(&menu);
    item->setVisible(false);
    QObject::connect(&menu, &QMenu::aboutToShow, item, [item] { announceShowing(item); });
    QObject::connect(&menu, &QMenu::aboutToHide, item, [item] { announceShowing(item); });
}

} // namespace vorn::platform
