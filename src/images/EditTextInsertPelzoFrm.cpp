/*
 * Reads a PELZO cell-text file, draws it into a preview box and pastes that text unchanged at the
 * caret of the text editor's box in use. Form_Load locks the text editor, asks for the file
 * through AbrirImagem and then draws the text, yielding as it goes. Form_Unload sets closing_,
 * stops the watch timer and undoes the lock. Text1 and read_ carry what was loaded over to Insert.
 * The 1 ms timer unloads the dialog once the text window is closed or hidden.
 */
#include "images/EditTextInsertPelzoFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/images/pelzo.h"
#include "edition/EditionWindow.h"
#include "edition/text_edition.h"
#include "images/picture_view.h"
#include "platform/common_dialog.h"
#include "platform/picture_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "text/text_editor_lock.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace vorn::platform;

namespace {

const QString kDesignCaption = QStringLiteral("Insert VORN image");
const QString kPelzoFilter = QStringLiteral("VORN Image File (*.vni)|*.vni|All files (*.*)|*.*|");
constexpr int kClientWidthTwips = 4560;
constexpr int kWidenedTwips = 4800;

} // namespace

EditTextInsertPelzoFrm::EditTextInsertPelzoFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(kDesignCaption);

    auto* frame = new QFrame(this);
    frame->setGeometry(0, 0, px(4800), px(2535));
    Picture3 = new QWidget(frame);
    Picture3->setGeometry(px(120), px(120), px(4335), px(2295));
    Picture3->setAutoFillBackground(true);
    Picture1 = new PictureBox(Picture3);
    Picture1->setBackColor(Qt::white);
    Picture1->setForeColor(Qt::black);
    Picture1->move(px(vorn::kPictureInsetTwips), px(vorn::kPictureInsetTwips));
    // An empty 132 x 65 picture gives the box its white area before any file is drawn.
    vorn::showCalculatorPicture(*Picture1, QImage(), 132, 65);
    VScroll1 = new QScrollBar(Qt::Vertical, frame);
    VScroll1->setGeometry(px(4440), px(120), px(255), px(2295));
    // The bar stays hidden unless Form_Load finds the drawn picture taller than the view.
    VScroll1->hide();

    // Close comes first in the tab order, so it has the focus.
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setGeometry(px(3360), px(2640), px(1095), px(375));
    Command2 = new QPushButton(QStringLiteral("&Insert"), this);
    Command2->setGeometry(px(2160), px(2640), px(1095), px(375));
    // The scroll bar spans 4440 to 4695 twips, past this 4560-twip client area, so Form_Load
    // widens the dialog to kWidenedTwips only when the bar is shown.
    setFixedSize(px(kClientWidthTwips), px(3090));

    connect(Command2, &QPushButton::clicked, this, &EditTextInsertPelzoFrm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EditTextInsertPelzoFrm::Command3_Click);
    closeOnEscape(Command3);
    connect(VScroll1, &QScrollBar::valueChanged, this, &EditTextInsertPelzoFrm::VScroll1_Change);

    Timer1 = new QTimer(this);
    // The watch starts in the constructor, so it already runs before Form_Load asks for the file.
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &EditTextInsertPelzoFrm::Timer1_Timer);
    Timer1->start();
}

EditTextInsertPelzoFrm::~EditTextInsertPelzoFrm() = default;

void EditTextInsertPelzoFrm::Form_Load() {
    vorn::lockTextEditor();
    // A stop left over from an earlier conversion would end the drawing at once and would also
    // make Insert do nothing.
    gStopConversion = 0;
    Text1.clear();
    // AbrirImagem runs a modal dialog and may show message boxes, and the events pumped there can
    // close and delete this form.
    QPointer<EditTextInsertPelzoFrm> self(this);
    AbrirImagem();
    if (!self || closing_) return;

    // Measuring and drawing yield at every byte; the dialog may close meanwhile.
    const vorn::PelzoPicture picture = vorn::drawPelzo(Text1, [&] {
        doEvents();
        // Returning false ends the drawing once the form is deleted, is unloading or a stop is
        // requested.
        return self && !closing_ && gStopConversion == 0;
    });
    if (!self || closing_) return;
    // A picture too large to size shows no preview; Insert still works.
    if (picture.status != vorn::PelzoPicture::TooLarge &&
        !(picture.status == vorn::PelzoPicture::Stopped && picture.image.isNull()))
        vorn::showCalculatorPicture(*Picture1, picture.image, picture.width, picture.height);
    if (vorn::setUpPictureScrollBar(*VScroll1, *Picture1)) setFixedWidth(px(kWidenedTwips));
}

void EditTextInsertPelzoFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // Set first, so a drawing still running inside Form_Load ends at its next yield.
    closing_ = true;
    Timer1->stop();
    vorn::unlockTextEditor();
}

void EditTextInsertPelzoFrm::AbrirImagem() {
    // The shared open dialog is set up again on every use, so title, filter and starting folder
    // are always this form's.
    CommonDialog& dlg = DialogFrm::instance().Dialog6;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kPelzoFilter,
               .folder = gDfDirIVn,
               .flags = cdlOFNFileMustExist});
    // A cancel leaves Text1 empty and read_ false, so Insert then does nothing.
    if (!dlg.ShowOpen()) return;
    const QString path = dlg.FileName;
    // Too-large and unreadable files are already reported to the user by readPictureFileOrSay; an
    // empty file returns nothing and no message.
    const std::optional<QByteArray> text = vorn::readPictureFileOrSay(path);
    if (!text) return;
    // The folder is remembered only after a successful read.
    gDfDirIVn = folderPrefixOf(path);
    setWindowTitle("Insert VORN image - " + fileTitleOf(path));
    Text1 = *text;
    // An empty file counts as nothing read.
    read_ = !Text1.isEmpty();
}

void EditTextInsertPelzoFrm::Command2_Click() {
    // Nothing read (a cancelled or failed open): the selection stays as it is.
    if (gStopConversion != 0 || !read_) return;
    // With no box in use nothing happens; each further click inserts the same text again.
    if (TextBox* box = vorn::textEditionBoxInUse()) box->setSelText(Text1);
}

void EditTextInsertPelzoFrm::Command3_Click() {
    unload();
}

void EditTextInsertPelzoFrm::ScrollInsertPreview() {
    // Moves the picture up by the bar's value in twips and records that value in lastScroll1_.
    vorn::scrollPicture(*VScroll1, *Picture1, lastScroll1_);
}

void EditTextInsertPelzoFrm::VScroll1_Change() {
    ScrollInsertPreview();
}

void EditTextInsertPelzoFrm::Timer1_Timer() {
    EditionWindow* editor = vorn::loadedTextEdition();
    // A closed window counts as not visible; a minimised one is still there.
    if (!editor || editor->isHidden()) unload();
}
