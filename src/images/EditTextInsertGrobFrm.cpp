/*
 * Reads an ASCII GROB file, draws it into Picture1 and, on Insert, encodes that drawing into
 * graphic-cell text that replaces the selection of the text window's box in use. Form_Load locks
 * the text editor, asks for the file through AbrirImagem into Text1, and draws it with VerGrob.
 * Command2_Click sets the size globals from the drawn picture, then LerFigura encodes it and
 * overwrites Text1 with the cells. The global gStopConversion is shared by Stop, Close and
 * Form_Unload, and closing_ and QPointer checks follow every doEvents call because the event loop
 * can close or destroy the dialog in the middle of a run. A 1 ms timer unloads the dialog once the
 * text window is gone or hidden.
 */
#include "images/EditTextInsertGrobFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/images/cell_drawing.h"
#include "core/images/grob.h"
#include "core/images/picture_encoder.h"
#include "edition/EditionWindow.h"
#include "edition/text_edition.h"
#include "images/picture_view.h"
#include "platform/common_dialog.h"
#include "platform/picture_box.h"
#include "platform/progress_bar.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "text/text_editor_lock.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace vorn::platform;

namespace {

const QString kDesignCaption = QStringLiteral("Insert HP Grob");
const QString kGrobFilter =
    QStringLiteral("ASCII GROB (*.grb,*.gro)|*.grb;*.gro|All files (*.*)|*.*|");
// The preview frame, its scroll bar included, with the window's margin on
// both sides.
constexpr int kWidthTwips = 4935;

} // namespace

// Geometry is given in twips and turned into screen pixels by px; the timer starts here, so the
// watch on the text window runs from construction on.
EditTextInsertGrobFrm::EditTextInsertGrobFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(kDesignCaption);

    Frame2 = new QGroupBox(QStringLiteral("Pré-visualização "), this);
    Frame2->setGeometry(px(120), px(60), px(4695), px(2715));
    Picture3 = new QWidget(Frame2);
    Picture3->setGeometry(px(120), px(300), px(4335), px(2295));
    Picture3->setAutoFillBackground(true);
    Picture1 = new PictureBox(Picture3);
    Picture1->setBackColor(Qt::white);
    Picture1->setForeColor(Qt::black); // pure black, so what is drawn encodes back
    Picture1->move(px(vorn::kPictureInsetTwips), px(vorn::kPictureInsetTwips));
    // An empty image at 132 by 65 is the starting picture, which stays if no GROB is ever read.
    vorn::showCalculatorPicture(*Picture1, QImage(), 132, 65);
    VScroll1 = new QScrollBar(Qt::Vertical, Frame2);
    VScroll1->setGeometry(px(4455), px(300), px(240), px(2295));
    // Hidden at first; Form_Load gives it to setUpPictureScrollBar after the final picture is
    // drawn.
    VScroll1->hide();

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(px(120), px(2850), px(4695), px(255));
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(px(120), px(3120), px(4695), px(120));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(px(120), px(3300), px(4695), px(255));
    ProgressBar1->setTextVisible(false);
    // A 0..1 range shows an empty bar; the encoder's progress callback later sets the range to
    // max(1, maximum).
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    Command2 = new QPushButton(QStringLiteral("&Insert"), this);
    Command2->setGeometry(px(1320), px(3660), px(1095), px(375));
    Command4 = new QPushButton(QStringLiteral("&Stop"), this);
    Command4->setGeometry(px(2520), px(3660), px(1095), px(375));
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setGeometry(px(3720), px(3660), px(1095), px(375));
    setFixedSize(px(kWidthTwips), px(4155));

    connect(Command2, &QPushButton::clicked, this, &EditTextInsertGrobFrm::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &EditTextInsertGrobFrm::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &EditTextInsertGrobFrm::Command3_Click);
    closeOnEscape(Command3);
    connect(VScroll1, &QScrollBar::valueChanged, this, &EditTextInsertGrobFrm::VScroll1_Change);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &EditTextInsertGrobFrm::Timer1_Timer);
    Timer1->start();
}

EditTextInsertGrobFrm::~EditTextInsertGrobFrm() = default;

void EditTextInsertGrobFrm::Form_Load() {
    // Paired with unlockTextEditor in Form_Unload, which runs however the dialog closes.
    vorn::lockTextEditor();
    gStopConversion = 0;
    Text1.clear();
    // AbrirImagem runs a file dialog; the pointer and closing_ tell whether this dialog was closed
    // or destroyed meanwhile, and then nothing more is drawn.
    QPointer<EditTextInsertGrobFrm> self(this);
    AbrirImagem();
    if (!self || closing_) return;
    // Blanked again before VerGrob so that a cancelled or unreadable file, or a reported GROB
    // problem, leaves the blank 132 by 65 picture.
    vorn::showCalculatorPicture(*Picture1, QImage(), 132, 65);
    VerGrob();
    // Bounds are set after drawing because they depend on the drawn picture's height.
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
}

void EditTextInsertGrobFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // However the dialog closes, a running encoding stops at its next step
    // and then finds the dialog gone.
    gStopConversion = 1;
    closing_ = true;
    Timer1->stop();
    vorn::unlockTextEditor();
}

void EditTextInsertGrobFrm::AbrirImagem() {
    CommonDialog& dlg = DialogFrm::instance().Dialog7;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kGrobFilter,
               .folder = gDfDirIGr,
               .flags = cdlOFNFileMustExist});
    if (!dlg.ShowOpen()) return;
    const QString path = dlg.FileName;
    const std::optional<QByteArray> text = vorn::readPictureFileOrSay(path);
    if (!text) return;
    // The folder is remembered only after the file was read, so a failed read keeps the previous
    // starting folder.
    gDfDirIGr = folderPrefixOf(path);
    setWindowTitle("Insert GROB - " + fileTitleOf(path));
    Text1 = *text;
}

void EditTextInsertGrobFrm::VerGrob() {
    if (Text1.isEmpty()) return; // nothing was read: the blank picture stays
    const vorn::GrobPicture grob = vorn::readGrob(Text1);
    // The declared size is shown even when sayGrobProblem then reports a problem; only a missing
    // keyword leaves the label as it was.
    if (grob.status != vorn::GrobStatus::NoKeyword) Label1->setText(vorn::grobSizeText(grob));
    // On a reported problem the picture and drawn_ keep their earlier values.
    if (vorn::sayGrobProblem(grob)) return;
    vorn::showCalculatorPicture(*Picture1, grob.image, grob.boxWidth(), int(grob.height));
    // A GROB of height 0 is drawn but leaves Insert with nothing to do.
    drawn_ = grob.height > 0;
}

void EditTextInsertGrobFrm::LerFigura() {
    QPointer<EditTextInsertGrobFrm> self(this);
    const vorn::EncodedPicture encoded = vorn::encodePicture(
        Picture1->image(), gPicWidth, gPicHeight,
        [&self] {
            doEvents();
            return !self || self->closing_ || gStopConversion != 0;
        },
        [self](int32_t value, int32_t maximum) {
            if (!self || self->closing_) return;
            vorn::platform::setProgressBar(*self->ProgressBar1, 0, std::max(1, maximum), value);
        },
        vorn::kScreenPixelsPerCellPixel);
    // The cell counts are stored even when the run ended early or the dialog closed.
    gPicCellCols = encoded.cellCols;
    gPicCellRows = encoded.cellRows;
    if (!self || closing_) return;
    // A run ended by the stop flag still lands here; Command2_Click checks the flag before
    // inserting.
    Text1 = encoded.text;
}

void EditTextInsertGrobFrm::Command2_Click() {
    // With no GROB read there is nothing to insert: the selection stays.
    if (!drawn_) return;
    QPointer<EditTextInsertGrobFrm> self(this);
    // Integer division turns the picture's twips into whole calculator pixels, dropping any
    // remainder.
    gPicWidth = Picture1->widthTwips() / vorn::kTwipsPerCalculatorPixel;
    gPicHeight = Picture1->heightTwips() / vorn::kTwipsPerCalculatorPixel;
    // Cleared so that an earlier Stop does not end this run at its first step.
    gStopConversion = 0;
    LerFigura();
    if (!self || closing_ || gStopConversion != 0) return;
    // With no box in use nothing is inserted; each click inserts a fresh encoding at the current
    // selection.
    if (TextBox* box = vorn::textEditionBoxInUse()) box->setSelText(Text1);
}

void EditTextInsertGrobFrm::Command4_Click() {
    // Only raises the flag; the encoder notices it at its next stop test.
    gStopConversion = 1;
}

void EditTextInsertGrobFrm::Command3_Click() {
    gStopConversion = 1;
    unload();
}

void EditTextInsertGrobFrm::VScroll1_Change() {
    vorn::scrollPicture(*VScroll1, *Picture1, lastScroll1_);
}

void EditTextInsertGrobFrm::Timer1_Timer() {
    EditionWindow* editor = vorn::loadedTextEdition();
    // A closed window counts as not visible; a minimised one is still there.
    if (!editor || editor->isHidden()) unload();
}
