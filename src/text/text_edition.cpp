/*
 * Lets edition code reach the loaded text window and its two boxes; the box lookups return null
 * while no text window is loaded.
 */
#include "edition/text_edition.h"

#include "text/EditTextFrm.h"

namespace vorn {

EditionWindow* loadedTextEdition() {
    return EditTextFrm::loaded();
}

platform::TextBox* textEditionBox(int index) {
    EditTextFrm* w = EditTextFrm::loaded();
    if (!w) return nullptr;
    // Only indexes 1 and 2 name a box; any other index gives null.
    return index == 1 ? w->Text1 : index == 2 ? w->Text2 : nullptr;
}

platform::TextBox* textEditionBoxInUse() {
    EditTextFrm* w = EditTextFrm::loaded();
    return w ? w->boxInUse() : nullptr;
}

void showTextEdition() {
    EditTextFrm::showWindow();
}

} // namespace vorn
