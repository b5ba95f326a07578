#include "export/integrity_test.h"

#include "common/settings_record.h"
#include "core/export/hp_string.h"
#include "edition/text_edition.h"
#include "export/EditTextGuardarHPFrm.h"
#include "platform/readable_colour.h"
#include "platform/seams.h"
#include "platform/text_box.h"

#include <QPointer>

void VerifyHpString() {
    QPointer<EditTextGuardarHPFrm> dialog = &EditTextGuardarHPFrm::instance();
    dialog->Text1->setText({});
    dialog->Text2->setText({});
    MostrarEditTextGuardarHPFrm();
    // Paint the dialog before the test runs.
    vorn::platform::doEvents();
    if (!dialog) return;

    QByteArray document;
    if (vorn::platform::TextBox* box = vorn::textEditionBoxInUse()) {
        document = box->Text();
        dialog->Text1->setFont(box->font());
        // The document's text colour, where it reads on this box's ground.
        dialog->Text1->setForeColor(vorn::platform::readableOn(
            box->foreColor(), dialog->Text1->palette().color(QPalette::Base)));
    }

    // The report is built whole and handed to the box once. Each text is
    // given up as its box fills, so that a large document is held once as
    // bytes at most beside the boxes.
    vorn::HpIntegrityResult result = vorn::verifyHpString(std::move(document));
    dialog->Text2->setText(std::move(result.report));
    dialog->Text2->setSelStart(dialog->Text2->textLength());
    // Errors in pure red; under a desktop theme, a shade of it where pure red
    // would not read on the box's ground.
    if (result.errors > 0)
        dialog->Text2->setForeColor(vorn::platform::pinnedInk(
            QColor(255, 0, 0), dialog->Text2->palette().color(QPalette::Base)));
    dialog->Text1->setText(std::move(result.corrected));
}
