#include "platform/pop_up_keys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace vorn::platform {

namespace {

class PopUpKeys : public QObject {
public:
    PopUpKeys(QWidget& box, std::function<void(const QPoint&)> open)
        : QObject(&box), box_(box), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_) return false;
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isPopUpMenuKey(*static_cast<QKeyEvent*>(event))) {
            open_(popUpPlace(box_));
            return true;
        }
        return false;
    }

private:
    QWidget& box_;
    std::function<void(const QPoint&)> open_;
};

} // namespace

bool isPopUpMenuKey(const QKeyEvent& event) {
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
    at.setX(qBound(shown.left(), at.x(), qMax(shown.left(), shown.right())));
    at.setY(qBound(shown.top(), at.y(), qMax(shown.top(), shown.bottom())));
    return surface->mapToGlobal(at);
}

void openPopUpOnKeys(QWidget& box, std::function<void(const QPoint& at)> open) {
    box.installEventFilter(new PopUpKeys(box, std::move(open)));
}

} // namespace vorn::platform
