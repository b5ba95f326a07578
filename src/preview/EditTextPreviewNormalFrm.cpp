#include "preview/EditTextPreviewNormalFrm.h"

#include "common/preview_headings.h"
#include "common/save_question.h"
#include "common/settings_record.h"
#include "core/preview/preview_compiler.h"
#include "core/preview/preview_document.h"
#include "core/preview/preview_faces.h"
#include "core/rtf/rtf_writer.h"
#include "edition/EditionWindow.h"
#include "edition/text_edition.h"
#include "graphic/edition_transfers.h"
#include "platform/focus_mark.h"
#include "platform/main_window_host.h"
#include "platform/paths.h"
#include "platform/readable_colour.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/toolbar_icons.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/WaitFrm.h"
#include "preview/compile_handover.h"
#include "preview/preview_host.h"
#include "preview/progress_hooks.h"
#include "preview/rich_text_printing.h"

#include <QAction>
#include <QApplication>
#include <QStyle>

using namespace vorn::preview;
using vorn::platform::px;
using vorn::platform::RichTextBox;

namespace {

// Paper is paper: the page shows as it prints, the desktop's window text
// on white where it reads there, else black.
const QColor kPaper(255, 255, 255);

QColor ink() {
    return vorn::platform::readableOn(QApplication::palette().color(QPalette::WindowText), kPaper);
}

void setWaitBar1ToOne() {
    if (WaitFrm* w = WaitFrm::loaded())
        w->ProgressBar1->setValue(
            qBound(w->ProgressBar1->minimum(), 1, w->ProgressBar1->maximum()));
}

// The buttons: key, tooltip, picture.
struct ButtonRow {
    const char* key;
    const char* tooltip;
    const char* icon;
};
constexpr ButtonRow kButtons[] = {
    {"Open", "Open", "Open"},
    {"Save", "Save", "Save"},
    {"Print", "Print", "Print"},
    {"Copy", "Copy", "Copiar"},
    {"MenuPreview", "Menu", nullptr},
    {"EnviarGraphic", "Send to graphical edition", "Enviar para edição gráfica"},
};

} // namespace

// A dialog of the main window, so that it stays above it while the main
// window is held; sizable, with a maximise button but none to minimise (a
// minimised preview would leave nothing to click, the main window being held).
EditTextPreviewNormalFrm::EditTextPreviewNormalFrm()
    : SingleForm(ownerWindow(), Qt::Dialog | Qt::WindowMaximizeButtonHint) {
    setObjectName("EditTextPreviewNormalFrm");
    setWindowTitle(QStringLiteral("Preview"));
    setWindowIcon(vorn::toolbarIcon(QStringLiteral("Pré-visualizar normal")));
    resize(px(9465), px(6465));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setGeometry(0, 0, width(), px(360));
    for (const ButtonRow& row : kButtons) {
        const QString key = QString::fromUtf8(row.key);
        const QIcon icon = row.icon ? vorn::toolbarIcon(QString::fromUtf8(row.icon))
                                    : style()->standardIcon(QStyle::SP_FileDialogListView);
        QAction* a = Toolbar1->addAction(icon, QString::fromUtf8(row.tooltip));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(row.tooltip));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // Tab reaches the buttons (Return or Space presses them); a click
        // still leaves the focus in the box. The style's own mark is a pale
        // tint: the keyboard's place is marked plainly, clear of the picture.
        QWidget* button = Toolbar1->widgetForAction(a);
        button->setFocusPolicy(Qt::TabFocus);
        vorn::platform::showFocusMarkAboveAndBelow(*button);
    }

    Text4 = new RichTextBox(this);
    Text4->setObjectName("Text4");
    Text4->move(0, px(360));
    Text4->setVisible(false);
    QPalette page = Text4->palette();
    page.setColor(QPalette::Base, kPaper);
    page.setColor(QPalette::Text, ink());
    Text4->setPalette(page);
    // Tab leaves the box for the toolbar rather than typing a tab.
    Text4->setTabChangesFocus(true);
    Text4->setAccessibleName(QStringLiteral("Preview"));
    Text4->keepUnderlinesClear();
    closeOnEscape();
}

QAction* EditTextPreviewNormalFrm::button(const QString& key) const {
    return Toolbar1->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

void EditTextPreviewNormalFrm::Form_Load() {
    CompileTextPreview();
    Form_Resize();
    if (vorn::platform::loadedMainWindowHost()) vorn::centreOnMainWindow(*this);
}

void EditTextPreviewNormalFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // The navigator shows this window's headings: it goes with it.
    if (auto* navigator = EditTextPreviewNormalMenuFrm::loaded()) navigator->unloadNow();
    releaseMainWindow();
    hide();
    focusMainThenTextWindow();
}

void EditTextPreviewNormalFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditTextPreviewNormalFrm::Form_Resize() {
    // The box fills the client area under the toolbar.
    Toolbar1->setGeometry(0, 0, width(), px(360));
    const int w = width();
    const int h = height() - Toolbar1->height();
    // A window too small for the box leaves it as it was.
    if (w < 0) return;
    Text4->resize(w, Text4->height());
    if (h < 0) return;
    Text4->resize(w, h);
}

// ------------------------------------------------------------------ compile

void EditTextPreviewNormalFrm::CompileTextPreview() {
    // As the holding window, the file and print dialogs and the boxes open
    // over it and give the keyboard back to it as they close.
    holdMainWindow(this);
    WaitFrm& wait = WaitFrm::instance();
    WaitFrm::setCaption(wait.Label1, "Compiling preview...");
    wait.Label1->move((wait.width() - wait.Label1->width()) / 2, wait.Label1->y());
    WaitFrm::setCaption(wait.Label2, "Fase 1/4");
    wait.Label2->move((wait.width() - wait.Label2->width()) / 2 - px(300), wait.Label2->y());

    gPreviewCancel = 0; // a stale stop from earlier work stops nothing
    // This preview's headings only: none until its own phase 4 ends.
    clearHeadings();
    const CompileOutcome outcome =
        compileTextPreview(gPreviewText, gPreviewLineBreaks == 1, waitWindowHooks(kPaper, ink()));
    gPreviewText = outcome.previewText;
    storeLastCellBlock(outcome.preview);

    auto show = [this, &outcome] {
        const std::unique_ptr<QTextDocument> document =
            buildPreviewDocument(outcome.preview, PreviewFaces::detect(), kPaper, ink());
        Text4->setTextRTF(vorn::writeRtf(*document));
        // The file keeps no readings: the pictures get theirs again.
        setPictureReadings(*Text4->document(), pictureReadings(outcome.preview));
        Text4->setSelStart(0);
        Text4->setVisible(true);
        // The keys start in the text, not on the toolbar's first button.
        Text4->setFocus(Qt::OtherFocusReason);
    };
    switch (outcome.end) {
    case CompileEnd::Cancelled:
        setWaitBar1ToOne();
        if (WaitFrm* w = WaitFrm::loaded()) w->hide();
        return;
    case CompileEnd::Short:
        setWaitBar1ToOne();
        show();
        if (WaitFrm* w = WaitFrm::loaded()) w->hide();
        return;
    case CompileEnd::Completed:
        break;
    }
    storeHeadings(outcome.preview.headings);
    show();
    if (WaitFrm* w = WaitFrm::loaded()) w->unload();
}

// ------------------------------------------------------------------ toolbar

void EditTextPreviewNormalFrm::Toolbar1_ButtonClick(const QString& key) {
    if (key == "Open")
        AbrirFicheiro();
    else if (key == "Save")
        GuardarComoFicheiro();
    else if (key == "Print")
        Imprimir();
    else if (key == "Copy")
        copyAll();
    else if (key == "MenuPreview")
        showHeadingNavigator();
    else if (key == "EnviarGraphic")
        sendToGraphicalEdition();
}

namespace {

// Dialog10 set up for an RTF file, starting in the folder of the last one.
DialogFrm::Dialog& rtfDialog(const QString& title, int flags) {
    DialogFrm::Dialog& d = DialogFrm::instance().Dialog10;
    d.setUp({.title = title,
             .filter = QStringLiteral("Rich Text Format (RTF) (*.rtf)|*.rtf|"),
             .folder = gDfDirPrN,
             .flags = flags});
    return d;
}

} // namespace

void EditTextPreviewNormalFrm::AbrirFicheiro() {
    DialogFrm::Dialog& d = rtfDialog(QStringLiteral("Open"), vorn::platform::cdlOFNFileMustExist);
    if (!d.ShowOpen()) return;
    gDfDirPrN = vorn::platform::folderPrefixOf(d.FileName);
    // A file that does not load leaves the preview as it was, silently.
    Text4->LoadFile(d.FileName);
}

void EditTextPreviewNormalFrm::GuardarComoFicheiro() {
    DialogFrm::Dialog& d =
        rtfDialog(QStringLiteral("Save"),
                  vorn::platform::cdlOFNFileMustExist | vorn::platform::cdlOFNOverwritePrompt);
    if (!d.ShowSave()) return;
    gDfDirPrN = vorn::platform::folderPrefixOf(d.FileName);
    Text4->SaveFile(d.FileName);
}

void EditTextPreviewNormalFrm::Imprimir() {
    printWithPrintDialog(*Text4, kPrintDialogFlags);
}

void EditTextPreviewNormalFrm::copyAll() {
    Text4->setSelStart(0);
    Text4->setSelLength(Text4->textLength());
    Text4->setFocus();
    Text4->copy();
    vorn::platform::doEvents();
    Text4->setSelLength(0);
}

void EditTextPreviewNormalFrm::sendToGraphicalEdition() {
    if (!confirmSendPreviewToGraphicalEdition()) return;
    vorn::SendPreviewToGraphicalEdition(Text4->TextRTF(), [this] { unload(); });
}

bool confirmSendPreviewToGraphicalEdition() {
    const int answer = vorn::platform::msgBox(
        QStringLiteral("Sending this document to the graphical edition, may\r\n"
                       "cause the lost of some formatting elements.\r\n"
                       "Do you wish to proceed?"),
        vorn::platform::vbYesNo | vorn::platform::vbQuestion, QStringLiteral("VORN"));
    if (answer != vorn::platform::vbYes) return false;
    // The textual document closes with the send: its unsaved changes get the
    // usual question first.
    EditionWindow* text = vorn::loadedTextEdition();
    if (!text) return true;
    vorn::platform::TextBox* box = vorn::textEditionBoxInUse();
    if (!box || !vorn::hasUnsavedText(box->Text(), gSavedText)) return true;
    // No lets the document go as it is: it is not emptied, its caption goes
    // over to the graphical window.
    return vorn::askToSaveChanges(
        text->Caption(), [text] { text->FicheiroGuardarComo(); }, [] {});
}
