#pragma once
// Printing of rich-text boxes, shared by the three windows that print (the
// textual and graphical document windows and the normal preview): the print
// dialog, the orientation it chose into the page setup, then the box page by
// page with the page setup's margins.

#include "platform/common_dialog.h" // cdlPDSelection

#include <cstdint>

class QPrinter;
namespace vorn::platform {
class RichTextBox;
}

namespace vorn::preview {

// Flags of the print dialog: a device context and no page numbers, plus the
// preset selection range for a print box whose selection is not empty.
constexpr int kPrintDialogFlags = platform::cdlPDReturnDC | platform::cdlPDNoPageNums;

// The box page by page on the printer, inside margins given in twips from
// the paper's edges. Margins that leave no room on the page are refused with
// a message; other printer failures end the job silently.
void PrintRTF(vorn::platform::RichTextBox& box, QPrinter& printer, int32_t leftMargin,
              int topMargin, int rightMargin, int bottomMargin);

// DialogFrm.Dialog1 with the flags, opening in gPgStpOrn's orientation; on
// OK the orientation chosen goes to the printer and into gPgStpOrn, and the
// box prints with gPgStpLft, gPgStpTop, gPgStpRgt and gPgStpBot. Cancel
// prints nothing and changes nothing.
void printWithPrintDialog(vorn::platform::RichTextBox& box, int flags);

} // namespace vorn::preview
