#include "preview/preview_host.h"

#include "app/MDIFrm.h"
#include "text/EditTextFrm.h"

namespace vorn::preview {

QWidget* ownerWindow() {
    return MDIFrm::isLoaded() ? &MDIFrm::instance() : nullptr;
}

void holdMainWindow() {
    vorn::holdMainWindow();
}

void releaseMainWindow() {
    vorn::releaseMainWindow();
}

bool mainWindowHeld() {
    return MDIFrm::isLoaded() && !MDIFrm::instance().Enabled();
}

void focusMainThenTextWindow() {
    if (MDIFrm::isLoaded()) MDIFrm::instance().SetFocus();
    if (EditTextFrm* text = EditTextFrm::loaded()) {
        text->activateWindow();
        text->setFocus();
    }
}

} // namespace vorn::preview
