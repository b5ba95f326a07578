#include "platform/main_window_host.h"

#include "platform/ui.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace vorn::platform {

namespace {
MainWindowHost* gHost = nullptr;
MainWindowHost& (*gFactory)() = nullptr;
} // namespace

void setMainWindowHost(MainWindowHost* host) {
    gHost = host;
}

void setMainWindowFactory(MainWindowHost& (*factory)()) {
    gFactory = factory;
}

MainWindowHost& mainWindowHost() {
    if (gHost) return *gHost;
    if (!gFactory) throw std::logic_error("no main window to build");
    return gFactory();
}

MainWindowHost* loadedMainWindowHost() {
    return gHost;
}

} // namespace vorn::platform

namespace vorn {

void holdMainWindow(QWidget* dialog) {
    platform::MainWindowHost& main = platform::mainWindowHost();
    main.setEnabledFrame(false);
    if (!dialog) return;
    // Still hidden, a top-level dialog can take its owner without being rebuilt.
    if (!dialog->parentWidget() && !dialog->isVisible())
        dialog->setParent(&main.ownerWidget(), dialog->windowFlags());
    platform::setHoldingDialog(dialog);
}

void centreOnMainWindow(QWidget& window) {
    const QRect over = platform::mainWindowHost().ownerWidget().frameGeometry();
    QRect r(window.pos(), window.frameGeometry().size());
    r.moveCenter(over.center());
    if (QScreen* screen = QGuiApplication::screenAt(over.center())) {
        const QRect avail = screen->availableGeometry();
        r.moveLeft(
            std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
        r.moveTop(
            std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
    }
    window.move(r.topLeft());
}

void releaseMainWindow() {
    platform::setHoldingDialog(nullptr);
    platform::MainWindowHost* main = platform::loadedMainWindowHost();
    if (!main) return;
    main->setEnabledFrame(true);
    main->SetFocus();
}

} // namespace vorn
