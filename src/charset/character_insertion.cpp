#include "charset/character_insertion.h"

#include "app/settings.h"
#include "common/handover.h"
#include "core/base/byte_text.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QPointer>
#include <QTimer>

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;

namespace vorn {

unsigned char characterByte(const QString& character) {
    if (character.isEmpty()) return 0;
    return platform::byteOf(character.front());
}

} // namespace vorn

namespace {

// Typing carries on in the document, also after a click in a tool window.
// The window manager is still giving the clicked window the focus while its
// click is handled: the document's window asks for it once the click's
// events are through, so the request comes last.
void focusDocumentBox(QWidget* box) {
    box->setFocus();
    QPointer<QWidget> target = box;
    QTimer::singleShot(0, box, [target] {
        if (!target) return;
        target->window()->activateWindow();
        target->setFocus();
    });
}

void insertIntoText(const QByteArray& byte) {
    EditTextFrm* w = EditTextFrm::loaded();
    if (!w) return;
    TextBox* target = gTxtWWrap == 1 ? w->Text1 : gTxtWWrap == 2 ? w->Text2 : nullptr;
    if (!target) return;
    target->setSelText(byte);
    focusDocumentBox(target);
}

void insertIntoGraphic(const QByteArray& byte) {
    EditGraphFrm* w = EditGraphFrm::loaded();
    if (!w) return;
    RichTextBox* target = gTxtWWrap == 1 ? w->Text1 : gTxtWWrap == 2 ? w->Text2 : nullptr;
    if (!target) return;
    RichTextBox* scratch = w->Text4;
    // The character alone in the scratch box, selected, takes the target's
    // attributes at its caret; a mixed selection reports no single value for
    // an attribute, and then the character keeps the scratch box's own.
    scratch->setText(QByteArray());
    scratch->setText(byte);
    scratch->setSelStart(0);
    scratch->setSelLength(1);
    if (auto face = target->SelFontName()) scratch->setSelFontName(*face);
    if (auto size = target->SelFontSize()) scratch->setSelFontSize(*size);
    if (auto bold = target->SelBold()) scratch->setSelBold(*bold);
    if (auto italic = target->SelItalic()) scratch->setSelItalic(*italic);
    if (auto strike = target->SelStrikeThru()) scratch->setSelStrikeThru(*strike);
    if (auto underline = target->SelUnderline()) scratch->setSelUnderline(*underline);
    // The scratch box's whole rich text: its closing paragraph mark is the
    // one that readers drop, so the fragment is the formatted character
    // alone, whatever the face name or the size.
    target->setSelText(scratch->TextRTF());
    focusDocumentBox(target);
}

} // namespace

void InsertCharacterIntoDocument(const QString& character) {
    if (character.isEmpty()) return;
    const QByteArray byte(1, char(vorn::characterByte(character)));
    if (gEditionType == 1) insertIntoText(byte);
    if (gEditionType == 2) insertIntoGraphic(byte);
}
