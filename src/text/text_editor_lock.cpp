#include "text/text_editor_lock.h"

#include "app/MDIFrm.h"
#include "text/EditTextFrm.h"

#include <QToolBar>

namespace vorn {

namespace {
void setTextEditorEnabled(bool enabled) {
    MDIFrm& main = MDIFrm::instance();
    main.Toolbar2->setEnabled(enabled);
    main.Toolbar3->setEnabled(enabled);
    if (EditTextFrm* w = EditTextFrm::loaded()) w->setTopMenusEnabled(enabled);
}
} // namespace

void lockTextEditor() {
    setTextEditorEnabled(false);
}

void unlockTextEditor() {
    setTextEditorEnabled(true);
    MDIFrm::instance().SetFocus();
}

} // namespace vorn
