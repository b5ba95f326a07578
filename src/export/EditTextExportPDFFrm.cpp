/*
 * Builds the export dialog in twips. On Save it writes the textual document to a temporary file
 * made at load, asks for the PDF name through the shared save dialog, reads font size, rotation
 * and page size from the combo texts, and hands everything to the PDF writer. The temporary file
 * lives from Form_Load until unload or destruction, and gPdfTempFile names it meanwhile. Every
 * path through Save past the save dialog ends by unloading, which removes the temporary file and
 * releases the main window.
 */
#include "export/EditTextExportPDFFrm.h"

#include "common/settings_record.h"
#include "core/base/byte_text.h"
#include "core/base/legacy_number.h"
#include "core/export/pdf_writer.h"
#include "edition/text_edition.h"
#include "platform/common_dialog.h"
#include "platform/file_failure.h"
#include "platform/main_window_host.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>

using namespace vorn::platform;

namespace {

// The whole number a combo box's text begins with ("10pt" 10, "90º" 90),
// 0 when it is no 16-bit number, which the writer then refuses.
int leadingInt16(const QString& text) {
    // leadingNumber reads the number, toInt16 gives nothing when it does not fit, and value_or
    // turns that into 0, so "10pt" gives 10.
    return vorn::toInt16(vorn::leadingNumber(text)).value_or(0);
}

} // namespace

EditTextExportPDFFrm::EditTextExportPDFFrm()
    : SingleForm(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                              Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Export to PDF"));
    setFixedSize(twipsToPixels(7455), twipsToPixels(5220));

    Label1 = new QLabel(QStringLiteral("Document properties"), this);
    Label1->setGeometry(twipsRect(240, 120, 4000, 300));
    auto* rule1 = new QFrame(this);
    rule1->setFrameShape(QFrame::HLine);
    rule1->setFrameShadow(QFrame::Sunken);
    rule1->setGeometry(twipsRect(120, 480, 7215, 30));

    // Each field puts its caption at the left and its box 1080 twips further right; the caption
    // drops 45 twips to line up with the 345-twip box and becomes the box's buddy.
    auto field = [this](const QString& caption, int left, int top, int width, QWidget* box) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(twipsRect(left, top + 45, 1080, 300));
        box->setParent(this);
        box->setGeometry(twipsRect(left + 1080, top, width, 345));
        label->setBuddy(box);
    };
    txtTitle = new QLineEdit;
    field(QStringLiteral("Title:"), 240, 660, 5895, txtTitle);
    txtSubject = new QLineEdit;
    field(QStringLiteral("Subject:"), 240, 1140, 5895, txtSubject);
    txtAuthor = new QLineEdit;
    field(QStringLiteral("Author:"), 240, 1620, 5895, txtAuthor);
    txtKeywords = new QLineEdit;
    field(QStringLiteral("Keywords:"), 240, 2100, 5895, txtKeywords);

    cmbFont = new QComboBox;
    cmbFont->addItems({"Courier", "Times-Roman", "Arial"});
    field(QStringLiteral("Font:"), 240, 2580, 2175, cmbFont);
    cmbFontSize = new QComboBox;
    cmbFontSize->addItems({"8pt", "10pt", "12pt", "14pt", "16pt", "18pt", "20pt"});
    field(QStringLiteral("Size:"), 3720, 2580, 2175, cmbFontSize);
    cmbRotation = new QComboBox;
    // Each rotation carries a sign after its degrees; leadingInt16 reads only the digits before
    // it.
    for (const char* r : {"0", "90", "180", "270"})
        cmbRotation->addItem(QString::fromLatin1(r) + QChar(0xBA));
    field(QStringLiteral("Rotation:"), 240, 3060, 2175, cmbRotation);
    cmbPageSize = new QComboBox;
    for (const char* s : {"8.5\" x 11\"", "8.5\" x 14\"", "14\" x 11\""})
        cmbPageSize->addItem(QString::fromLatin1(s));
    field(QStringLiteral("Page Size:"), 3720, 3060, 2175, cmbPageSize);
    txtCreator = new QLineEdit;
    field(QStringLiteral("Creator:"), 240, 3540, 5895, txtCreator);

    auto* rule2 = new QFrame(this);
    rule2->setFrameShape(QFrame::HLine);
    rule2->setFrameShadow(QFrame::Sunken);
    rule2->setGeometry(twipsRect(120, 4080, 7215, 30));
    btnConvert = new QPushButton(QStringLiteral("Save"), this);
    btnConvert->setGeometry(twipsRect(4680, 4500, 1215, 375));
    btnClose = new QPushButton(QStringLiteral("Cancel"), this);
    btnClose->setGeometry(twipsRect(6000, 4500, 1215, 375));
    // Return in a field saves, as it presses OK in the other dialogs.
    btnConvert->setDefault(true);

    // Holders of the two file names, never shown: hidden, so that neither
    // the user nor a screen reader meets them.
    txtFilename = new QLineEdit(this);
    // The holders are placed below the dialog's fixed height as well as hidden.
    txtFilename->setGeometry(twipsRect(240, 5400, 3000, 345));
    txtOutputFile = new QLineEdit(this);
    txtOutputFile->setGeometry(twipsRect(3360, 5400, 3000, 345));
    for (QLineEdit* holder : {txtFilename, txtOutputFile}) {
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
    }

    QWidget* order[] = {txtTitle,    txtSubject,  txtAuthor,  txtKeywords, cmbFont, cmbFontSize,
                        cmbRotation, cmbPageSize, txtCreator, btnConvert,  btnClose};
    // The eleven controls are chained in order by ten links, from Title to Cancel.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    setFocusProxy(txtTitle);

    connect(btnConvert, &QPushButton::clicked, this, &EditTextExportPDFFrm::btnConvert_Click);
    connect(btnClose, &QPushButton::clicked, this, &EditTextExportPDFFrm::btnClose_Click);
    closeOnEscape();
}

EditTextExportPDFFrm::~EditTextExportPDFFrm() {
    // This also runs on destruction, so the temporary file goes even when the dialog is destroyed
    // without an unload.
    dropTempFile();
}

void EditTextExportPDFFrm::Form_Load() {
    // As the holding dialog, the save dialog and the boxes open over it and
    // give the keyboard back to it as they close.
    vorn::holdMainWindow(this);
    // Creator and the four combos return to their defaults at each load, while the four text
    // fields above keep what they held.
    txtCreator->setText(QStringLiteral("VORN"));
    cmbFont->setCurrentText(QStringLiteral("Times-Roman"));
    cmbFontSize->setCurrentText(QStringLiteral("10pt"));
    cmbRotation->setCurrentIndex(0);
    cmbPageSize->setCurrentIndex(0);
    // A unique temporary file of this opening: a file left by an earlier
    // run can never be the one converted.
    temp_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/vorn-pdf-XXXXXX.txt");
    // The template's XXXXXX becomes a unique name, and opening creates the file. If it cannot be
    // created, gPdfTempFile stays empty, and Save reaches the name message instead of converting.
    gPdfTempFile = temp_->open() ? temp_->fileName() : QString();
    // The file is closed again at once; a QTemporaryFile keeps its file and name after close until
    // it is destroyed.
    if (temp_->isOpen()) temp_->close();
    vorn::centreOnMainWindow(*this);
}

void EditTextExportPDFFrm::Form_Unload(int&) {
    dropTempFile();
    vorn::releaseMainWindow();
    hide();
}

void EditTextExportPDFFrm::dropTempFile() {
    // Destroying the QTemporaryFile deletes the file, and the global is cleared so it names no
    // file once no export dialog is open.
    temp_.reset(); // removes the file
    gPdfTempFile.clear();
}

bool EditTextExportPDFFrm::FicheiroGuardarTemporário() {
    // This gives false when no temporary file was made at load.
    if (!temp_ || gPdfTempFile.isEmpty()) return false;
    QByteArray text;
    // With no textual box in use, the file receives only the CR LF.
    if (TextBox* box = vorn::textEditionBoxInUse()) text = box->Text();
    if (!temp_->open()) return false;
    // Truncating removes what an earlier Save in the same opening wrote, since reopening keeps the
    // old contents.
    temp_->resize(0);
    // The result is true only when every byte of the text and of the CR LF was written and the
    // flush succeeded.
    const bool ok =
        temp_->write(text) == text.size() && temp_->write("\r\n", 2) == 2 && temp_->flush();
    temp_->close();
    return ok;
}

bool EditTextExportPDFFrm::FileExists(const QString& path) {
    return vorn::pdfInputExists(path);
}

bool EditTextExportPDFFrm::ConvertToPDF(const QString& inputPath, const QString& outputPath,
                                        const QString& author, const QString& creator,
                                        const QString& keywords, const QString& subject,
                                        const QString& title, const QString& fontName, int fontSize,
                                        int rotation, float widthInches, float heightInches) {
    const vorn::PdfInfo info{vorn::unicodeToBytes(author), vorn::unicodeToBytes(creator),
                             vorn::unicodeToBytes(keywords), vorn::unicodeToBytes(subject),
                             vorn::unicodeToBytes(title)};
    const vorn::PdfPageSetup setup{vorn::unicodeToBytes(fontName), fontSize, rotation, widthInches,
                                   heightInches};
    vorn::PdfFileFailure file;
    // An empty error means the PDF was written; on failure the writer fills file with the path and
    // direction when a file was at fault.
    const QString error = vorn::convertToPdf(inputPath, outputPath, setup, info, now(), &file);
    if (error.isEmpty()) return true;
    // A failure that names no file is shown as the writer's text; a file failure goes to the
    // shared file report as a read or a write.
    if (file.path.isEmpty())
        msgBox(error, vbOKOnly, kProgramTitle);
    else
        reportFileFailure(file.writing ? FileAccess::Write : FileAccess::Read, file.path,
                          file.reason);
    return false;
}

void EditTextExportPDFFrm::btnConvert_Click() {
    FicheiroGuardarTemporário();
    // The document is written before the save dialog opens, and txtFilename carries the temporary
    // file's name on to the conversion.
    txtFilename->setText(gPdfTempFile);

    CommonDialog& dialog = DialogFrm::instance().Dialog4;
    dialog.setUp({.title = QStringLiteral("Save"),
                  .filter = QStringLiteral("Adobe PDF Files (*.pdf)|*.pdf|"),
                  .filterIndex = 2,
                  .folder = gDfDirPdf});
    if (!dialog.ShowSave()) return; // the dialog stays with what was typed
    txtOutputFile->setText(dialog.FileName);
    // The chosen folder becomes the starting folder of the next PDF export.
    gDfDirPdf = folderPrefixOf(dialog.FileName);

    if (txtOutputFile->text().isEmpty() || txtFilename->text().isEmpty()) {
        msgBox(QStringLiteral("Please specify the name of the file."), vbOKOnly, kProgramTitle);
    } else {
        // For the page size 8.5" x 11", the width is the leading 8.5 and the height comes from the
        // last three characters, 11", giving 11; for 14" x 11", the result is 14 by 11.
        const QString size = cmbPageSize->currentText();
        const bool made = ConvertToPDF(
            txtFilename->text(), txtOutputFile->text(), txtAuthor->text(), txtCreator->text(),
            txtKeywords->text(), txtSubject->text(), txtTitle->text(), cmbFont->currentText(),
            leadingInt16(cmbFontSize->currentText()), leadingInt16(cmbRotation->currentText()),
            float(vorn::leadingNumber(size)), float(vorn::leadingNumber(size.right(3))));
        // Offer the file only when there is one.
        if (made && msgBox(QStringLiteral("Open created PDF file ?"),
                           vbYesNo | vbQuestion | vbDefaultButton2, kProgramTitle) == vbYes)
            openFile(txtOutputFile->text());
    }
    // This is reached after a conversion or after the name message, so the dialog closes once a
    // PDF name was chosen, whatever the outcome.
    unload();
}

void EditTextExportPDFFrm::btnClose_Click() {
    // Cancel unloads at once, removing the temporary file without writing anything.
    unload();
}
