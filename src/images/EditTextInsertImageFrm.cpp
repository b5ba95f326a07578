/*
 * Loads a PC picture, scales it into a work picture at a size typed in calculator pixels, and
 * either previews the graphic-cell encoding or inserts the cells at the selection of the text
 * window's box in use. AbrirImagem decodes the file into Picture2; RefreshPicture checks the typed
 * size, sets gPicWidth and gPicHeight, resizes Picture1 at 30 twips a pixel and draws the scaled
 * copy. LerFigura encodes Picture1 into Text1; Preview measures and draws those cells into
 * Picture5 inside Frame3, which is laid over the source view, while Insert puts Text1 into the
 * box. gStopConversion is shared by Stop, Close and Form_Unload, and closing_ and QPointer checks
 * follow doEvents calls because the event loop can close the dialog mid-run. The text editor stays
 * locked from load to unload, and a 1 ms timer unloads the dialog when the text window is gone or
 * hidden.
 */
#include "images/EditTextInsertImageFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/large_buffer.h"
#include "core/base/legacy_number.h"
#include "core/base/read_file.h"
#include "core/images/cell_drawing.h"
#include "core/images/graphic_cell.h"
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
#include "platform/ui.h"
#include "platform/up_down.h"
#include "text/text_editor_lock.h"

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace vorn::platform;

namespace {

const QString kDesignCaption = QStringLiteral("Insert BMP GIF JPG ...");
const QString kImageFilter = QStringLiteral(
    "Image files |*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur|Bitmap (*.bmp)|*.bmp|GIF "
    "(*.gif)|*.gif|JPEG (*.jpg,*.jpeg,*.jpe,*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|Icon "
    "(*.ico)|*.ico|Cursor (*.cur)|*.cur|All files (*.*)|*.*|");
const QString kMsgNotAPicture = QStringLiteral("Image format not recognized.");
// The 1092 here matches kMaxBuildablePixels: 32767 / 30 is 1092 in integer division.
const QString kMsgBadSize =
    QStringLiteral("Width and height must be whole numbers from 1 to 1092 pixels.");

// A calculator pixel is 30 twips on each axis.
constexpr int kTwipsPerCellPixel = 30;
// The largest size whose picture fits in 16-bit twips.
constexpr int kMaxBuildablePixels = 32767 / kTwipsPerCellPixel;
// The viewports show this much of the work picture without a scroll bar.
constexpr int kViewHeightTwips = 1950;
// The fixed width used once a scroll bar is shown, 195 twips more than the normal 4680.
constexpr int kWidenedTwips = 4875;
constexpr int kPictureInsetTwips = 120;
// Ten screen pixels' worth of twips, used for both the single step and the page step.
constexpr int kScrollStepTwips = 10 * kTwipsPerPixel;

// The whole number a size box stands for: leading blanks skipped, reading up
// to the first character that cannot continue a number, halves to even.
double sizeValue(const QString& text) {
    return vorn::leadingNumber(text);
}

} // namespace

EditTextInsertImageFrm::EditTextInsertImageFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(kDesignCaption);
    // Closing then does not delete the dialog object.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The source view: size boxes, the work picture in its viewport, buttons.
    Frame2 = new QFrame(this);
    Frame2->setGeometry(px(120), px(60), px(4650), px(3450));
    Label1 = new QLabel(QStringLiteral("Width:"), Frame2);
    Label1->setGeometry(px(60), px(90), px(600), px(300));
    Text2 = new QLineEdit(QStringLiteral("132"), Frame2);
    Text2->setGeometry(px(660), px(60), px(700), px(330));
    UpDown1 = new UpDown(Frame2);
    UpDown1->setGeometry(px(1365), px(60), px(240), px(330));
    // The arrows reach 132 wide and 1090 high; larger typed values are judged by typedSize alone.
    UpDown1->setRange(1, 132);
    UpDown1->setValue(132);
    Label2 = new QLabel(QStringLiteral("Height:"), Frame2);
    Label2->setGeometry(px(1800), px(90), px(650), px(300));
    Text3 = new QLineEdit(QStringLiteral("65"), Frame2);
    Text3->setGeometry(px(2460), px(60), px(700), px(330));
    UpDown2 = new UpDown(Frame2);
    UpDown2->setGeometry(px(3165), px(60), px(240), px(330));
    UpDown2->setRange(1, 1090);
    UpDown2->setValue(65);
    UpDown1->nameAfter(*Label1, *Text2);
    UpDown2->nameAfter(*Label2, *Text3);

    // The same three builders serve both views, so the preview's viewport, picture and bar sit
    // exactly where the source view's do.
    auto viewport = [](QWidget* parent) {
        auto* v = new QWidget(parent);
        v->setGeometry(0, px(480), px(4335), px(2295));
        v->setAutoFillBackground(true);
        return v;
    };
    auto workPicture = [](QWidget* viewport) {
        auto* p = new PictureBox(viewport);
        p->setBackColor(Qt::white);
        p->setForeColor(QColor(0, 0, 0)); // window text in the standard scheme
        p->move(px(kPictureInsetTwips), px(kPictureInsetTwips));
        // 3960 by 1950 twips is 132 by 65 calculator pixels at 30 twips each, the sizes the boxes
        // start with.
        p->setSizeTwips(3960, 1950);
        p->Cls();
        return p;
    };
    auto scrollBar = [](QWidget* parent) {
        auto* s = new QScrollBar(Qt::Vertical, parent);
        s->setGeometry(px(4335), px(480), px(240), px(2295));
        s->hide();
        return s;
    };
    Picture3 = viewport(Frame2);
    Picture1 = workPicture(Picture3);
    VScroll1 = scrollBar(Frame2);
    Command1 = new QPushButton(QStringLiteral("Preview"), Frame2);
    Command1->setGeometry(0, px(2900), px(1300), px(400));
    Command4 = new QPushButton(QStringLiteral("&Stop"), Frame2);
    Command4->setGeometry(px(1500), px(2900), px(1300), px(400));
    Command5 = new QPushButton(QStringLiteral("&Open"), Frame2);
    Command5->setGeometry(px(3000), px(2900), px(1300), px(400));

    // The preview view, laid over the source view once a preview is asked.
    Frame3 = new QFrame(this);
    // Same place as the source view and filling its background, so once shown it hides the source
    // view completely.
    Frame3->setGeometry(Frame2->geometry());
    Frame3->setAutoFillBackground(true);
    Picture4 = viewport(Frame3);
    Picture5 = workPicture(Picture4);
    VScroll2 = scrollBar(Frame3);
    Frame3->hide();

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(px(120), px(3540), px(4335), px(120));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(px(120), px(3720), px(1800), px(330));
    ProgressBar1->setTextVisible(false);
    // A placeholder range until the first progress callback sets its own.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Command2 = new QPushButton(QStringLiteral("&Insert"), this);
    Command2->setGeometry(px(2040), px(3690), px(1200), px(400));
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setGeometry(px(3300), px(3690), px(1200), px(400));
    setFixedSize(px(4680), px(4230));

    connect(Command5, &QPushButton::clicked, this, &EditTextInsertImageFrm::Command5_Click);
    connect(Text2, &QLineEdit::textChanged, this, &EditTextInsertImageFrm::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &EditTextInsertImageFrm::Text3_Change);
    connect(UpDown1, &UpDown::change, this, &EditTextInsertImageFrm::UpDown1_Change);
    connect(UpDown2, &UpDown::change, this, &EditTextInsertImageFrm::UpDown2_Change);
    connect(Command1, &QPushButton::clicked, this, &EditTextInsertImageFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EditTextInsertImageFrm::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &EditTextInsertImageFrm::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &EditTextInsertImageFrm::Command3_Click);
    closeOnEscape(Command3);
    connect(VScroll1, &QScrollBar::valueChanged, this, &EditTextInsertImageFrm::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &EditTextInsertImageFrm::VScroll2_Change);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &EditTextInsertImageFrm::Timer1_Timer);
    Timer1->start();
}

EditTextInsertImageFrm::~EditTextInsertImageFrm() = default;

bool EditTextInsertImageFrm::gone() const {
    return closing_;
}

void EditTextInsertImageFrm::Form_Load() {
    vorn::lockTextEditor();
    QPointer<EditTextInsertImageFrm> self(this);
    AbrirImagem();
    if (!self || gone()) return;
    // Range is the picture height less 1800 twips, never below 0; a 1950-twip picture gives 0 to
    // 150.
    setScrollBounds(VScroll1, Picture1, 1800);
    setScrollBounds(VScroll2, Picture5, 1800);
    // Cleared after the file choice so that the first Preview or Insert is not ended at once.
    gStopConversion = 0;
    // The size comes first once a picture is open: the width, ready to retype.
    Text2->setFocus();
    Text2->selectAll();
}

void EditTextInsertImageFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // However the dialog closes, a running encoding or preview stops at its
    // next step and then finds the dialog gone.
    gStopConversion = 1;
    closing_ = true;
    Timer1->stop();
    vorn::unlockTextEditor();
}

void EditTextInsertImageFrm::AbrirImagem() {
    // The folder in gDfDirIPC is remembered only once the file has decoded.
    CommonDialog& dlg = DialogFrm::instance().Dialog8;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kImageFilter,
               .folder = gDfDirIPC,
               .flags = cdlOFNFileMustExist});
    if (!dlg.ShowOpen()) return;
    const QString path = dlg.FileName;
    // A FIFO or a device would block the reader: only regular files are read.
    if (vorn::existsButNotRegular(path)) {
        msgBox(kMsgNotAPicture, vbOKOnly | vbCritical, kProgramTitle);
        return;
    }

    QImageReader reader(path);
    // The format is decided from the bytes rather than the file extension.
    reader.setDecideFormatFromContent(true);
    const QImage picture = vorn::readLargePicture(reader);
    if (picture.isNull()) {
        // The dialog keeps the picture it had.
        msgBox(kMsgNotAPicture, vbOKOnly | vbCritical, kProgramTitle);
        return;
    }
    // Picture2 and the folder are taken before the size check, so with an unusable typed size the
    // new picture is kept but not drawn, and the title is not changed.
    Picture2 = picture;
    gDfDirIPC = folderPrefixOf(path);
    if (!RefreshPicture()) return;
    setWindowTitle("Insert image - " + fileTitleOf(path));
}

std::optional<QSize> EditTextInsertImageFrm::typedSize() const {
    // Each box gives its leading number rounded half to even: "64.5" gives 64 and "65.5" gives 66;
    // "0.4" gives 0 and is refused.
    const double w = vorn::roundHalfEven(sizeValue(Text2->text()));
    const double h = vorn::roundHalfEven(sizeValue(Text3->text()));
    // Both bounds are inclusive: 1 to 1092 on each axis.
    if (!(w >= 1 && w <= kMaxBuildablePixels && h >= 1 && h <= kMaxBuildablePixels))
        return std::nullopt;
    return QSize(int(w), int(h));
}

bool EditTextInsertImageFrm::RefreshPicture() {
    // A size of 0 or less, or one beyond what 16-bit twips hold, has no
    // picture: say so and keep the work picture as it is.
    const std::optional<QSize> size = typedSize();
    if (!size) {
        msgBox(kMsgBadSize, vbOKOnly | vbExclamation, kProgramTitle);
        return false;
    }
    gPicWidth = size->width();
    gPicHeight = size->height();
    // 30 twips a pixel: 132 by 65 gives 3960 by 1950 twips; Scale then makes one drawing unit one
    // calculator pixel.
    Picture1->setSizeTwips(kTwipsPerCellPixel * gPicWidth, kTwipsPerCellPixel * gPicHeight);
    Picture1->Scale(0, 0, gPicWidth, gPicHeight);
    Picture1->setDrawWidth(1);
    // Cleared so that nothing of the previous size survives under the new scaled copy.
    Picture1->Cls();
    ScalePictureCopy();

    // Taller than 65 pixels, 1950 twips, needs the bar: at 66 pixels the picture is 1980 twips, so
    // the bar shows and the window widens to 4875 twips to make room.
    if (Picture1->heightTwips() > kViewHeightTwips) {
        VScroll1->show();
        setFixedWidth(px(kWidenedTwips));
    } else {
        VScroll1->hide();
    }
    // Picture5 is judged by its own current size, which Preview matches to Picture1 only after an
    // encoding.
    if (Picture5->heightTwips() > kViewHeightTwips) {
        VScroll2->show();
        setFixedWidth(px(kWidenedTwips));
    } else {
        VScroll2->hide();
    }
    // A 100-pixel picture is 3000 twips and scrolls over 0 to 1050.
    setScrollBounds(VScroll1, Picture1, kViewHeightTwips);
    setScrollBounds(VScroll2, Picture5, kViewHeightTwips);
    return true;
}

void EditTextInsertImageFrm::ScalePictureCopy() {
    vorn::scalePictureCopy(*Picture1, Picture2, gPicWidth, gPicHeight);
}

void EditTextInsertImageFrm::setScrollBounds(QScrollBar* bar, const PictureBox* picture, int less) {
    // A picture shorter than less gets a 0..0 range rather than a negative maximum.
    bar->setRange(0, std::max(0, picture->heightTwips() - less));
    bar->setSingleStep(kScrollStepTwips);
    bar->setPageStep(kScrollStepTwips);
}

void EditTextInsertImageFrm::sizeBoxChange(QLineEdit* box, UpDown* upDown, double limit) {
    const double v = sizeValue(box->text());
    // Only values strictly between 0 and the limit move the arrows, rounded half to even; anything
    // else leaves them where they are.
    if (v > 0 && v < limit) upDown->setValue(int(vorn::roundHalfEven(v)));
}

void EditTextInsertImageFrm::Text2_Change() {
    // The width limit 133 lets every value up to 132 reach the arrows; the height's 1090 lets
    // through only values below 1090.
    sizeBoxChange(Text2, UpDown1, 133);
}
void EditTextInsertImageFrm::Text3_Change() {
    sizeBoxChange(Text3, UpDown2, 1090);
}

void EditTextInsertImageFrm::UpDown1_Change() {
    // Writing the box fires Text2_Change, which finds the same value; the picture is then rebuilt
    // at the new width.
    Text2->setText(QString::number(UpDown1->Value()));
    RefreshPicture();
}

void EditTextInsertImageFrm::UpDown2_Change() {
    Text3->setText(QString::number(UpDown2->Value()));
    RefreshPicture();
}

void EditTextInsertImageFrm::Command5_Click() {
    // Cleared first so that an earlier Stop does not carry over; a cancelled file dialog changes
    // nothing.
    gStopConversion = 0;
    AbrirImagem();
}

void EditTextInsertImageFrm::LerFigura() {
    QPointer<EditTextInsertImageFrm> self(this);
    const vorn::EncodedPicture encoded = vorn::encodePicture(
        Picture1->image(), gPicWidth, gPicHeight,
        [] {
            // Yields so Stop, Close and the timer can run between encoder steps; Form_Unload
            // raises the flag, so closing also ends the run.
            doEvents();
            return gStopConversion != 0;
        },
        [self](int32_t value, int32_t maximum) {
            // Once the dialog is closing the bar is left alone.
            if (!self || self->gone()) return;
            vorn::platform::setProgressBar(*self->ProgressBar1, 0, std::max(1, maximum), value);
        },
        vorn::kScreenPixelsPerCellPixel);
    gPicCellCols = encoded.cellCols;
    gPicCellRows = encoded.cellRows;
    // Text1 keeps its previous cells if the dialog went away during the run.
    if (!self || gone()) return;
    Text1 = encoded.text;
}

void EditTextInsertImageFrm::Command1_Click() {
    // The preview view is raised before the size check, so it covers the source view even when the
    // size is then refused.
    Frame3->show();
    Frame3->raise();
    // Typed sizes that cannot be built are refused before anything is encoded.
    if (!typedSize()) {
        msgBox(kMsgBadSize, vbOKOnly | vbExclamation, kProgramTitle);
        return;
    }
    QPointer<EditTextInsertImageFrm> self(this);
    // The test used by both passes below: dialog destroyed, closing, or the flag raised.
    auto stopped = [&] { return !self || gone() || gStopConversion == 1; };
    gStopConversion = 0;
    LerFigura();
    if (stopped()) {
        if (self && !gone()) {
            ProgressBar1->setValue(0);
            // After a stopped encoding the bar is emptied and the source picture rebuilt; the
            // preview keeps what it showed.
            RefreshPicture();
        }
        return;
    }
    // The preview takes the source picture's twips size and pixel scale, drawing with pen width 2.
    Picture5->setSizeTwips(Picture1->widthTwips(), Picture1->heightTwips());
    Picture5->Scale(0, 0, gPicWidth, gPicHeight);
    Picture5->setDrawWidth(2);
    Picture5->Cls();

    // Measuring pass: one yield per byte, stoppable.
    const QByteArray t = Text1;
    bool done = true;
    // The yield per byte only gives a chance to stop; the measure itself comes from
    // measureCellBlock afterwards, even when this pass was stopped.
    for (qsizetype i = 0; i < t.size(); ++i) {
        doEvents();
        if (stopped()) {
            done = false;
            break;
        }
    }
    const vorn::CellBlockSize size = vorn::measureCellBlock(t);
    // The measures are 64-bit and are clamped to INT_MAX to fit the int globals.
    gCellLineCount = int(std::min<qint64>(size.lineCount, INT_MAX));
    gCellCount = int(std::min<qint64>(size.cellCount, INT_MAX));
    gMaxCellCount = int(std::min<qint64>(size.maxCellCount, INT_MAX));

    // Drawing pass: the bytes read before a stop are drawn.
    qsizetype drawn = 0;
    // Only a finished measuring pass starts drawing; the count of bytes passed before a stop is
    // what gets drawn: with 500 bytes and a stop after 200, the first 200 are drawn.
    if (done) {
        Picture5->Cls();
        const qint64 maximum = t.size();
        // Range becomes the byte count while the bar keeps the value the encoder left.
        vorn::platform::setProgressBar(*ProgressBar1, 0, maximum, ProgressBar1->value());
        for (; drawn < t.size(); ++drawn) {
            doEvents();
            if (stopped()) break;
            vorn::platform::setProgressBar(*ProgressBar1, 0, maximum, drawn + 1);
        }
    }
    if (!self || gone()) return;
    // Nothing is drawn when no byte was passed, so the cleared preview stays blank.
    if (drawn > 0) {
        const vorn::CellDrawing d =
            vorn::drawCellBlock(t.left(drawn), size, Picture5->BackColor(), Picture5->ForeColor());
        if (!d.image.isNull()) {
            QPainter p(&Picture5->image());
            p.drawImage(0, 0, d.image);
        }
        Picture5->update();
    }
    ProgressBar1->setValue(0);
    // Rebuilding also recomputes Picture5's bar, now that Picture5 has the source's size.
    RefreshPicture();
}

void EditTextInsertImageFrm::Command2_Click() {
    // A size that cannot be built is refused before anything is encoded.
    if (!typedSize()) {
        msgBox(kMsgBadSize, vbOKOnly | vbExclamation, kProgramTitle);
        return;
    }
    QPointer<EditTextInsertImageFrm> self(this);
    gStopConversion = 0;
    LerFigura();
    // Only an encoding that ran to its end, in a dialog still open, is inserted; with no box in
    // use nothing happens.
    if (!self || gone() || gStopConversion != 0) return;
    if (TextBox* box = vorn::textEditionBoxInUse()) box->setSelText(Text1);
}

void EditTextInsertImageFrm::Command4_Click() {
    // Only raises the flag; the encoder and the preview passes notice it at their next step.
    gStopConversion = 1;
}

void EditTextInsertImageFrm::Command3_Click() {
    gStopConversion = 1;
    // Form_Unload raises the flag again, so a run in progress ends however the dialog is closed.
    unload();
}

void EditTextInsertImageFrm::ScrollInsertPreview(QScrollBar* bar, QWidget* picture,
                                                 int& lastValue) {
    // The box starts at 120 twips and the previous value starts at 0, so the
    // box's top is always 120 less the bar's value.
    lastValue = bar->value();
    // A bar value of 300 twips puts the box's top at 120 less 300, 180 twips above the viewport.
    picture->move(picture->x(), px(kPictureInsetTwips) - pictureTwipsToPixels(lastValue));
}

void EditTextInsertImageFrm::VScroll1_Change() {
    ScrollInsertPreview(VScroll1, Picture1, lastScroll1_);
}
void EditTextInsertImageFrm::VScroll2_Change() {
    ScrollInsertPreview(VScroll2, Picture5, lastScroll2_);
}

void EditTextInsertImageFrm::Timer1_Timer() {
    EditionWindow* editor = vorn::loadedTextEdition();
    // A closed window counts as not visible; a minimised one is still there.
    if (!editor || editor->isHidden()) unload();
}
