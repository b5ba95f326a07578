#include "graphic/edition_transfers.h"

#include "common/handover.h"
#include "common/save_question.h"
#include "core/graphic/edition_transfer.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;

namespace vorn {

namespace {

// The save question for a window about to be closed by a transfer. No keeps
// the content (it is moved, not dropped); Cancel stops the transfer.
template <class Window> bool mayLeave(Window& window, bool unsaved) {
    if (!unsaved) return true;
    return askToSaveChanges(
        window.Caption(), [&window] { window.FicheiroGuardarComo(); }, [] {});
}

// Unloads a document window without its save question.
template <class Window> void unloadQuietly(Window& window) {
    gSuppressSavePrompt = 1;
    window.unload();
    gSuppressSavePrompt = 0;
}

} // namespace

void SendTextToGraphicalEdition() {
    EditTextFrm* text = EditTextFrm::loaded();
    TextBox* from = text ? text->boxInUse() : nullptr;
    if (!from) return;
    if (!mayLeave(*text, hasUnsavedText(from->Text(), gSavedText))) return;
    // A document left unchanged (or saved at the question) stays unchanged
    // in the other edition; one whose changes were kept unsaved still asks.
    const bool unchanged = !hasUnsavedText(from->Text(), gSavedText);

    const QByteArray t = provisionalStyleMarks(from->Text());
    RichTextBox& scratch = *text->Text4;
    scratch.setText(t);
    scratch.setSelStart(0);
    scratch.setSelLength(scratch.textLength());
    const QFont font = from->font();
    scratch.setSelFontName(font.family());
    scratch.setSelFontSize(font.pointSizeF());
    scratch.setSelBold(font.bold());
    scratch.setSelItalic(font.italic());
    scratch.setSelColor(from->foreColor());
    scratch.setSelStrikeThru(font.strikeOut());
    scratch.setSelUnderline(font.underline());
    const QByteArray r = scratch.TextRTF();
    const QString caption = text->Caption();

    unloadQuietly(*text);
    clearDocumentPath();
    EditGraphFrm& graph = EditGraphFrm::showWindow();
    // A window already open keeps no file of its own for what it is given.
    graph.dropDocumentPath();
    graph.setCaption(caption);
    if (RichTextBox* to = graph.box()) to->setTextRTF(r);
    if (unchanged) graph.keepAsSavedCopy();
}

void SendPreviewToGraphicalEdition(const QByteArray& previewRtf,
                                   const std::function<void()>& unloadPreview) {
    EditTextFrm* text = EditTextFrm::loaded();
    const QString caption = text ? text->Caption() : kNoDocumentCaption;
    gSuppressSavePrompt = 1;
    if (unloadPreview) unloadPreview();
    if (text) text->unload();
    gSuppressSavePrompt = 0;
    clearDocumentPath();

    EditGraphFrm& graph = EditGraphFrm::showWindow();
    // A window already open keeps no file of its own for what it is given.
    graph.dropDocumentPath();
    graph.setCaption(caption);
    RichTextBox* to = graph.box();
    if (!to) return;
    to->setTextRTF(previewRtf);
    to->setSelStart(0);
    to->setSelLength(int(to->TextRTF().size()));
    to->setSelFontName(QStringLiteral("VORN"));
    to->setSelFontSize(10);
    to->setSelLength(0);
}

bool graphicalDocumentMayLeave() {
    EditGraphFrm* graph = EditGraphFrm::loaded();
    RichTextBox* from = graph ? graph->box() : nullptr;
    if (!from) return false;
    return mayLeave(*graph, from->textLength() != 0 && from->TextRTF() != gSavedText);
}

void SendGraphicToTextualEdition() {
    EditGraphFrm* graph = EditGraphFrm::loaded();
    RichTextBox* from = graph ? graph->box() : nullptr;
    if (!from || !graphicalDocumentMayLeave()) return;
    const bool unchanged = from->textLength() == 0 || from->TextRTF() == gSavedText;

    const QByteArray r = from->TextRTF();
    const QString caption = graph->Caption();
    unloadQuietly(*graph);
    clearDocumentPath();

    EditTextFrm& text = EditTextFrm::showWindow();
    // A window already open keeps no file of its own for what it is given.
    text.dropDocumentPath();
    text.setCaption(caption);
    RichTextBox& scratch = *text.Text4;
    scratch.setTextRTF(r);
    scratch.setSelStart(0);
    scratch.setSelLength(int(scratch.TextRTF().size()));
    scratch.setSelFontName(QStringLiteral("MS Sans Serif"));
    if (TextBox* to = text.boxInUse()) to->setText(scratch.Text());
    if (unchanged) text.keepAsSavedCopy();
}

void confirmSendGraphicToTextualEdition() {
    using namespace vorn::platform;
    const int answer = msgBox(QStringLiteral("Sending this document to the textual edition, may\r\n"
                                             "cause the lost of some formatting elements.\r\n"
                                             "Do you wish to proceed?"),
                              vbYesNo | vbQuestion, kProgramTitle);
    if (answer == vbYes) SendGraphicToTextualEdition();
}

} // namespace vorn
