#include "preview/preview_host.h"

#include "app/MDIFrm.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

namespace vorn::preview {

QWidget* ownerWindow() {
    return MDIFrm::isLoaded() ? &MDIFrm::instance() : nullptr;
}

void holdMainWindow(QWidget* holder) {
    vorn::holdMainWindow(holder);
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
        // Its edit box takes the keys again (disabling the main window took
        // the focus out of it).
        QWidget* box = text->boxInUse();
        (box && box->isVisibleTo(text) ? box : static_cast<QWidget*>(text))->setFocus();
    }
}

} // namespace vorn::preview
