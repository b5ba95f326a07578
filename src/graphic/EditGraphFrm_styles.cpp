// The graphical window's Format > Style menu: a calculator style is a face of
// the VORN family, put on the selection only where the compiled markup can
// hold it.
#include "graphic/EditGraphFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/text/style_run.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"

using vorn::platform::RichTextBox;
using namespace vorn::platform;

namespace {

const QString kBaseFace = QStringLiteral("VORN");

// The two boxes came with slightly different wordings; each keeps its own.
struct StyleMessages {
    QString lineBreak;
    QString beyond33;
    QString beyond16;
};
const StyleMessages& messagesFor(int box) {
    static const StyleMessages wrapping{
        QStringLiteral("Select one line at a time."),
        QString::fromUtf8("This formatting can only be applied as far as the 33ºCharacter in "
                          "each line."),
        QString::fromUtf8("This formatting can only be applied as far as the 16ºCharacter in "
                          "each line.")};
    static const StyleMessages unwrapped{
        QStringLiteral("Select one line at a time"),
        QString::fromUtf8("This formatting can only be aplied as far as the 33ºCharacter in "
                          "each line."),
        QString::fromUtf8("This formatting can only be aplied as far as the 16ºCharacter in "
                          "each line.")};
    return box == 1 ? wrapping : unwrapped;
}

const QString& alreadyStyledMessage() {
    static const QString text = QStringLiteral("The selection is already formatted.\r\n"
                                               "Before using the desired style, \r\n"
                                               "remove the one already applied.");
    return text;
}

} // namespace

void EditGraphFrm::AplicarEstilosDeLetra() {
    RichTextBox* b = box();
    if (!b) return;
    const StyleMessages& messages = messagesFor(gTxtWWrap);
    const int start = b->SelStart();
    const int length = b->SelLength();
    // Normal may clean anything; with nothing selected the face is set at
    // the caret for what is typed next.
    if (gChosenStyleFont == kBaseFace || length == 0) {
        b->setSelFontName(gChosenStyleFont);
        return;
    }
    const bool doubleWidth = gChosenStyleFont == QStringLiteral("VORNDouble");
    const int lastColumn = doubleWidth ? vorn::kDoubleWidthLastColumn : vorn::kStyleRunLastColumn;
    switch (vorn::checkStyleRun(b->Text(), start, length, lastColumn)) {
    case vorn::StyleRunFault::LineBreak:
        msgBox(messages.lineBreak, vbOKOnly);
        return;
    case vorn::StyleRunFault::BeyondLastColumn:
        msgBox(doubleWidth ? messages.beyond16 : messages.beyond33, vbOKOnly);
        return;
    case vorn::StyleRunFault::None:
        break;
    }
    // A character in any other face, a style or a foreign font, is styled;
    // it stays selected so the user sees which one.
    for (int offset = start; offset < start + length; ++offset) {
        b->setSelStart(offset);
        b->setSelLength(1);
        if (b->SelFontName() != kBaseFace) {
            msgBox(alreadyStyledMessage(), vbOKOnly);
            return;
        }
    }
    b->setSelStart(start);
    b->setSelLength(length);
    b->setSelFontName(gChosenStyleFont);
}

void EditGraphFrm::applyStyle(int item) {
    static const char* const faces[] = {"VORN",          "VORNBold",       "VORNItalicRight",
                                        "VORNUnderline", "VORNItalicLeft", "VORNDouble",
                                        "VORNInverse",   "VORNExponent",   "VORNIndice"};
    gChosenStyleFont = QString::fromLatin1(faces[item]);
    AplicarEstilosDeLetra();
}
