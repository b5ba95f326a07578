// Where each of the graphical edition's insert dialogs gets its picture.
#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/large_buffer.h"
#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/picture_view.h"
#include "platform/common_dialog.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"

#include <QImageReader>
#include <QPointer>

using namespace vorn::platform;

namespace {

const QString kImageFilter = QStringLiteral(
    "Image files |*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur|Bitmap (*.bmp)|*.bmp|GIF "
    "(*.gif)|*.gif|JPEG (*.jpg,*.jpeg,*.jpe,*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|Icon "
    "(*.ico)|*.ico|Cursor (*.cur)|*.cur|All files (*.*)|*.*|");
const QString kGrobFilter =
    QStringLiteral("ASCII GROB (*.grb,*.gro)|*.grb;*.gro|All files (*.*)|*.*|");
const QString kPelzoFilter = QStringLiteral("VORN Image File (*.vni)|*.vni|All files (*.*)|*.*|");

// The open dialog of a GROB or PELZO insert: it proposes the file chosen
// last. Returns the file's text (empty after a cancel, an empty file or an
// error, which is reported) and sets the folder setting and the caption.
QByteArray openPictureText(QWidget& dialog, CommonDialog& dlg, const QString& filter,
                           QString& folder, const QString& captionPrefix) {
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = filter,
               .folder = folder,
               .flags = cdlOFNFileMustExist});
    if (!dlg.ShowOpen()) return {};
    const QString path = dlg.FileName;
    const std::optional<QByteArray> text = vorn::readPictureFileOrSay(path);
    if (!text || text->isEmpty()) return {};
    folder = folderPrefixOf(path);
    dialog.setWindowTitle(captionPrefix + fileTitleOf(path));
    return *text;
}

} // namespace

// ---- PC picture -----------------------------------------------------------

EditGraphInsertImageFrm::EditGraphInsertImageFrm()
    : GraphInsertDialog(QStringLiteral("Insert BMP GIF JPG ..."), 4245) {}

void EditGraphInsertImageFrm::Form_Load() {
    AbrirImagemPC();
}

void EditGraphInsertImageFrm::AbrirImagemPC() {
    CommonDialog& dlg = DialogFrm::instance().Dialog3;
    dlg.setUp({.title = QStringLiteral("Open"),
               .filter = kImageFilter,
               .folder = gDfDirCnv,
               .flags = cdlOFNFileMustExist,
               .clearName = true});
    if (!dlg.ShowOpen()) return; // the blank canvas stays
    const QString path = dlg.FileName;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage picture = vorn::readLargePicture(reader);
    if (picture.isNull()) {
        msgBox(QStringLiteral("Image format not recognized."), vbOKOnly | vbCritical,
               kProgramTitle);
        return;
    }
    Picture2 = picture;
    gDfDirCnv = folderPrefixOf(path);
    RefreshPicture();
    setWindowTitle("Insert image - " + fileTitleOf(path));
}

// ---- ASCII GROB -----------------------------------------------------------

EditGraphInsertGrobFrm::EditGraphInsertGrobFrm()
    : GraphInsertDialog(QStringLiteral("Insert HP Grob"), 4230) {}

void EditGraphInsertGrobFrm::Form_Load() {
    gStopConversion = 0;
    Text1.clear();
    AbrirImagem();
    // Nothing read: the blank canvas stays, without a word.
    if (Text1.isEmpty()) return;
    const vorn::GrobPicture grob = vorn::readGrob(Text1);
    // A file that is no GROB is said so; one wider than the screen is
    // warned about and drawn all the same.
    if (vorn::sayGrobProblem(grob)) return;
    Picture2 = grob.image;
    RefreshPicture();
}

void EditGraphInsertGrobFrm::AbrirImagem() {
    Text1 = openPictureText(*this, DialogFrm::instance().Dialog7, kGrobFilter, gDfDirIGr,
                            QStringLiteral("Insert GROB - "));
}

// ---- PELZO image ----------------------------------------------------------

EditGraphInsertPelzoFrm::EditGraphInsertPelzoFrm()
    : GraphInsertDialog(QStringLiteral("Insert VORN image"), 4260) {}

void EditGraphInsertPelzoFrm::Form_Load() {
    gStopConversion = 0;
    Text1.clear();
    AbrirImagem();
    QPointer<EditGraphInsertPelzoFrm> self(this);
    // Measuring and drawing yield at every byte; the dialog may close meanwhile.
    const vorn::PelzoPicture picture = vorn::drawPelzo(Text1, [&self] {
        doEvents();
        return self && gStopConversion == 0;
    });
    if (!self) return;
    if (picture.status == vorn::PelzoPicture::TooLarge) {
        msgBox(QStringLiteral("The picture is too large to be shown."), vbOKOnly | vbExclamation,
               kProgramTitle);
        return;
    }
    Picture2 = picture.image;
    RefreshPicture();
}

void EditGraphInsertPelzoFrm::AbrirImagem() {
    Text1 = openPictureText(*this, DialogFrm::instance().Dialog6, kPelzoFilter, gDfDirIVn,
                            QStringLiteral("Insert VORN image - "));
}
