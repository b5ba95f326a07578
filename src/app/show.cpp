#include "app/show.h"

#include "app/MDIFrm.h"

#include <QWidget>

namespace vorn {

void showOwnedByMainWindow(QWidget& window, ShowFocus focus) {
    MDIFrm& owner = MDIFrm::instance();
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
    window.show();
    if (focus == GiveFocus) {
        window.raise();
        window.activateWindow();
    }
}

} // namespace vorn
