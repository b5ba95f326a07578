/*
 * Asks whether to save before a document window's document goes, and clears the shared document
 * path.
 */
#include "common/save_question.h"

#include "common/handover.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"

namespace vorn {

bool askToSaveChanges(const QString& caption, const std::function<void()>& saveAs,
                      const std::function<void()>& discard) {
    using namespace vorn::platform;
    const int answer =
        msgBox("Save changes to " + caption + "?", vbYesNoCancel | vbExclamation, kProgramTitle);
    if (answer == vbYes) {
        saveAs();
        // Yes lets the document go only when the save-as wrote the file.
        return gSaveAsCancelled == 0;
    }
    if (answer == vbNo) {
        discard();
        return true;
    }
    // Cancel, or any other answer, keeps the document.
    return false;
}

void clearDocumentPath() {
    DialogFrm::instance().Dialog1.FileName.clear();
}

} // namespace vorn
