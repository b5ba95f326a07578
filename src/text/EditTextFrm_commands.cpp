// The text window's own edit, view, style, optimisation and print commands,
// and the caret status that follows the box in use.
#include "graphic/edition_transfers.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/text/optimise_cells.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/shell_services.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/preview_launchers.h"
#include "text/caret_status.h"
#include "text/edit_commands.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>

using vorn::platform::TextBox;
using namespace vorn::platform;

// Selects the whole text of the box in use and gives it the focus; with no box in use nothing
// happens.
void EditTextFrm::EditarSeleccionarTudo() {
    if (TextBox* box = boxInUse()) vorn::selectAllText(*box);
}

// The menu mark flips first, then the document moves from whichever box is visible to the other,
// selection included. gTxtWWrap becomes 2 when Text2 takes over and 1 when Text1 does. If neither
// box is visible, no text moves, but the mark still flips and the window still resizes.
void EditTextFrm::EditarTranslinearpalavras() {
    invert(MnuEditarTranslinearpalavras);
    if (Text1->isVisibleTo(this)) {
        Text1->hide();
        Text2->show();
        // The text is carried before the source box is emptied, so the copy reads the full
        // document.
        vorn::carryTextAndSelection(*Text1, *Text2);
        gTxtWWrap = 2;
        // Only the box in use holds the document.
        Text1->setText(QByteArray());
    } else if (Text2->isVisibleTo(this)) {
        Text1->show();
        Text2->hide();
        vorn::carryTextAndSelection(*Text2, *Text1);
        gTxtWWrap = 1;
        Text2->setText(QByteArray());
    }
    // Runs after either branch so the layout fits the box now shown.
    Form_Resize();
}

// With selection true only the selected text is previewed, otherwise the whole document. Form 2
// opens the HP48 preview and leaves gPreviewLineBreaks as it was; any other form is stored there
// before the normal preview opens.
void EditTextFrm::preview(bool selection, int form) {
    TextBox* box = boxInUse();
    if (!box) return;
    gPreviewText = selection ? box->SelText() : box->Text();
    if (form == 2) return ShowHp48PreviewWithWait();
    gPreviewLineBreaks = form;
    ShowNormalPreviewWithWait();
}

// Item 0 clears the letter styles; items 1 to 8 pick the letter at that index, so item 1 applies
// "B" and item 4 applies "|".
void EditTextFrm::applyStyle(int item) {
    static const char* const letters[] = {"", "B", "/", "U", "|", "D", "V", "E", "I"};
    if (item == 0) return LimparEstilosDeLetra();
    gStyleLetter = letters[item];
    AplicarEstilosDeLetra();
}

// The finished message shows even when no box is in use or the mode matches neither optimisation,
// in which case the text stays unchanged.
void EditTextFrm::OptimizarImagens() {
    if (TextBox* box = boxInUse()) {
        if (auto text = vorn::optimiseBlankCells(box->Text(), gImageOptimizeMode)) {
            // Replaced as one edit, so Undo brings the text back; the caret
            // then stands at the start.
            box->replaceText(*text);
        }
    }
    msgBox(vorn::kMsgOptimizationFinished, vbOKOnly, kProgramTitle);
}

// Only the selected bytes are optimised, and the result replaces the selection.
void EditTextFrm::OptimizarImagensSelecção() {
    if (TextBox* box = boxInUse()) {
        if (auto text = vorn::optimiseBlankCells(box->SelText(), gImageOptimizeMode))
            box->setSelText(*text);
    }
    msgBox(vorn::kMsgOptimizationFinished, vbOKOnly, kProgramTitle);
}

// Both optimisers read gImageOptimizeMode, so it has to be set before either runs.
void EditTextFrm::optimise(int mode, bool selection) {
    gImageOptimizeMode = mode;
    selection ? OptimizarImagensSelecção() : OptimizarImagens();
}

// The value of which indexes this table: 0 opens the image dialog, 1 the Grob dialog and 2 the
// Pelzo dialog.
void EditTextFrm::showInsertDialog(InsertDialog which) {
    static void (*const dialogs[])() = {MostrarEditTextInsertImageFrm, MostrarEditTextInsertGrobFrm,
                                        MostrarEditTextInsertPelzoFrm};
    dialogs[which]();
}

void EditTextFrm::MnuInserirLinhahorizontal_Click() {
    if (TextBox* box = boxInUse()) vorn::insertHorizontalLine(*box);
}

// Measures the box in use and writes the caret panel and the length panel; with no box in use the
// status bar keeps its old text.
void EditTextFrm::UpdateCaretStatus() {
    if (TextBox* box = boxInUse()) vorn::showCaretStatus(*StatusBar1, vorn::caretStatus(*box));
}

// The status is refreshed on every button, and a right press also opens the pop-up menu at the
// mouse pointer.
void EditTextFrm::Text_MouseDown(int, Qt::MouseButton button, QPoint) {
    UpdateCaretStatus();
    if (button == Qt::RightButton) openPopUpMenu(QCursor::pos());
}

// setTopMenusEnabled disables MnuPopUp along with the top menus, which also keeps this menu from
// opening.
void EditTextFrm::openPopUpMenu(const QPoint& at) {
    if (MnuPopUp->isEnabled()) ShowEditContextMenu(*this, *MnuPopUp, at);
}

// The box comes from the index the event wiring passes, not from boxInUse: 1 means Text1 and any
// other value means Text2.
void EditTextFrm::Text_Click(int index) {
    TextBox* box = index == 1 ? Text1 : Text2;
    gSavedCaretPos = int32_t(box->SelStart());
}

// Text3 is filled with the document and given the box's font and text colour before it prints;
// with no box in use nothing prints.
void EditTextFrm::Imprimir() {
    TextBox* box = boxInUse();
    if (!box) return;
    // The document prints as the characters it holds, even one that begins
    // like rich text.
    Text3->setText(box->Text());
    // The whole text is selected so that each setSel call after it styles all of it.
    Text3->setSelStart(0);
    Text3->setSelLength(Text3->textLength());
    const QFont font = box->font();
    Text3->setSelFontName(font.family());
    Text3->setSelFontSize(font.pointSizeF());
    Text3->setSelBold(font.bold());
    Text3->setSelItalic(font.italic());
    Text3->setSelColor(box->foreColor());
    Text3->setSelStrikeThru(font.strikeOut());
    Text3->setSelUnderline(font.underline());
    printText3();
}

void EditTextFrm::MnuFicheiroEnviarparaEdicaografica_Click() {
    vorn::SendTextToGraphicalEdition();
}

void EditTextFrm::MnuVerEcrainteiro_Click() {
    vorn::showTextFullScreen();
}

// The standard toolbar is toolbar 2 of the main window host, and the formatting toolbar is toolbar
// 3.
QToolBar* EditTextFrm::standardToolbar() const {
    return vorn::platform::mainWindowHost().toolbar(2);
}

QToolBar* EditTextFrm::formattingToolbar() const {
    return vorn::platform::mainWindowHost().toolbar(3);
}
