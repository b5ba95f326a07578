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
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The window hears the word of a press as it is made, once.
            if (event->spontaneous() && watched->isWindowType()) {
                ++announced_;
            } else if (heldBack_) {
                // The held-back press's second word, which would arm the
                // menu bar's Alt navigation again for the held-back release
                // to put out the bar that the real one lit. Taken here, and
                // taken as a plain key's, it goes no further.
                heldBack_ = false;
                key->accept();
                return true;
            }
        } else if (watched->isWindowType()) {
            // A press handed on to its window later: its second word follows
            // before it reaches a widget.
            heldBack_ = !event->spontaneous() && announced_ > 0;
            if (heldBack_) --announced_;
        } else if (event->spontaneous()) {
            // A press that comes to a widget as it was made: nothing is held.
            announced_ = 0;
            heldBack_ = false;
        }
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
    // Alt presses announced as they were made whose key press has not come
    // yet, and a held-back one on its way to a widget.
    int announced_ = 0;
    bool heldBack_ = false;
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
