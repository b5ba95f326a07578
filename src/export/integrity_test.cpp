#include "export/integrity_test.h"

#include "common/settings_record.h"
#include "core/export/hp_string.h"
#include "edition/text_edition.h"
#include "export/EditTextGuardarHPFrm.h"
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
        dialog->Text1->setForeColor(box->foreColor());
    }

    // The report is built whole and handed to the box once. Each text is
    // given up as its box fills, so that a large document is held once as
    // bytes at most beside the boxes.
    vorn::HpIntegrityResult result = vorn::verifyHpString(std::move(document));
    dialog->Text2->setText(std::move(result.report));
    dialog->Text2->setSelStart(dialog->Text2->textLength());
    if (result.errors > 0) dialog->Text2->setForeColor(QColor(255, 0, 0));
    dialog->Text1->setText(std::move(result.corrected));
}
