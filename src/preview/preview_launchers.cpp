/*
 * Both launchers follow the same order. They show and repaint the wait window, then show the
 * preview, whose load runs the compile before it returns. A cancelled compile leaves
 * gPreviewCancel at 1, which is then reset and the loaded preview unloaded.
 */
#include "preview/preview_launchers.h"

#include "common/handover.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/WaitFrm.h"

void ShowHp48PreviewWithWait() {
    MostrarWaitFrm();
    // The repaint draws the wait window now, before the compile starts.
    WaitFrm::instance().repaint();
    MostrarEditTextPreviewFrm();
    if (gPreviewCancel == 1) {
        // The flag goes back to 0 first, so the next preview's compile does not start out stopped.
        gPreviewCancel = 0;
        if (EditTextPreviewFrm* preview = EditTextPreviewFrm::loaded()) preview->unload();
    }
}

void ShowNormalPreviewWithWait() {
    MostrarWaitFrm();
    WaitFrm::instance().repaint();
    MostrarEditTextPreviewNormalFrm();
    if (gPreviewCancel == 1) {
        gPreviewCancel = 0;
        if (EditTextPreviewNormalFrm* preview = EditTextPreviewNormalFrm::loaded())
            preview->unload();
    }
}
