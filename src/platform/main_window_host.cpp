/*
 * Keeps the registered main window and the factory that builds it in file-wide pointers, and
 * builds the dialogs' holding, release and centring on top of them. mainWindowHost builds through
 * the factory while no window is registered; loadedMainWindowHost never builds, so
 * releaseMainWindow leaves the frame alone when no main window exists.
 */
#include "platform/main_window_host.h"

#include "platform/screen_place.h"
#include "platform/ui.h"

#include <QRect>
#include <QWidget>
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
    // Nothing registered and nothing to build it with: throws std::logic_error.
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
    // The frame is disabled even when no dialog is given.
    main.setEnabledFrame(false);
    if (!dialog) return;
    // Still hidden, a top-level dialog can take its owner without being rebuilt.
    if (!dialog->parentWidget() && !dialog->isVisible())
        dialog->setParent(&main.ownerWidget(), dialog->windowFlags());
    platform::setHoldingDialog(dialog);
}

void centreOnMainWindow(QWidget& window) {
    const QWidget& owner = platform::mainWindowHost().ownerWidget();
    const QRect over = owner.frameGeometry();
    QSize size = window.frameGeometry().size();
    // Not framed yet: it will likely get a frame like the main window's.
    if (size == window.size()) size += over.size() - owner.size();
    QRect r(window.pos(), size);
    r.moveCenter(over.center());
    // An empty available area leaves the window centred without keeping it on a screen.
    if (const QRect area = platform::availableAreaFor(over); !area.isEmpty())
        r = platform::keptWithin(r, area);
    window.move(r.topLeft());
}

void releaseMainWindow() {
    // Cleared before the null check, so the holding dialog is forgotten even when there is no main
    // window.
    platform::setHoldingDialog(nullptr);
    platform::MainWindowHost* main = platform::loadedMainWindowHost();
    if (!main) return;
    main->setEnabledFrame(true);
    main->SetFocus();
}

} // namespace vorn
