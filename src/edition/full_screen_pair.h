#pragma once
// What the two editions' full-screen windows share: a borderless window over
// the whole screen and a small leave window above it, closed as a pair. The
// leave button (or Escape) copies the edits back, then closes both; closing either
// window any other way (the window manager) leaves the same way, so no edit
// is lost; the program closing the pair itself (the document window is gone)
// copies nothing.

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace vorn::edition {

// Covers the primary screen with `window`.
inline void coverScreen(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
}

// Places the leave window's client area where it stands on a 1024 x 768
// screen (658, 544), at the same fraction of the screen in use, kept on it.
inline void placeLeaveWindow(QWidget& leave) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int x = area.left() + area.width() * 658 / 1024;
    const int y = area.top() + area.height() * 544 / 768;
    leave.move(std::min(x, area.right() + 1 - leave.width()),
               std::min(y, area.bottom() + 1 - leave.height()));
}

// Shows `window` owned by `owner`, which is shown already: the window system
// then knows the owner and keeps the window above it.
inline void showOwnedAbove(QWidget& owner, QWidget& window) {
    const QPoint at = window.pos();
    window.setParent(&owner, window.windowFlags());
    window.move(at);
    window.show();
    window.raise();
}

// Runs an action on Escape pressed in a window (its controls pass it on).
class EscapeFilter : public QObject {
public:
    EscapeFilter(QWidget& window, std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// Full and Leave are the pair's window classes (SingleForm).
template <class Full, class Leave> class FullScreenPair {
public:
    // Closes the leave window, then the full-screen window, copying nothing.
    static void close() {
        const bool was = closing();
        closing() = true;
        if (auto* leave = Leave::loaded()) leave->unload();
        if (auto* full = Full::loaded()) full->unload();
        closing() = was;
    }
    // Loads the full-screen window, shows it and then its leave window above
    // it. (The leave window shown from the full-screen window's load would
    // be mapped before its owner and end up beneath it.)
    static void show() {
        Full& full = Full::instance();
        if (!Full::isLoaded()) return;
        full.show();
        if (Full::loaded() != &full) return;
        Leave& leave = Leave::instance();
        placeLeaveWindow(leave);
        showOwnedAbove(full, leave);
    }
    // Escape in either window leaves as the button does.
    static void leaveOnEscape(QWidget& window) {
        new EscapeFilter(window, [] {
            if (Leave* leave = Leave::loaded()) leave->Command1_Click();
        });
    }
    // From either window's unload: a close that the program did not start
    // leaves as the button does. (The window being unloaded is not unloaded
    // again: a window's unload does not run twice.)
    static void windowUnloading(void (*copyBack)()) {
        if (closing()) return;
        copyBack();
        close();
    }

private:
    // Set while the program itself closes the pair.
    static bool& closing() {
        static bool flag = false;
        return flag;
    }
};

} // namespace vorn::edition
