// The text window's style commands: the box in use hands its text and
// selection to the style-run rules and takes back the replacement or shows
// the refusal.

#include "common/handover.h"
#include "core/text/style_marks.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

namespace {

void applyToBox(vorn::platform::TextBox& box, const vorn::StyleEdit& e) {
    using Outcome = vorn::StyleEdit::Outcome;
    if (e.outcome == Outcome::Refused)
        vorn::platform::msgBox(e.message, vorn::platform::vbOKOnly);
    else if (e.outcome == Outcome::Replaced)
        box.setSelText(e.replacement);
}

} // namespace

void EditTextFrm::AplicarEstilosDeLetra() {
    vorn::platform::TextBox* box = boxInUse();
    if (!box || box->SelLength() == 0) return;
    applyToBox(*box,
               vorn::applyStyleRun(box->Text(), box->SelStart(), box->SelLength(), gStyleLetter));
}

void EditTextFrm::LimparEstilosDeLetra() {
    vorn::platform::TextBox* box = boxInUse();
    if (!box || box->SelLength() == 0) return;
    applyToBox(*box, vorn::clearStyleMarks(box->Text(), box->SelStart(), box->SelLength()));
}
