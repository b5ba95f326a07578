// The graphical window's compiler commands: what they hand to the graphic
// document compiler window before it opens.
#include "common/handover.h"
#include "core/graphic/graphic_compiler.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "platform/rich_text_box.h"

void EditGraphFrm::CompilarDocumento(int mode, bool selectionOnly) {
    gGraphPreviewOptimize = 1;
    gGraphPreviewMode = mode;
    if (vorn::platform::RichTextBox* b = box())
        gGraphPreviewSource = selectionOnly ? b->SelRTF() : b->TextRTF();
    MostrarEditGraphPreviewFrm();
}

void EditGraphFrm::SendGraphicToTextualEditionAsSource() {
    CompilarDocumento(vorn::graphic::kModeSendToText, false);
}
