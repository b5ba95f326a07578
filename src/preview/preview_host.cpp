/*
 * Links the preview windows to the main and textual document windows. Each function looks the main
 * window up again on every call, so each one also works when no main window is loaded. The hold
 * and release calls forward to the program-wide ones.
 */
#include "preview/preview_host.h"

#include "edition/EditionWindow.h"
#include "edition/text_edition.h"
#include "platform/main_window_host.h"
#include "platform/text_box.h"

namespace vorn::preview {

QWidget* ownerWindow() {
    platform::MainWindowHost* main = platform::loadedMainWindowHost();
    // Without a main window, the progress and preview windows get no owner.
    return main ? &main->ownerWidget() : nullptr;
}

void holdMainWindow(QWidget* holder) {
    vorn::holdMainWindow(holder);
}

void releaseMainWindow() {
    vorn::releaseMainWindow();
}

bool mainWindowHeld() {
    const platform::MainWindowHost* main = platform::loadedMainWindowHost();
    // A missing main window counts as not held.
    return main && !main->Enabled();
}

void focusMainThenTextWindow() {
    // The main window takes the focus first, so that the text window activated after it ends with
    // the keyboard. Its edit box gets the focus when present and visible, otherwise the window
    // itself does.
    if (auto* main = vorn::platform::loadedMainWindowHost()) main->SetFocus();
    if (EditionWindow* text = loadedTextEdition()) {
        text->activateWindow();
        // Its edit box takes the keys again (disabling the main window took
        // the focus out of it).
        QWidget* box = textEditionBoxInUse();
        (box && box->isVisibleTo(text) ? box : static_cast<QWidget*>(text))->setFocus();
    }
}

} // namespace vorn::preview
