// The graphical window's own edit, view and insert commands; most pass the
// command on to a procedure of another window.
#include "graphic/EditGraphFrm.h"

#include "common/settings_record.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/edition_transfers.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"
#include "text/edit_commands.h"

#include <QToolBar>

using vorn::platform::RichTextBox;

// ---- Edit --------------------------------------------------------------

void EditGraphFrm::EditarSeleccionarTudo() {
    // With no box in use nothing happens. Otherwise focus goes to the box first, so the selection
    // it gets is the one shown and typed over.
    RichTextBox* b = box();
    if (!b) return;
    b->setFocus();
    b->setSelStart(0);
    b->setSelLength(b->textLength());
}

void EditGraphFrm::EditarTranslinearpalavras() {
    invert(MnuEditarTranslinearpalavras);
    // The rich text goes over, pictures and faces with it, then the selection.
    auto carry = [](RichTextBox* from, RichTextBox* to) {
        const int start = from->SelStart();
        const int length = from->SelLength();
        // The text is set before the selection. Setting it moves the caret, and the source's start
        // and length stay valid because both boxes now hold the same text.
        to->setTextRTF(from->TextRTF());
        to->setSelStart(start);
        to->setSelLength(length);
    };
    // Only the visible box is switched. When neither is visible, only the menu check and the
    // layout are touched, and gTxtWWrap stays as it was.
    if (Text1->isVisibleTo(this)) {
        Text1->hide();
        Text2->show();
        carry(Text1, Text2);
        gTxtWWrap = 2;
        // A right margin 100000 twips beyond the box's width lets lines run on without wrapping,
        // as Form_Load sets it.
        Text2->setRightMargin(vorn::platform::pixelsToTwips(Text2->width()) + 100000);
        // Only the box in use holds the document.
        Text1->setText(QByteArray());
    } else if (Text2->isVisibleTo(this)) {
        Text1->show();
        Text2->hide();
        carry(Text2, Text1);
        gTxtWWrap = 1;
        Text2->setText(QByteArray());
    }
    // Form_Resize sizes only the visible box, so the box just shown fills the window. Text1 is 500
    // twips less tall than the window and Text2 400.
    Form_Resize();
}

// ---- File > Send to --------------------------------------------------------

void EditGraphFrm::MnuFicheiroEnviarparaEdicaotextual_Click() {
    vorn::confirmSendGraphicToTextualEdition();
}

// ---- View ------------------------------------------------------------------

void EditGraphFrm::MnuVerEcrainteiro_Click() {
    vorn::showGraphicFullScreen();
}

// ---- Insert ----------------------------------------------------------------

void EditGraphFrm::showInsertDialog(InsertDialog which) {
    // The entries follow InsertDialog's order: image, grob, Pelzo. `which` indexes them directly,
    // so it must name one of the three.
    static void (*const dialogs[])() = {MostrarEditGraphInsertImageFrm,
                                        MostrarEditGraphInsertGrobFrm,
                                        MostrarEditGraphInsertPelzoFrm};
    dialogs[which]();
}

void EditGraphFrm::MnuInserirLinhahorizontal_Click() {
    // Replaces the selection, or inserts at the caret when nothing is selected.
    if (RichTextBox* b = box()) b->setSelText(vorn::kHorizontalLine);
}

// ---- Main window -----------------------------------------------------------

QToolBar* EditGraphFrm::standardToolbar() const {
    return vorn::platform::mainWindowHost().toolbar(4);
}

QToolBar* EditGraphFrm::formattingToolbar() const {
    return vorn::platform::mainWindowHost().toolbar(5);
}
