/*
 * Prints a rich-text box's document through the print module and speaks up only when the margins
 * leave no room to print. The dialog path sets up the shared print dialog and carries the
 * orientation both ways between the dialog and gPgStpOrn. It then prints with the page-setup
 * margins.
 */
#include "preview/rich_text_printing.h"

#include "common/settings_record.h"
#include "core/print/page_print.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"

#include <QPrinter>

namespace vorn::preview {

void PrintRTF(vorn::platform::RichTextBox& box, QPrinter& printer, int32_t leftMargin,
              int topMargin, int rightMargin, int bottomMargin) {
    const vorn::print::PrintOutcome outcome = vorn::print::printDocument(
        *box.document(), printer, {leftMargin, topMargin, rightMargin, bottomMargin});
    // Only an empty printable area gets a message; any other outcome ends here with nothing shown.
    if (outcome.result == vorn::print::PrintResult::EmptyArea)
        vorn::platform::msgBox(QStringLiteral("The page margins leave no room to print on the page."
                                              "\r\n"
                                              "Make them smaller in File > Page Setup."),
                               vorn::platform::vbExclamation);
}

void printWithPrintDialog(vorn::platform::RichTextBox& box, int flags) {
    DialogFrm::Dialog& dialog = DialogFrm::instance().Dialog1;
    dialog.setUpFlags(flags);
    // The dialog offers the page setup's orientation; the user's choice wins.
    dialog.Orientation = gPgStpOrn == 2 ? 2 : 1;
    // A cancelled dialog returns before the printer or gPgStpOrn is touched.
    if (!dialog.ShowPrinter()) return;
    QPrinter& printer = dialog.printer();
    printer.setPageOrientation(dialog.Orientation == 2 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
    // gPgStpOrn is read back from the printer's page layout rather than from the dialog. It
    // therefore stores the orientation the printer ended with.
    gPgStpOrn = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    PrintRTF(box, printer, gPgStpLft, gPgStpTop, gPgStpRgt, gPgStpBot);
}

} // namespace vorn::preview
