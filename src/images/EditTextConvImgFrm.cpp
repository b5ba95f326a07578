/*
 * Converts pictures between PC formats, VORN cell files and HP GROB text in six directions, chosen
 * by radio buttons and stored as gConvDirection 1 to 6 when a source is browsed. The browse button
 * loads the source into the left box: a PC picture is scaled to the width and height up-downs,
 * while a calculator file is drawn at its own size. Preview puts the result in the right box, and
 * Convert writes the file the direction calls for. State shared with the rest of the program lives
 * in hand-over globals: the direction, picture size, stop flag and last folder. Long steps yield
 * to events, so each step re-checks that the window still exists, and busy_ refuses new clicks
 * meanwhile.
 */
#include "images/EditTextConvImgFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/large_buffer.h"
#include "core/base/legacy_number.h"
#include "core/images/bmp_writer.h"
#include "core/images/cell_drawing.h"
#include "core/images/gif_writer.h"
#include "core/images/graphic_cell.h"
#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "core/images/picture_encoder.h"
#include "images/picture_view.h"
#include "platform/common_dialog.h"
#include "platform/main_window_host.h"
#include "platform/picture_box.h"
#include "platform/progress_bar.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "platform/up_down.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <tuple>

using namespace vorn::platform;

namespace {

const QString kCaption = QStringLiteral("Image format conversion");
const QString kPcFilter = QStringLiteral(
    "Image files |*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur|Bitmap (*.bmp)|*.bmp|GIF "
    "(*.gif)|*.gif|JPEG (*.jpg,*.jpeg,*.jpe,*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|Icon "
    "(*.ico)|*.ico|Cursor (*.cur)|*.cur|All files (*.*)|*.*|");
const QString kHpFilter = QStringLiteral(
    "HP image files |*.gro;*.grb;*.vni|ASCII GROB (*.grb,*.gro)|*.grb;*.gro|VORN image file "
    "(*.vni)|*.vni|All files (*.*)|*.*|");
const QString kGrobFilter =
    QStringLiteral("ASCII GROB (*.grb,*.gro)|*.grb;*.gro|All files (*.*)|*.*|");
const QString kPelzoFilter = QStringLiteral("VORN Image File (*.vni)|*.vni|All files (*.*)|*.*|");
const QString kBmpFilter = QStringLiteral(
    "2 Color Bitmap (1 bit) (*.bmp)|*.bmp|16 Color Bitmap (4 bit) (*.bmp)|*.bmp|256 Color Bitmap "
    "(8 bit) (*.bmp)|*.bmp|16K Bitmap (24 bit) (*.bmp)|*.bmp|GIF (*.gif)|*.gif|");
const QString kMsgNotAPicture = QStringLiteral("Image format not recognized.");
const QString kMsgTooLarge =
    QStringLiteral("The picture is too large to show: at most 1092 x 1092 pixels.");
const QString kMsgNothingToWrite =
    QStringLiteral("The picture is empty: there is nothing to write.");

// Option i stands for direction i + 1. For example, option 3, "HP Grob -> BMP GIF JPG ...", is
// direction 4.
const char* const kOptionCaptions[6] = {
    "BMP GIF JPG ... ->VORN",     "VORN -> BMP GIF JPG ...", "BMP GIF JPG ... -> HP Grob",
    "HP Grob -> BMP GIF JPG ...", "HP Grob -> VORN",         "VORN -> HP Grob"};
// Positions are in twips inside the option strip, laid out as three columns of two rows.
const QPoint kOptionAt[6] = {{120, 120},  {120, 480},  {3480, 120},
                             {3480, 480}, {6960, 120}, {6960, 480}};
const int kOptionWidth[6] = {2175, 2175, 2415, 2415, 1695, 1695};

// The up-downs keep the picture within 1 to 132 pixels wide and 1 to 1090 high.
constexpr int kMaxWidth = 132;
constexpr int kMaxHeight = 1090;

// Converts a box dimension in twips to calculator pixels, rounding half to even. A box exactly N
// pixels' worth of twips wide gives N.
int pixelsOfBox(int twips) {
    return int(vorn::roundHalfEven(double(twips) / vorn::kTwipsPerCalculatorPixel));
}

// Directions 1 and 3 are the only ones whose source is a PC picture, and only they use the size
// controls and the encoder.
bool isPcDirection(int d) {
    return d == 1 || d == 3;
}

} // namespace

EditTextConvImgFrm::EditTextConvImgFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(kCaption);

    Frame4 = new QGroupBox(QStringLiteral("Conversion"), this);
    Frame4->setGeometry(twipsRect(120, 0, 9735, 1215));
    Picture7 = new QWidget(Frame4);
    Picture7->setGeometry(twipsRect(120, 240, 9495, 855));
    // Each option is made 600 twips wider than its listed width, so its caption is not cut off.
    for (int i = 0; i < 6; ++i) {
        Option[i] = new QRadioButton(QString::fromLatin1(kOptionCaptions[i]), Picture7);
        Option[i]->setGeometry(
            twipsRect(kOptionAt[i].x(), kOptionAt[i].y(), kOptionWidth[i] + 600, 255));
    }

    Frame1 = new QGroupBox(QStringLiteral("File"), this);
    Frame1->setGeometry(twipsRect(120, 1440, 9735, 1335));
    Picture8 = new QWidget(Frame1);
    Picture8->setGeometry(twipsRect(120, 240, 9495, 975));
    Label3 = new QLabel(QStringLiteral("Source:"), Picture8);
    Text4 = new QLineEdit(Picture8);
    Label3->setBuddy(Text4);
    Text4->setAccessibleName(QStringLiteral("Source"));
    Command2 = new QPushButton(QStringLiteral("..."), Picture8);
    // Its caption is only marks: a reader hears what it does instead.
    Command2->setAccessibleName(QStringLiteral("Browse for the source"));
    Command7 = new QPushButton(QStringLiteral("&Preview"), Picture8);
    Command7->setGeometry(twipsRect(5640, 480, 1575, 375));
    Command6 = new QPushButton(QStringLiteral("&Convert"), Picture8);
    Command6->setGeometry(twipsRect(7320, 480, 1695, 375));
    // The source row: its label as wide as its text, the field after it, and
    // the browse button beside the field, as tall as it and ending with the
    // buttons below.
    const int rowTop = px(120), rowHeight = px(285), gap = px(60);
    // The row is laid out in pixels, not twips, so the label can take its measured text width.
    Label3->setGeometry(px(120), rowTop, Label3->sizeHint().width(), rowHeight);
    const int browseWidth = px(420);
    // The browse button's right edge lines up with the Convert button's right edge below it.
    Command2->setGeometry(Command6->geometry().right() + 1 - browseWidth, rowTop, browseWidth,
                          rowHeight);
    const int fieldLeft = Label3->geometry().right() + 1 + gap;
    // The field fills the space between the label and the browse button, with a gap on each side.
    Text4->setGeometry(fieldLeft, rowTop, Command2->x() - gap - fieldLeft, rowHeight);

    // Builds one framed viewer: a white picture box inset in a viewport, and a vertical bar that
    // stays hidden until a picture is taller than the view. It is used for both the original and
    // the preview.
    auto view = [this](const QString& title, int left, QWidget*& viewport, PictureBox*& box,
                       QScrollBar*& bar) {
        auto* frame = new QGroupBox(title, this);
        frame->setGeometry(twipsRect(left, 3000, 4815, 3135));
        viewport = new QWidget(frame);
        viewport->setGeometry(twipsRect(120, 360, 4335, 2295));
        viewport->setAutoFillBackground(true);
        box = new PictureBox(viewport);
        box->setBackColor(Qt::white);
        box->setForeColor(Qt::black);
        box->move(px(vorn::kPictureInsetTwips), px(vorn::kPictureInsetTwips));
        // Starts as an empty calculator screen, 132 by 65.
        vorn::showCalculatorPicture(*box, QImage(), kMaxWidth, 65);
        bar = new QScrollBar(Qt::Vertical, frame);
        bar->setGeometry(twipsRect(4440, 360, 255, 2295));
        bar->hide();
        return frame;
    };
    Frame2 = view(QStringLiteral("Original image"), 120, Picture3, Picture1, VScroll1);
    Frame3 = view(QStringLiteral("Preview"), 5040, Picture4, Picture5, VScroll2);

    // The width and height row inside the original frame. It is shown only for PC sources, by
    // VerificarSeleccionado.
    Picture6 = new QWidget(Frame2);
    Picture6->setGeometry(twipsRect(120, 2760, 4455, 315));
    Label1 = new QLabel(QStringLiteral("Width:"), Picture6);
    Text2 = new QLineEdit(QStringLiteral("132"), Picture6);
    UpDown1 = new UpDown(Picture6);
    UpDown1->setRange(1, kMaxWidth);
    UpDown1->setValue(kMaxWidth);
    Label2 = new QLabel(QStringLiteral("Height:"), Picture6);
    Text3 = new QLineEdit(QStringLiteral("65"), Picture6);
    UpDown2 = new UpDown(Picture6);
    UpDown2->setRange(1, kMaxHeight);
    UpDown2->setValue(65);
    UpDown1->nameAfter(*Label1, *Text2);
    UpDown2->nameAfter(*Label2, *Text3);
    // Each label as wide as its text, its box and arrows right after it, the
    // two pairs apart by a gap.
    int x = 0;
    // Lays out the two pairs left to right, each starting 300 twips after the previous pair's
    // arrows.
    for (auto [label, box, arrows] :
         {std::tuple<QLabel*, QLineEdit*, UpDown*>{Label1, Text2, UpDown1},
          {Label2, Text3, UpDown2}}) {
        label->setGeometry(x, 0, label->sizeHint().width(), px(285));
        box->setGeometry(label->geometry().right() + 1 + px(60), 0, px(1005), px(285));
        arrows->setGeometry(box->geometry().right() + 1, 0, px(240), px(285));
        x = arrows->geometry().right() + 1 + px(300);
    }
    Picture6->hide();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(twipsRect(120, 6240, 9735, 255));
    ProgressBar1->setTextVisible(false);
    // A 0 to 1 range at 0 shows an empty bar until a conversion sets a real range.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setGeometry(twipsRect(8760, 6600, 1095, 375));
    setFixedSize(px(9990), px(7050));

    connect(Command2, &QPushButton::clicked, this, &EditTextConvImgFrm::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &EditTextConvImgFrm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &EditTextConvImgFrm::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &EditTextConvImgFrm::Command1_Click);
    // Escape acts as the Close button, so it also raises the stop flag.
    closeOnEscape(Command1);
    connect(Text2, &QLineEdit::textChanged, this, &EditTextConvImgFrm::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &EditTextConvImgFrm::Text3_Change);
    connect(UpDown1, &UpDown::change, this, &EditTextConvImgFrm::UpDown1_Change);
    connect(UpDown2, &UpDown::change, this, &EditTextConvImgFrm::UpDown2_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &EditTextConvImgFrm::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &EditTextConvImgFrm::VScroll2_Change);
}

EditTextConvImgFrm::~EditTextConvImgFrm() = default;

void EditTextConvImgFrm::Form_Load() {
    // As the holding dialog, its boxes and file dialogs open over it and give
    // the keyboard back to it as they close.
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
    // Clears a stop left over from an earlier closing of this dialog, which would otherwise end
    // the first conversion at once.
    gStopConversion = 0;
    // Only the button is checked here. gConvDirection changes only when a source is browsed.
    Option[0]->setChecked(true);
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
    vorn::setUpPictureScrollBar(*VScroll2, *Picture5);
}

void EditTextConvImgFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // However the window closes, a running preview or encoding stops at its
    // next step and then finds the window gone.
    gStopConversion = 1;
    closing_ = true;
    vorn::releaseMainWindow();
}

// --- The source -------------------------------------------------------------

void EditTextConvImgFrm::Command2_Click() {
    // Previews and conversions yield to events, so a click can arrive while one runs; busy_ turns
    // it away.
    if (busy_) return;
    // The previous direction is kept so that a cancelled open dialog can put it back.
    gConvPrevDirection = gConvDirection;
    for (int i = 0; i < 6; ++i)
        if (Option[i]->isChecked()) gConvDirection = i + 1;
    // The open dialogs and the PELZO drawing yield to events, during which the window may be
    // destroyed.
    QPointer<EditTextConvImgFrm> self(this);
    if (isPcDirection(gConvDirection))
        AbrirImagemPC();
    else
        AbrirImagemHP();
    if (!self || gone()) return;
    // After a cancel the open routines put the old field text back into FileName, so the field is
    // left unchanged. After an unreadable PC picture the chosen path is still shown.
    gConvSourcePath = DialogFrm::instance().Dialog3.FileName;
    Text4->setText(gConvSourcePath);
}

void EditTextConvImgFrm::AbrirImagemPC() {
    const QString previous = Text4->text();
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kPcFilter,
               .folder = gDfDirCnv,
               .flags = cdlOFNFileMustExist,
               .clearName = true});
    // A cancel restores the previous name and direction and hides the size row, leaving both boxes
    // as they were.
    if (!dlg.ShowOpen()) {
        dlg.FileName = previous;
        gConvDirection = gConvPrevDirection;
        Picture6->hide();
        return;
    }
    QImageReader reader(dlg.FileName);
    reader.setDecideFormatFromContent(true);
    const QImage picture = vorn::readLargePicture(reader);
    // A file that cannot be decoded as a picture clears both boxes, so no stale picture stays
    // beside the message.
    if (picture.isNull()) {
        msgBox(kMsgNotAPicture, vbOKOnly | vbCritical, kProgramTitle);
        Picture6->hide();
        Picture1->Cls();
        Picture5->Cls();
        return;
    }
    // Picture2 keeps the picture at full size; RefreshPicture draws it scaled to the up-down size.
    Picture2 = picture;
    gDfDirCnv = folderPrefixOf(dlg.FileName);
    RefreshPicture();
    VerificarSeleccionado();
}

void EditTextConvImgFrm::AbrirImagemHP() {
    const QString previous = Text4->text();
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kHpFilter,
               .filterIndex = (gConvDirection == 4 || gConvDirection == 5) ? 2 : 3,
               .folder = gDfDirCnv,
               .flags = cdlOFNFileMustExist,
               .clearName = true});
    if (!dlg.ShowOpen()) {
        // On a cancel the size row is refreshed while the new, calculator direction is still set,
        // then the old direction returns.
        VerificarSeleccionado();
        dlg.FileName = previous;
        gConvDirection = gConvPrevDirection;
        return;
    }
    QPointer<EditTextConvImgFrm> self(this);
    // Gives nullopt after a read error, which it reports itself; in that case the left box keeps
    // what it had.
    const std::optional<QByteArray> text = vorn::readPictureFileOrSay(dlg.FileName);
    if (text) {
        gDfDirCnv = folderPrefixOf(dlg.FileName);
        Text1 = *text;
        // Directions 2 and 6 start from a VORN file. Its text is also kept in cellText_ because
        // Text1 is overwritten by later encodings, while the VORN-to-GROB conversion measures the
        // original cells.
        if (gConvDirection == 2 || gConvDirection == 6) {
            cellText_ = *text;
            VerPelzo();
        } else {
            VerGrob();
        }
    }
    if (!self || gone()) return;
    VerificarSeleccionado();
}

// Directions 1 and 3 show the size row and 2 to 6 hide it. Any other value, such as 0 before the
// first browse, leaves it as it is.
void EditTextConvImgFrm::VerificarSeleccionado() {
    if (isPcDirection(gConvDirection))
        Picture6->show();
    else if (gConvDirection >= 2 && gConvDirection <= 6)
        Picture6->hide();
}

// --- Calculator sources -----------------------------------------------------

bool EditTextConvImgFrm::VerGrob() {
    gStopConversion = 0;
    // The box is blanked first, so a GROB that cannot be drawn leaves an empty screen.
    vorn::showCalculatorPicture(*Picture1, QImage(), kMaxWidth, 65);
    const vorn::GrobPicture grob = vorn::readGrob(Text1);
    // The size is shown whenever the GROB keyword was found, even when a problem follows.
    if (grob.status != vorn::GrobStatus::NoKeyword)
        Frame2->setTitle("Preview - " + vorn::grobSizeText(grob));
    // True only for a problem that prevents drawing; a picture wider than the screen is warned
    // about but still drawn.
    if (vorn::sayGrobProblem(grob)) return false;
    // Drawn at the GROB's own width and height, so the up-downs play no part.
    vorn::showCalculatorPicture(*Picture1, grob.image, grob.boxWidth(), int(grob.height));
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
    return true;
}

bool EditTextConvImgFrm::VerPelzo() {
    gStopConversion = 0;
    vorn::showCalculatorPicture(*Picture1, QImage(), kMaxWidth, 65);
    QPointer<EditTextConvImgFrm> self(this);
    // Yields at each step and stops the drawing when the window goes or the stop flag is raised.
    const vorn::PelzoPicture picture = vorn::drawPelzo(Text1, [&] {
        doEvents();
        return self && !gone() && gStopConversion == 0;
    });
    if (!self || gone()) return false;
    if (picture.status == vorn::PelzoPicture::TooLarge) {
        msgBox(kMsgTooLarge, vbOKOnly | vbExclamation, kProgramTitle);
        return false;
    }
    // A drawing stopped before it had any image keeps the blank screen; one stopped midway shows
    // what was drawn.
    if (!(picture.status == vorn::PelzoPicture::Stopped && picture.image.isNull()))
        vorn::showCalculatorPicture(*Picture1, picture.image, picture.width, picture.height);
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
    // True only for a drawing that ran to the end.
    return picture.status == vorn::PelzoPicture::Ok;
}

// --- PC sources -------------------------------------------------------------

void EditTextConvImgFrm::RefreshPicture() {
    // The up-downs hold the last accepted size, always 1-132 by 1-1090: text
    // left in a box unaccepted (a word, 500) never reaches the picture.
    gPicWidth = UpDown1->Value();
    gPicHeight = UpDown2->Value();
    // One calculator pixel takes kTwipsPerCalculatorPixel twips. The scale then makes one user
    // unit one calculator pixel, so 132 by 65 gives coordinates 0 to 132 by 0 to 65.
    Picture1->setSizeTwips(vorn::kTwipsPerCalculatorPixel * gPicWidth,
                           vorn::kTwipsPerCalculatorPixel * gPicHeight);
    Picture1->Scale(0, 0, gPicWidth, gPicHeight);
    Picture1->setDrawWidth(1);
    // The old picture is removed before the scaled copy is drawn.
    Picture1->setPicture(QImage());
    ScalePictureCopy();
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
    vorn::setUpPictureScrollBar(*VScroll2, *Picture5);
}

void EditTextConvImgFrm::ScalePictureCopy() {
    vorn::scalePictureCopy(*Picture1, Picture2, gPicWidth, gPicHeight);
}

// A typed value is taken only when it is above 0 and below the limit, rounded half to even: "2.5"
// gives 2 and "3.5" gives 4. Anything else leaves the up-down, and so the picture, as they were.
void EditTextConvImgFrm::sizeBoxChange(QLineEdit* box, UpDown* upDown, double limit) {
    const double v = vorn::leadingNumber(box->text());
    if (v > 0 && v < limit) upDown->setValue(int(vorn::roundHalfEven(v)));
}

void EditTextConvImgFrm::Text2_Change() {
    // A limit of 133 lets typing reach the full 132 pixels.
    sizeBoxChange(Text2, UpDown1, kMaxWidth + 1);
}
void EditTextConvImgFrm::Text3_Change() {
    sizeBoxChange(Text3, UpDown2, kMaxHeight);
}
void EditTextConvImgFrm::UpDown1_Change() {
    // Writes the accepted value back into the box and redraws the scaled picture at the new size.
    Text2->setText(QString::number(UpDown1->Value()));
    RefreshPicture();
}
void EditTextConvImgFrm::UpDown2_Change() {
    Text3->setText(QString::number(UpDown2->Value()));
    RefreshPicture();
}

// --- Previews ---------------------------------------------------------------

void EditTextConvImgFrm::Command7_Click() {
    if (busy_) return;
    // PC sources are encoded to cells and drawn back. Calculator sources are already shown as they
    // will convert, so they are only copied.
    if (isPcDirection(gConvDirection))
        PreviewPcSource();
    else if (gConvDirection >= 2 && gConvDirection <= 6)
        PreviewHpSource();
}

// Copies the left box's pixels into the preview at the same size, with no conversion.
void EditTextConvImgFrm::PreviewHpSource() {
    const QImage shown = Picture1->image();
    Picture5->setSizePixels(shown.width(), shown.height());
    Picture5->image() = shown;
    Picture5->update();
    vorn::setUpPictureScrollBar(*VScroll1, *Picture1);
    vorn::setUpPictureScrollBar(*VScroll2, *Picture5);
}

// Encodes the left box's picture, at gPicWidth by gPicHeight, into cell text. The first callback
// returns true to stop; the second moves the bar, with its maximum kept at 1 or more.
bool EditTextConvImgFrm::LerFigura() {
    QPointer<EditTextConvImgFrm> self(this);
    const vorn::EncodedPicture encoded = vorn::encodePicture(
        Picture1->image(), gPicWidth, gPicHeight,
        [&self] {
            doEvents();
            return !self || self->gone() || gStopConversion != 0;
        },
        [self](int32_t value, int32_t maximum) {
            if (!self || self->gone()) return;
            vorn::platform::setProgressBar(*self->ProgressBar1, 0, std::max(1, maximum), value);
        },
        vorn::kScreenPixelsPerCellPixel);
    // The cell counts are stored even when the encoding was stopped.
    gPicCellCols = encoded.cellCols;
    gPicCellRows = encoded.cellRows;
    if (!self || gone()) return false;
    // Text1 takes the encoded text even when stopped; the false return then tells callers not to
    // use it.
    Text1 = encoded.text;
    return !encoded.stopped;
}

void EditTextConvImgFrm::PreviewPcSource() {
    QPointer<EditTextConvImgFrm> self(this);
    busy_ = true;
    gStopConversion = 0;
    const bool encoded = LerFigura();
    if (!self || gone()) return;
    if (encoded) {
        const QByteArray cells = Text1;
        const qsizetype n = cells.size();
        qsizetype step = 0;
        // At least 1, so an empty cell text still gives the bar a valid range.
        const qint64 maximum = std::max<qsizetype>(1, n);
        vorn::platform::setProgressBar(*ProgressBar1, 0, maximum, ProgressBar1->value());
        // Measuring, then drawing, one byte a step; the bar follows the drawing.
        const vorn::PelzoPicture drawn = vorn::drawPelzo(cells, [&] {
            doEvents();
            if (!self || gone() || gStopConversion != 0) return false;
            // Steps 1 to n measure and later steps draw, so the bar moves only while drawing. With
            // n = 100, step 101 shows 1 and step 200 shows 100.
            if (++step > n) vorn::platform::setProgressBar(*ProgressBar1, 0, maximum, step - n);
            return true;
        });
        if (!self || gone()) return;
        // A finished drawing, or any partial image, is shown in the preview.
        if (drawn.status == vorn::PelzoPicture::Ok || !drawn.image.isNull()) {
            // The preview keeps the source's size: cell pixels past it are not seen.
            vorn::showCalculatorPicture(*Picture5, drawn.image, gPicWidth, gPicHeight);
        }
    }
    // Afterwards the bar is reset and the original is redrawn from Picture2 at the up-down size.
    ProgressBar1->setValue(0);
    RefreshPicture();
    busy_ = false;
}

// --- Convert ----------------------------------------------------------------

void EditTextConvImgFrm::Command6_Click() {
    if (busy_) return;
    QPointer<EditTextConvImgFrm> self(this);
    busy_ = true;
    // Directions 2 and 4 write a BMP or GIF, 1 and 5 write a VORN file, 3 writes a GROB from the
    // PC picture, and 6 writes a GROB from the VORN cells.
    switch (gConvDirection) {
    case 2:
    case 4:
        FicheiroGuardarBMP();
        break;
    case 1:
    case 5:
        FicheiroGuardarPELZO();
        break;
    case 3:
        FicheiroGuardarGROB();
        break;
    case 6:
        FicheiroGuardarGROB2();
        break;
    default:
        break;
    }
    // The window may have been destroyed while the writer yielded, so busy_ is cleared only
    // through a live pointer.
    if (self) busy_ = false;
}

bool EditTextConvImgFrm::FiguraParaGrob() {
    QPointer<EditTextConvImgFrm> self(this);
    // At least 1 row, so the bar's range stays valid for an empty picture.
    const int rows = std::max(1, gPicHeight);
    vorn::platform::setProgressBar(*ProgressBar1, 0, rows, ProgressBar1->value());
    const vorn::GrobEncoding e =
        vorn::encodeGrob(Picture1->image(), gPicWidth, gPicHeight, vorn::kScreenPixelsPerCellPixel,
                         [&](int row, int) {
                             doEvents();
                             if (!self || gone()) return false;
                             vorn::platform::setProgressBar(*ProgressBar1, 0, rows, row);
                             return true;
                         });
    // On a stop Text1 keeps its old content and the bar stays where it was.
    if (!self || gone() || e.stopped) return false;
    Text1 = e.text;
    ProgressBar1->setValue(0);
    return true;
}

void EditTextConvImgFrm::saveGrobText() {
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    // Asks before replacing a file; a new name must be accepted.
    dlg.setUp({.title = QStringLiteral("Save"),
               .filter = kGrobFilter,
               .folder = gDfDirCnv,
               .flags = cdlOFNOverwritePrompt,
               .clearName = true});
    // A cancel or an empty name saves nothing.
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) return;
    // The folder is remembered only when the write succeeds.
    if (vorn::saveFileOrSay(dlg.FileName, Text1 + "\r\n")) gDfDirCnv = folderPrefixOf(dlg.FileName);
}

bool EditTextConvImgFrm::takeWorkPictureSize() {
    // The size comes from the left box itself, not from the up-downs, so a calculator source gives
    // its drawn size.
    gPicWidth = pixelsOfBox(Picture1->widthTwips());
    gPicHeight = pixelsOfBox(Picture1->heightTwips());
    if (gPicWidth >= 1 && gPicHeight >= 1) return true;
    msgBox(kMsgNothingToWrite, vbOKOnly | vbExclamation, kProgramTitle);
    return false;
}

void EditTextConvImgFrm::FicheiroGuardarGROB() {
    if (!takeWorkPictureSize()) return;
    gStopConversion = 0;
    if (!FiguraParaGrob()) return;
    saveGrobText();
}

void EditTextConvImgFrm::FicheiroGuardarGROB2() {
    // The PELZO source's cells, not Text1, which a conversion replaces.
    QPointer<EditTextConvImgFrm> self(this);
    bool stopped = false;
    // Once stopped, later calls return at once without yielding again.
    const vorn::CellBlockSize size = vorn::measureCellBlock(cellText_, [&] {
        if (stopped) return;
        doEvents();
        if (!self || gone() || gStopConversion == 1) stopped = true;
    });
    if (stopped || !self || gone()) return;
    // The counts are 64-bit; the hand-over values saturate.
    gCellLineCount = int(std::min<qint64>(size.lineCount, INT_MAX / vorn::kCellHeight));
    gCellCount = int(std::min<qint64>(size.cellCount, INT_MAX / vorn::kCellWidth));
    gMaxCellCount = int(std::min<qint64>(size.maxCellCount, INT_MAX / vorn::kCellWidth));
    gPicWidth = gMaxCellCount * vorn::kCellWidth;
    // One row less than the cells: a full screen of cells gives the screen.
    gPicHeight = gCellLineCount * vorn::kCellHeight - 1;
    // Only the width is checked: a source with no cells on any line has nothing to write.
    if (gPicWidth < 1) {
        msgBox(kMsgNothingToWrite, vbOKOnly | vbExclamation, kProgramTitle);
        return;
    }
    gStopConversion = 0;
    if (!FiguraParaGrob()) return;
    saveGrobText();
}

void EditTextConvImgFrm::FicheiroGuardarPELZO() {
    if (!takeWorkPictureSize()) return;
    gStopConversion = 0;
    // A stopped encoding leaves part of a picture: nothing is offered for saving.
    if (!LerFigura()) return;
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    dlg.setUp({.title = QStringLiteral("Save"),
               .filter = kPelzoFilter,
               .folder = gDfDirCnv,
               .flags = cdlOFNOverwritePrompt,
               .clearName = true});
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) return;
    // The cell text is wrapped as file bytes by pelzoFileBytes before writing.
    if (vorn::saveFileOrSay(dlg.FileName, vorn::pelzoFileBytes(Text1)))
        gDfDirCnv = folderPrefixOf(dlg.FileName);
}

void EditTextConvImgFrm::FicheiroGuardarBMP() {
    // A null image means the left box holds no picture.
    const QImage picture = vorn::calculatorPixels(*Picture1);
    if (picture.isNull()) {
        msgBox(kMsgNothingToWrite, vbOKOnly | vbExclamation, kProgramTitle);
        return;
    }
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    dlg.setUp({.title = QStringLiteral("Save"),
               .filter = kBmpFilter,
               .folder = gDfDirCnv,
               .flags = cdlOFNOverwritePrompt,
               .clearName = true});
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) return;
    const QString path = dlg.FileName;
    // Unlike the other saves, the folder is remembered before writing, whether or not the write
    // succeeds.
    gDfDirCnv = folderPrefixOf(path);

    // The BMP files are written as they are made, never whole in memory.
    switch (dlg.FilterIndex) {
    case 1:
    case 2:
    case 3: {
        // Filter 1 gives 2 colours, 2 gives 16 and 3 gives 256, matching the filter list.
        const int colours = dlg.FilterIndex == 1 ? 2 : dlg.FilterIndex == 2 ? 16 : 256;
        vorn::saveFileOrSay(path, [&](const vorn::PieceSink& sink) {
            return vorn::writeIndexedBitmap(picture, colours, sink);
        });
        return;
    }
    case 4:
        vorn::saveFileOrSay(
            path, [&](const vorn::PieceSink& sink) { return vorn::writeBitmap24(picture, sink); });
        return;
    case 5: {
        QPointer<EditTextConvImgFrm> self(this);
        // The GIF is built whole in memory, yielding as it goes, and is written only if the window
        // still exists.
        const QByteArray bytes = vorn::gifBytes(picture, [&](int) {
            doEvents();
            return self && !gone();
        });
        if (!self || gone()) return;
        vorn::saveFileOrSay(path, bytes);
        return;
    }
    default:
        return;
    }
}

// --- Scrolling and closing --------------------------------------------------

void EditTextConvImgFrm::ScrollInsertPreview(QScrollBar* bar, PictureBox* box, int& lastValue) {
    // Each bar keeps its own last position, so the two views scroll independently.
    vorn::scrollPicture(*bar, *box, lastValue);
}
void EditTextConvImgFrm::VScroll1_Change() {
    ScrollInsertPreview(VScroll1, Picture1, lastScroll1_);
}
void EditTextConvImgFrm::VScroll2_Change() {
    ScrollInsertPreview(VScroll2, Picture5, lastScroll2_);
}

void EditTextConvImgFrm::Command1_Click() {
    // The stop flag is raised before unloading, so a running preview or encoding ends at its next
    // step.
    gStopConversion = 1;
    unload();
}
