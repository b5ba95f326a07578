#pragma once
// What the two editions' full-screen windows share: a borderless window over
// the whole screen and a small leave window above it, closed as a pair. The
// leave button copies the edits back, then closes both; closing either
// window any other way (the window manager) leaves the same way, so no edit
// is lost; the program closing the pair itself (the document window is gone)
// copies nothing.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vorn::platform {

// Covers the primary screen with `window`.
inline void coverScreen(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->geometry());
}

// Shows `window` where it is, owned by `owner`, so that it stays above it.
inline void showOwnedAbove(QWidget& owner, QWidget& window) {
    const QRect at = window.geometry();
    window.setParent(&owner, window.windowFlags());
    window.setGeometry(at);
    window.show();
}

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

} // namespace vorn::platform
