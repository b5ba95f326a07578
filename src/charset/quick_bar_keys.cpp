#include "charset/quick_bar_keys.h"

#include "charset/CaracterToolbarFrm.h"
#include "charset/quick_bar.h"
#include "charset/quick_bar_buttons.h"
#include "common/quick_bar_codes.h"
#include "platform/dialog_keys.h"
#include "platform/focus_mark.h"
#include "platform/main_window_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <cstdlib>
#include <limits>

namespace vorn {

namespace {

constexpr char kBarProperty[] = "quickBar";

bool isBar(const QWidget* w) {
    return w && w->property(kBarProperty).toBool();
}

QWidget* barOf(QWidget* w) {
    while (w && !isBar(w))
        w = w->parentWidget();
    return w;
}

// The keys of a bar that the keyboard can reach now.
QList<QAbstractButton*> reachableKeys(const QWidget& bar) {
    QList<QAbstractButton*> keys;
    for (QAbstractButton* b : bar.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) keys << b;
    return keys;
}

// The nearest key in the arrow's direction, a key in line with this one
// before one off to the side; nullptr at the edge of the bar.
QAbstractButton* keyTowards(QAbstractButton& from, int arrow) {
    QWidget* bar = barOf(&from);
    if (!bar) return nullptr;
    const QPoint start = from.mapTo(bar, from.rect().center());
    QAbstractButton* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (QAbstractButton* key : reachableKeys(*bar)) {
        if (key == &from) continue;
        const QPoint d = key->mapTo(bar, key->rect().center()) - start;
        int along = 0;
        int across = 0;
        switch (arrow) {
        case Qt::Key_Left:
            along = -d.x(), across = d.y();
            break;
        case Qt::Key_Right:
            along = d.x(), across = d.y();
            break;
        case Qt::Key_Up:
            along = -d.y(), across = d.x();
            break;
        default:
            along = d.y(), across = d.x();
            break;
        }
        if (along <= 0) continue;
        const long score = long(along) + 2L * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = key;
        }
    }
    return best;
}

bool isArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// A key of the floating bar leaves Escape and F6 to its window.
bool inFloatingBar(const QWidget& key) {
    return key.window() == CaracterToolbarFrm::loaded();
}

class QuickBarKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QAbstractButton*>(watched);
        auto* press = static_cast<QKeyEvent*>(event);
        if ((press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (isArrow(press->key())) {
            if (QAbstractButton* next = keyTowards(*key, press->key()))
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (platform::isReturnKey(*press)) {
            key->click();
            return true;
        }
        if ((press->key() == Qt::Key_Escape || press->key() == Qt::Key_F6) &&
            !inFloatingBar(*key)) {
            giveKeyboardToDocument();
            return true;
        }
        return false;
    }
};

QuickBarKeys& filter() {
    static QuickBarKeys* keys = new QuickBarKeys(qApp);
    return *keys;
}

// The key of a character in a bar, while it shows.
QAbstractButton* keyOf(const QWidget& bar, int code) {
    for (QAbstractButton* key : reachableKeys(bar))
        if (quickBarButtonCode(*key) == code) return key;
    return nullptr;
}

QWidget* shownBar() {
    if (platform::MainWindowHost* host = platform::loadedMainWindowHost())
        for (int place : {3, 4})
            if (QWidget* strip = host->quickBarStrip(place); strip && strip->isVisible())
                return strip;
    CaracterToolbarFrm* floating = CaracterToolbarFrm::loaded();
    return floating && floating->isVisible() ? floating : nullptr;
}

} // namespace

void makeQuickBarKeys(QWidget& bar) {
    bar.setProperty(kBarProperty, true);
    for (QAbstractButton* key : bar.findChildren<QAbstractButton*>()) {
        key->setFocusPolicy(Qt::TabFocus);
        key->installEventFilter(&filter());
        // The style's mark is a 1-pixel frame: the keyboard's place is
        // marked plainly, two pixels inside the key, so that the next key,
        // which overlaps its last pixel, leaves the mark apart from it.
        platform::showFocusMark(*key, kQuickBarMarkInset);
        // A key that goes out of sight as it acts (a layout key, the strip's
        // close key) leaves the keyboard to the document, not to whatever
        // follows it.
        QObject::connect(key, &QAbstractButton::pressed, key,
                         [key] { key->setProperty("quickBarKeyboard", key->hasFocus()); });
        QObject::connect(key, &QAbstractButton::clicked, key, [key] {
            if (key->property("quickBarKeyboard").toBool() && !key->isVisible())
                giveKeyboardToDocument();
        });
    }
}

bool quickBarHasFocus() {
    QWidget* focus = QApplication::focusWidget();
    return focus && barOf(focus) && qobject_cast<QAbstractButton*>(focus);
}

bool focusQuickBar() {
    QWidget* bar = shownBar();
    if (!bar) return false;
    QAbstractButton* key = keyOf(*bar, kQuickBarCodes[0]);
    if (!key) return false;
    QWidget* window = key->window();
    // Drawn with its focus frame, as after a Tab.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    key->setFocus(Qt::ShortcutFocusReason);
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    return true;
}

void quickBarF6() {
    if (quickBarHasFocus())
        giveKeyboardToDocument();
    else
        focusQuickBar();
}

} // namespace vorn
