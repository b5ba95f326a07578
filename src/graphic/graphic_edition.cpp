/*
 * Connects the edition interface to the graphical window: its loaded instance, its rich-text box
 * (null without one), and showing it.
 */
#include "edition/graphic_edition.h"

#include "graphic/EditGraphFrm.h"

namespace vorn {

EditionWindow* loadedGraphicEdition() {
    return EditGraphFrm::loaded();
}

platform::RichTextBox* graphicEditionBoxInUse() {
    EditGraphFrm* w = EditGraphFrm::loaded();
    return w ? w->box() : nullptr;
}

void showGraphicEdition() {
    EditGraphFrm::showWindow();
}

} // namespace vorn
