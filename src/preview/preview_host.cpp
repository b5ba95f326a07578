#include "preview/preview_host.h"

#include <QApplication>
#include <QMainWindow>

namespace vorn::preview {

namespace {
bool gHeld = false;
} // namespace

QWidget* ownerWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
    return nullptr;
}

void showOwned(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void holdMainWindow() { gHeld = true; }
void releaseMainWindow() { gHeld = false; }
bool mainWindowHeld() { return gHeld; }

void focusMainThenTextWindow() {
    if (QWidget* main = ownerWindow()) main->activateWindow();
}

} // namespace vorn::preview
