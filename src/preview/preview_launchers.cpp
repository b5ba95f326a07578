#include "preview/preview_launchers.h"

#include "common/handover.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_host.h"

void MostrarWaitFrm() {
    vorn::preview::showOwned(WaitFrm::instance());
}

void MostrarEditTextPreviewFrm() {
    EditTextPreviewFrm& preview = EditTextPreviewFrm::instance(); // loading compiles
    // A cancelled compile is unloaded by the launcher: not shown first.
    if (gPreviewCancel == 1) return;
    vorn::preview::showOwned(preview);
}

void ShowHp48PreviewWithWait() {
    MostrarWaitFrm();
    WaitFrm::instance().repaint();
    MostrarEditTextPreviewFrm();
    if (gPreviewCancel == 1) {
        gPreviewCancel = 0;
        if (EditTextPreviewFrm* preview = EditTextPreviewFrm::loaded()) preview->unload();
    }
}
