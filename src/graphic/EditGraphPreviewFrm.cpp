/*
 * Runs the graphic compile dialog. Form_Load binds a clsStyle to the window, resets the shared
 * counters, holds the main window and shows the options frame; OK records the optimisation level,
 * swaps to the progress frame and runs compileGraphicDocument with hooks that pump events and
 * update the labels. The result then goes by gGraphPreviewMode to the source view, an HP file or
 * the textual edition. working_ blocks closing and a second OK while the compiler runs, Cancel
 * sets gPreviewCancel for the stop hook to read, and a QPointer to the window is checked after
 * every event pump.
 */
#include "graphic/EditGraphPreviewFrm.h"

#include "graphic/edition_transfers.h"

#include "common/handover.h"
#include "common/save_question.h"
#include "common/settings_record.h"
#include "core/export/hp_string.h"
#include "core/graphic/graphic_compiler.h"
#include "edition/EditionWindow.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "graphic/edition_transfers.h"
#include "platform/common_dialog.h"
#include "platform/file_failure.h"
#include "platform/main_window_host.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace vorn::platform;

namespace {

// The sizes here are in twips: the options and progress frames are 3345 by 1815, the source view
// 8000 by 5000.
const QString kDesignCaption = QStringLiteral("Format");
constexpr int kFrameWidth = 3345;
constexpr int kFrameHeight = 1815;
constexpr int kSourceWidth = 8000;
constexpr int kSourceHeight = 5000;

// Labels are 285 twips high and plain text, so captions are never read as rich text.
QLabel* label(const QString& caption, QWidget* parent, int left, int top, int width) {
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(twipsRect(left, top, width, 285));
    return l;
}

// Whole percentages, truncated: 1 of 3 gives 33%; a whole of zero or less gives 0% instead of
// dividing by zero.
QString percent(qint64 part, qint64 whole) {
    return QString::number(whole > 0 ? part * 100 / whole : 0) + "%";
}

} // namespace

// All three frames sit at the origin and overlap; only one is shown at a time.
EditGraphPreviewFrm::EditGraphPreviewFrm()
    : SingleForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(kDesignCaption);

    Frame2 = new QFrame(this);
    Frame2->setGeometry(twipsRect(0, 0, kFrameWidth, kFrameHeight));
    Option1 = new QRadioButton(QStringLiteral("Normal"), Frame2);
    Option1->setGeometry(twipsRect(240, 120, 3000, 300));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("With partial optimization"), Frame2);
    Option2->setGeometry(twipsRect(240, 480, 3000, 300));
    Option3 = new QRadioButton(QStringLiteral("With total optimization"), Frame2);
    Option3->setGeometry(twipsRect(240, 840, 3000, 300));
    Command1 = new QPushButton(QStringLiteral("OK"), Frame2);
    Command1->setGeometry(twipsRect(1065, 1290, 1215, 375));

    Frame3 = new QFrame(this);
    Frame3->setGeometry(twipsRect(0, 0, kFrameWidth, kFrameHeight));
    Label4 = label(QStringLiteral("Total:"), Frame3, 240, 180, 1200);
    Label3 = label(QStringLiteral("0%"), Frame3, 1560, 180, 1500);
    Label5 = label(QStringLiteral("Images:"), Frame3, 240, 540, 1320);
    // Same place as Label5, kept hidden.
    Label8 = label(QStringLiteral("Format:"), Frame3, 240, 540, 1320);
    Label8->hide();
    Label6 = label(QStringLiteral("0%"), Frame3, 1560, 540, 1500);
    Label7 = label(QStringLiteral("(Searching ...)"), Frame3, 240, 900, 2800);
    Label7->hide();
    Command3 = new QPushButton(QStringLiteral("Cancel"), Frame3);
    Command3->setGeometry(twipsRect(1065, 1290, 1215, 375));
    Frame3->hide();

    Frame1 = new QFrame(this);
    Frame1->setGeometry(twipsRect(0, 0, 4200, 2400));
    // Text1, Text2 and Command2 live in the hidden Frame1 and are used only by Command2_Click.
    Text1 = new RichTextBox(Frame1);
    Text2 = new RichTextBox(Frame1);
    Command2 = new QPushButton(QStringLiteral("Command2"), Frame1);
    Frame1->hide();

    // Outside the visible area until the source view.
    Text3 = new RichTextBox(this);
    // Text3 stays hidden until showSource; Form_Resize then stretches it over the window.
    Text3->hide();

    // With autoDefault off, a focused button does not take over Return; only Command1 is the
    // default.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    // Return is OK while the options show; Escape is Cancel while the
    // compiler works, else the close box.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &EditGraphPreviewFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EditGraphPreviewFrm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EditGraphPreviewFrm::Command3_Click);
    closeOnEscape(Command3);
}

EditGraphPreviewFrm::~EditGraphPreviewFrm() = default;

void EditGraphPreviewFrm::Form_Load() {
    // A fresh style object per load replaces the previous one; setClient installs its event filter
    // on this window.
    gGraphPreviewStyle = std::make_unique<clsStyle>();
    gGraphPreviewStyle->setClient(this);
    // Reset so a cancel or count left by an earlier run does not affect this one.
    gSourceViewShown = 0;
    gPreviewCancel = 0;
    gCompileImageCount = 0;
    setWindowTitle(kDesignCaption);
    gGraphPreviewStyle->setToolWindow(true);
    gGraphPreviewStyle->setSizable(false);
    // Paired with releaseMainWindow in Form_Unload.
    vorn::holdMainWindow();
    hideFrame(Frame1);
    showFrame(Frame2);
    vorn::centreOnMainWindow(*this);
}

void EditGraphPreviewFrm::Form_Unload(int& cancel) {
    // While the stages run the window stays; Cancel is the way out.
    if (working_) {
        // Setting cancel keeps the window open.
        cancel = 1;
        return;
    }
    vorn::releaseMainWindow();
    hide();
}

void EditGraphPreviewFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditGraphPreviewFrm::Form_Resize() {
    // Only in the source view does Text3 fill the window.
    if (gSourceViewShown != 1) return;
    Text3->setGeometry(0, 0, width(), height());
}

void EditGraphPreviewFrm::showFrame(QFrame* frame) {
    frame->move(0, 0);
    frame->show();
    // The window takes the shown frame's size; as Form_Load made it not sizable, that size is
    // fixed.
    if (gGraphPreviewStyle) gGraphPreviewStyle->resizeClient(frame->size());
}

void EditGraphPreviewFrm::hideFrame(QFrame* frame) {
    frame->hide();
}

void EditGraphPreviewFrm::Command2_Click() {
    // Text2 gets the source's RTF code as plain text.
    Text1->setTextRTF(gGraphPreviewSource);
    Text2->setText(Text1->TextRTF());
}

void EditGraphPreviewFrm::Command3_Click() {
    // Only raises the flag; the compiler sees it at its next shouldStop call.
    gPreviewCancel = 1;
}

void EditGraphPreviewFrm::Command1_Click() {
    // A click delivered by the event pumps below must not start a second compile.
    if (working_) return;
    // The last checked option wins; with none checked the level stays 1.
    int level = 1;
    if (Option1->isChecked()) level = 1;
    if (Option2->isChecked()) level = 2;
    if (Option3->isChecked()) level = 3;
    gGraphPreviewOptimize = level;
    QPointer<EditGraphPreviewFrm> self(this);
    // Pumping events can close this window: self goes null if it was deleted, and loaded() differs
    // if it was unloaded.
    doEvents();
    // Closed meanwhile: nothing starts.
    if (!self || EditGraphPreviewFrm::loaded() != this) return;

    // Set before the frames swap, so Form_Unload refuses to close from here on.
    working_ = true;
    hideFrame(Frame2);
    setWindowTitle(QStringLiteral("Compiling source-code..."));
    gGraphPreviewStyle->setToolWindow(true);
    // The close box goes while the compiler works, leaving Cancel as the only way out.
    gGraphPreviewStyle->setControlBox(false);
    gGraphPreviewStyle->setSizable(false);
    gGraphPreviewStyle->setTopMost(true);
    showFrame(Frame3);
    doEvents();

    vorn::graphic::CompilerHooks hooks;
    // Each check pumps events, so repaints and Cancel clicks are handled during the compile; it
    // stops if the window is gone or Cancel was pressed.
    hooks.shouldStop = [self] {
        doEvents();
        return !self || gPreviewCancel == 1;
    };
    // For example, position 250 of length 1000 shows 25%.
    hooks.progress = [self](qint64 position, qint64 length) {
        if (self) self->Label3->setText(percent(position, length));
    };
    // The image count is kept even if the window is gone.
    hooks.pictureStarted = [self](int number) {
        gCompileImageCount = number;
        if (!self) return;
        self->Label5->setText("Image " + QString::number(number) + ":");
        self->Label6->setText(QStringLiteral("0%"));
    };
    hooks.pictureProgress = [self](int value) {
        if (self) self->Label6->setText(QString::number(value) + "%");
    };
    const vorn::graphic::CompileResult compiled = vorn::graphic::compileGraphicDocument(
        gGraphPreviewSource, gGraphPreviewOptimize, gGraphPreviewMode, hooks);
    // The window was deleted during the compile: nothing of it may be touched.
    if (!self) return;
    working_ = false;
    gStyleMarkChar = QByteArray(1, vorn::graphic::kProvisionalMark);

    using End = vorn::graphic::CompileResult::End;
    // The flag is checked again: a Cancel pressed after the last stop check still discards the
    // result.
    if (compiled.end == End::Stopped || gPreviewCancel == 1) {
        unload();
        return;
    }
    if (compiled.end == End::Unreadable) {
        // Leaves top-most so the message box is not hidden behind the window.
        gGraphPreviewStyle->setTopMost(false);
        msgBox("The document could not be compiled.\r\n" + compiled.error, vbOKOnly | vbExclamation,
               kProgramTitle);
        if (self) unload();
        return;
    }

    // The progress labels give way to one status line while the chosen mode runs.
    Label3->hide();
    Label4->hide();
    Label6->hide();
    Label5->setText(QStringLiteral("     Optimizing..."));
    // Every mode reads the compiled text back from Text3.
    Text3->setText(compiled.text);

    switch (gGraphPreviewMode) {
    case vorn::graphic::kModeShowSource:
        showSource();
        break;
    case vorn::graphic::kModeHpFile:
        // Leaves top-most so the save dialog can show above the window.
        gGraphPreviewStyle->setTopMost(false);
        FicheiroGuardarComo();
        // The dialog runs its own event loop, during which this window may have been deleted.
        if (self) unload();
        break;
    case vorn::graphic::kModeSendToText:
        sendToTextualEdition(Text3->Text());
        if (self) unload();
        break;
    default:
        unload();
        break;
    }
}

void EditGraphPreviewFrm::showSource() {
    // Lets Form_Resize stretch Text3 over the window from now on.
    gSourceViewShown = 1;
    setWindowTitle(QStringLiteral("Source-code"));
    hideFrame(Frame1);
    hideFrame(Frame2);
    hideFrame(Frame3);
    // Back to normal window decorations, with the close box and not on top.
    gGraphPreviewStyle->setToolWindow(false);
    gGraphPreviewStyle->setControlBox(true);
    gGraphPreviewStyle->setTopMost(false);
    gGraphPreviewStyle->resizeClient(
        QSize(twipsToPixels(kSourceWidth), twipsToPixels(kSourceHeight)));
    // Centred on the primary screen, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
    Text3->show();
    Form_Resize();
    // The whole text is selected to set its face and size, then the selection collapses to the
    // start.
    Text3->setSelStart(0);
    Text3->setSelLength(Text3->textLength());
    Text3->setSelFontName(QStringLiteral("VORN"));
    Text3->setSelFontSize(10);
    Text3->setSelStart(0);
    Text3->setSelLength(0);
}

void EditGraphPreviewFrm::FicheiroGuardarComo() {
    CommonDialog& dlg = DialogFrm::instance().Dialog11;
    dlg.setUp({.title = QStringLiteral("Save As HP file"),
               .filter = QStringLiteral("All files (*.*)|*.*|"),
               .filterIndex = 2,
               .folder = gDefltDir,
               .flags = cdlOFNOverwritePrompt | cdlOFNFileMustExist});
    // A cancelled dialog or an empty name both count as cancelled for the caller.
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) {
        gSaveAsCancelled = 1;
        return;
    }
    QString error;
    if (!vorn::writeHpStringFile(dlg.FileName, Text3->Text(), &error)) {
        // The old file, if any, is left as it was; say so rather than close
        // as if the text were saved.
        gSaveAsCancelled = 1;
        reportFileFailure(FileAccess::Write, dlg.FileName, error);
        return;
    }
    // The next dialog opens in the folder of the file just written.
    gDefltDir = folderPrefixOf(dlg.FileName);
    gSaveAsCancelled = 0;
}

void EditGraphPreviewFrm::sendToTextualEdition(const QByteArray& text) {
    // Stored first; after the windows close it fills the new textual box.
    gTransferText = text;
    // A textual document already open would be replaced: its own close asks
    // about unsaved text first, and a cancel there keeps both documents.
    if (EditionWindow* open = vorn::loadedTextEdition())
        if (!open->unload()) return;
    // So does the graphical document's, before it closes without its own.
    if (vorn::loadedGraphicEdition() && !vorn::graphicalDocumentMayLeave()) return;
    // The graphical document's save question was already asked above, so its unload must not ask
    // again; the flag is cleared straight after.
    gSuppressSavePrompt = 1;
    if (EditionWindow* graphic = vorn::loadedGraphicEdition()) graphic->unload();
    gSuppressSavePrompt = 0;
    // The compiled text has no file yet: a Save must not write it over the
    // graphical document's file.
    vorn::clearDocumentPath();
    vorn::showTextEdition();
    // No text is set if the textual edition has no box in use.
    if (vorn::platform::TextBox* box = vorn::textEditionBoxInUse()) box->setText(gTransferText);
}
