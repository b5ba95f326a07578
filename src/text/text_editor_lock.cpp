#include "text/text_editor_lock.h"

#include "platform/main_window_host.h"
#include "text/EditTextFrm.h"

#include <QToolBar>

namespace vorn {

namespace {
void setTextEditorEnabled(bool enabled) {
    // The text edition's toolbars, whether or not its window is still loaded.
    platform::MainWindowHost& main = platform::mainWindowHost();
    main.toolbar(2)->setEnabled(enabled);
    main.toolbar(3)->setEnabled(enabled);
    if (EditTextFrm* w = EditTextFrm::loaded()) w->setTopMenusEnabled(enabled);
}
} // namespace

void lockTextEditor() {
    setTextEditorEnabled(false);
}

void unlockTextEditor() {
    setTextEditorEnabled(true);
    platform::mainWindowHost().SetFocus();
}

} // namespace vorn
