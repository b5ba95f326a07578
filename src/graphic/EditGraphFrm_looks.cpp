// The graphical window's Format commands that change letters and looks: the
// case commands, the colour dialogs and schemes, and the text size. Colours
// and size are display settings kept in the text-font settings, which the
// window's load applies again; they play no part in the compiled document.
#include "graphic/EditGraphFrm.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/byte_text.h"
#include "core/rtf/rtf_reader.h"
#include "core/text/case_convert.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"
#include "platform/vb_color.h"
#include "text/EditTextFrm.h"

#include <QComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

using namespace vorn::platform;

namespace {

// Sets an attribute on every character of `box`, then puts the caret back
// where the selection started, with nothing selected.
template <typename Set> void onWholeText(RichTextBox* box, Set set) {
    const int caret = box->SelStart();
    box->setSelStart(0);
    box->setSelLength(box->textLength());
    set(*box);
    box->setSelStart(caret);
}

void setAllColour(RichTextBox* box, const QColor& colour) {
    onWholeText(box, [&](RichTextBox& b) { b.setSelColor(colour); });
}

void setAllSize(RichTextBox* box, int points) {
    onWholeText(box, [&](RichTextBox& b) { b.setSelFontSize(points); });
}

// Whether the selection holds an embedded picture. The letters of the text
// play no part: a word such as "picture" converts like any other.
bool selectionHoldsPicture(const RichTextBox& box) {
    const QTextCursor sel = box.textCursor();
    const int from = sel.selectionStart();
    const int to = sel.selectionEnd();
    const QTextDocument* doc = box.document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to) continue;
            if (f.charFormat().isImageFormat()) return true;
        }
    }
    return false;
}

// Replaces every character of `box` that the command maps, each keeping the
// format of the character it replaces. The mapping is one byte to one byte,
// so positions stay put; one edit block lays the box out once.
void convertCharacters(RichTextBox* box, vorn::CaseCommand command) {
    struct Change {
        int position;
        QChar to;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    QTextDocument* doc = box->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat()) continue;
            const QString text = f.text();
            for (int k = 0; k < text.size(); ++k) {
                const unsigned char from = vorn::byteOf(text[k]);
                const unsigned char to = vorn::convertCaseByte(command, from);
                if (to != from)
                    changes.push_back(
                        {f.position() + k, QChar(vorn::displayCharOf(to)), f.charFormat()});
            }
        }
    }
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const Change& change : changes) {
        c.setPosition(change.position);
        c.setPosition(change.position + 1, QTextCursor::KeepAnchor);
        c.insertText(QString(change.to), change.format);
    }
    c.endEditBlock();
}

} // namespace

// ---- Case ------------------------------------------------------------------

void EditGraphFrm::convertSelectionCase(int command) {
    RichTextBox* b = box();
    if (!b || b->SelLength() == 0) return;
    if (selectionHoldsPicture(*b)) {
        msgBox("This format is not suitable for graphical objects.\r\nPlease select text only",
               vbOKOnly);
        return;
    }
    // The selection goes through the scratch box as rich text, so faces,
    // sizes and colours come back with the converted letters.
    if (!Text4->setTextRTF(b->SelRTF())) return;
    convertCharacters(Text4, static_cast<vorn::CaseCommand>(command));
    Text4->setSelStart(0);
    Text4->setSelLength(Text4->textLength());
    b->setSelRTF(Text4->SelRTF());
}

// ---- Colours ---------------------------------------------------------------

QColor EditGraphFrm::shownColour(bool back) const {
    return back ? Text1->BackColor() : Text1->palette().color(QPalette::Text);
}

// The colour dialogs paint the boxes of the edition in use.
void EditGraphFrm::paintColour(bool back, const QColor& colour) {
    if (gEditionType == 1) {
        if (EditTextFrm* text = EditTextFrm::loaded()) text->paintColour(back, colour);
    } else if (gEditionType == 2 && back) {
        for (RichTextBox* t : {Text1, Text2})
            t->setBackColor(colour);
    } else if (gEditionType == 2) {
        // The text colour is a colour of the characters: the box in use only.
        if (RichTextBox* b = box()) setAllColour(b, colour);
    }
}

// The schemes show their colours at once on both boxes; Default stores the
// desktop's window colours, which the next load shows.
void EditGraphFrm::paintScheme(const QColor& back, const QColor& fore) {
    for (RichTextBox* t : {Text1, Text2}) {
        t->setBackColor(back);
        setAllColour(t, fore);
    }
}

void EditGraphFrm::MnuFormatarPadrão_Click() {
    paintScheme(colorFromVb(kWhite), colorFromVb(0));
    for (RichTextBox* t : {Text1, Text2})
        setAllSize(t, 10);
    gTFntBckC = QString::number(kVbWindowBackground);
    gTFntColr = QString::number(kVbWindowText);
    gTFntSize = 10;
    MDIFrm::instance().Combo3->setCurrentText(QString::number(gTFntSize));
}

// ---- Text size -------------------------------------------------------------

void EditGraphFrm::EscolherTamanhoDaLetra() {
    RichTextBox* b = box();
    if (b) setAllSize(b, gChosenFontSize);
    gTFntSize = gChosenFontSize;
    // Said at the change that does it rather than only at the next save;
    // measured on the document itself, without writing its RTF, so that the
    // check adds little to the restyling.
    if (b && vorn::richTextTooTall(*b->document()))
        msgBox(vorn::kTooTallAtThisSizeMessage, vbOKOnly | vbExclamation);
}

void EditGraphFrm::chooseFontSize(int size) {
    gChosenFontSize = size;
    // The main window's size box shows the size before it is applied.
    MDIFrm::instance().Combo3->setCurrentText(QString::number(size));
    EscolherTamanhoDaLetra();
}
