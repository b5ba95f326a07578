#include "platform/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace vorn::platform {

namespace {

class AltKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt) return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu) return false;
        if (menu != menu_) {
            menu_ = menu;
            presses_ = 0;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Only the key's own word counts: Qt sends one more of these
            // when a held-back press arrives.
            if (event->spontaneous()) ++presses_;
            return false;
        }
        if (presses_ > 0) {
            --presses_;
            return false;
        }
        // Held back from before the menu opened: the Alt of its own letter.
        return !event->spontaneous();
    }

private:
    // The menu that Alt was last pressed in, and its presses not yet arrived.
    QPointer<QMenu> menu_;
    int presses_ = 0;
};

} // namespace

void closeMenusOnlyByAltPressedInThem() {
    static QPointer<AltKeeper> keeper;
    if (keeper) return;
    keeper = new AltKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace vorn::platform
