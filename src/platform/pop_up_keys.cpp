/*
 * Turns the Menu key and Shift+F10 into calls of the caller's open function at a point below the
 * box's caret, through an event filter parented to the box. The filter then highlights the menu's
 * first item, either from inside exec() on the box's popup FocusOut or after popup() returns, and
 * swallows the window system's keyboard ContextMenu.
 */
#include "platform/pop_up_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace vorn::platform {

namespace {

// Highlights the first enabled item as Down does, which never opens a
// submenu and tells a screen reader of the item.
void highlightFirstItem(QMenu& menu) {
    // Leaves alone a menu that is not shown or already has an item highlighted, so a second call
    // changes nothing.
    if (!menu.isVisible() || menu.activeAction()) return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &down);
}

class PopUpKeys : public QObject {
public:
    PopUpKeys(QWidget& box, QMenu& menu, std::function<void(const QPoint&)> open)
        : QObject(&box), box_(box), menu_(&menu), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) return false;
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            // Mouse ContextMenu events still pass through.
            event->accept();
            return true;
        }
        // The menu has shown and taken the keyboard: a menu run by exec()
        // returns only once it has closed again.
        if (opening_ && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason && menu_ &&
            QApplication::activePopupWidget() == menu_) {
            opening_ = false;
            highlightFirstItem(*menu_);
            return false;
        }
        if (event->type() == QEvent::KeyPress && isPopUpMenuKey(*static_cast<QKeyEvent*>(event))) {
            // open_ may run a nested loop in which the box, and this filter with it, is destroyed;
            // then no member is touched.
            const QPointer<PopUpKeys> alive(this);
            opening_ = true;
            open_(popUpPlace(box_));
            if (!alive) return true;
            // The popup() case: the menu is up and open_ has returned.
            if (opening_ && menu_ && QApplication::activePopupWidget() == menu_)
                highlightFirstItem(*menu_);
            opening_ = false;
            return true;
        }
        return false;
    }

private:
    QWidget& box_;
    QPointer<QMenu> menu_;
    std::function<void(const QPoint&)> open_;
    bool opening_ = false;
};

} // namespace

bool isPopUpMenuKey(const QKeyEvent& event) {
    // A Menu key reported from the keypad still counts; Ctrl+Shift+F10 or any other added modifier
    // does not.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Menu) return mods == Qt::NoModifier;
    return event.key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
}

QPoint popUpPlace(const QWidget& box) {
    // Edit boxes and lists give their caret in their viewport's coordinates.
    const QWidget* surface = &box;
    QRect caret;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&box)) {
        surface = view->viewport();
        if (view->currentIndex().isValid()) caret = view->visualRect(view->currentIndex());
    } else {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&box))
            surface = area->viewport();
        caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    }
    const QRect shown = surface->rect();
    QPoint at = caret.height() > 0 ? QPoint(caret.left(), caret.bottom() + 1) : shown.topLeft();
    // qMax keeps the bound valid for an empty surface, whose right() is left() - 1; a caret at x
    // 150 in a 100-pixel-wide viewport comes back to 99.
    at.setX(qBound(shown.left(), at.x(), qMax(shown.left(), shown.right())));
    at.setY(qBound(shown.top(), at.y(), qMax(shown.top(), shown.bottom())));
    return surface->mapToGlobal(at);
}

void openPopUpOnKeys(QWidget& box, QMenu& menu, std::function<void(const QPoint& at)> open) {
    box.installEventFilter(new PopUpKeys(box, menu, std::move(open)));
}

} // namespace vorn::platform
