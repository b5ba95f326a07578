#include "platform/show.h"

#include "platform/active_window.h"
#include "platform/main_window_host.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vorn {

void showOwnedByMainWindow(QWidget& window, ShowFocus focus) {
    QWidget& owner = platform::mainWindowHost().ownerWidget();
    if (window.parentWidget() != &owner) {
        // Owned windows stay above the frame and close with it. Reparenting
        // keeps a position that the window's load has set.
        const bool placed = window.testAttribute(Qt::WA_Moved);
        const QPoint at = window.pos();
        Qt::WindowFlags flags = window.windowFlags();
        if (!(flags & Qt::Window)) flags |= Qt::Dialog;
        window.setParent(&owner, flags);
        if (placed) window.move(at);
    }
    // The quick bar is shown without taking the focus from the document;
    // where the window system activates it anyway, the focus goes back. The
    // window manager raises the window it activates: the bar is raised after
    // it, so that it stays above its owner as the windows that take the
    // focus do.
    QPointer<QWidget> active = QApplication::activeWindow();
    window.setAttribute(Qt::WA_ShowWithoutActivating, focus == NoFocus);
    window.show();
    if (focus == GiveFocus) {
        // The keyboard comes from the window manager on its own time: what
        // it said of another window before then is out of date.
        platform::expectKeyboardIn(window);
        window.raise();
        window.activateWindow();
        return;
    }
    if (active && active != &window) active->activateWindow();
    window.raise();
}

} // namespace vorn
