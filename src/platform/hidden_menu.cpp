#include "platform/hidden_menu.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace vorn::platform {

namespace {

// Marks the menu items this file stands for.
constexpr char kHiddenItem[] = "vornHiddenMenuItem";
// Marks a window whose own node holds the hidden items of its child menus.
constexpr char kHostsMenus[] = "vornHostsHiddenMenus";
// A menu of such a window that never shows: it holds the hidden items, since
// Qt names as a menu's parent only an item of a menu or of a menu bar.
constexpr char kItemHolder[] = "vornHiddenItemHolder";

// The accessible item of a hidden menu: a menu item with the menu as its one
// child, showing while the menu is. Its parent is the bar or the window.
class HiddenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HiddenMenuItem(QAction* action, QWidget* host) : action_(action), host_(host) {}

    bool isValid() const override { return action_ && host_ && action_->menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(host_.data());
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
    QPointer<QWidget> host_;
};

// The items a window hosts itself: those of its own menus.
QList<QAction*> hostedItems(const QWidget& window) {
    QList<QAction*> items;
    for (QMenu* menu : window.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (menu->menuAction()->property(kHiddenItem).toBool()) items.append(menu->menuAction());
    return items;
}

// The node of a window that hosts its menus' items: its controls, then the items.
class HostingWindow : public QAccessibleWidget {
public:
    explicit HostingWindow(QWidget* window) : QAccessibleWidget(window) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + int(hostedItems(*widget()).size());
    }
    QAccessibleInterface* child(int index) const override {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls) return QAccessibleWidget::child(index);
        const QList<QAction*> items = hostedItems(*widget());
        return index - controls < items.size()
                   ? QAccessible::queryAccessibleInterface(items[index - controls])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        const int item = action ? int(hostedItems(*widget()).indexOf(action)) : -1;
        return item >= 0 ? QAccessibleWidget::childCount() + item
                         : QAccessibleWidget::indexOfChild(child);
    }
};

QAccessibleInterface* hiddenMenuFactory(const QString&, QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!action->property(kHiddenItem).toBool() || !action->menu()) return nullptr;
        for (QObject* owner : action->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner)) return new HiddenMenuItem(action, bar);
        QWidget* window = action->menu()->parentWidget();
        return window && window->property(kHostsMenus).toBool() ? new HiddenMenuItem(action, window)
                                                                : nullptr;
    }
    if (object && object->isWidgetType() && object->property(kHostsMenus).toBool())
        return new HostingWindow(static_cast<QWidget*>(object));
    return nullptr;
}

void installFactory() {
    static const bool installed = (QAccessible::installFactory(&hiddenMenuFactory), true);
    (void)installed;
}

// Tells the accessibility clients that the hidden item shows or hides with
// its menu.
void announceShowing(QAction* item) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

void markHidden(QMenu& menu) {
    QAction* item = menu.menuAction();
    item->setProperty(kHiddenItem, true);
    QObject::connect(&menu, &QMenu::aboutToShow, item, [item] { announceShowing(item); });
    QObject::connect(&menu, &QMenu::aboutToHide, item, [item] { announceShowing(item); });
}

} // namespace

void addHiddenMenu(QMenuBar& bar, QMenu& menu) {
    installFactory();
    markHidden(menu);
    bar.addMenu(&menu);
    menu.menuAction()->setVisible(false);
}

void addHiddenMenu(QWidget& window, QMenu& menu) {
    installFactory();
    markHidden(menu);
    auto* holder = window.findChild<QMenu*>(kItemHolder, Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new QMenu(&window);
        holder->setObjectName(kItemHolder);
    }
    holder->addAction(menu.menuAction());
    if (window.property(kHostsMenus).toBool()) return;
    window.setProperty(kHostsMenus, true);
    // A node made for the window before it hosted menus would list none:
    // the next one asked for is made afresh.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&window);
    if (node && !dynamic_cast<HostingWindow*>(node))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

} // namespace vorn::platform
