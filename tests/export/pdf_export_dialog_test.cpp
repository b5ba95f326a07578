// The PDF export dialog: its defaults, the export of the document through a
// temporary file of its own, the save dialog, the question that follows a
// written file, and failures.
#include "app/MDIFrm.h"
#include "common/settings.h"
#include "core/export/pdf_writer.h"
#include "export/EditTextExportPDFFrm.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

using namespace vorn::platform;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Tests the PDF export dialog that MostrarEditTextExportPDFFrm loads: its default fields, the
// temporary file it makes under the system's temporary folder, the save dialog, the question that
// follows a written file, and failures. The fixture fixes the clock at kNow, points the program
// folder and the PDF folder at the test's directory and clears Dialog4's name. After each test it
// unloads the dialog and clears the clock. Each expected file is built by textToPdf from the same
// text, setup, info and clock, so files are compared byte for byte with the writer's own output.
// qpdfCheck adds a structural check when qpdf is installed.
const QDateTime kNow(QDate(2026, 12, 14), QTime(21, 5, 9));
const QString kOpenQuestion = QStringLiteral("Open created PDF file ?");

class PdfExportDialogTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        setProgramFolder(dir_.path());
        // A fixed clock makes the creation date in the export match the one expected() passes to
        // textToPdf.
        setClock([] { return kNow; });
        gDfDirPdf = dir_.path() + "/";
        DialogFrm::instance().Dialog4.FileName.clear();
        editor = &EditTextFrm::showWindow();
    }
    void TearDown() override {
        if (auto* d = EditTextExportPDFFrm::loaded()) d->unload();
        setClock(nullptr);
        EditTextWindowTest::TearDown();
    }
    EditTextExportPDFFrm& open() {
        MostrarEditTextExportPDFFrm();
        return *EditTextExportPDFFrm::loaded();
    }
    // The defaults match the dialog's: empty fields and the creator VORN. As the calls below show,
    // the info's first field takes the author, its second the creator and its last the title.
    static QByteArray expected(const QByteArray& text, vorn::PdfPageSetup setup = {},
                               vorn::PdfInfo info = {"", "VORN", "", "", ""}) {
        return vorn::textToPdf(text, setup, info, kNow).bytes;
    }
    EditTextFrm* editor = nullptr;
};

void qpdfCheck(const QString& path) {
    // Without qpdf on the path the check is skipped, not failed.
    if (QStandardPaths::findExecutable("qpdf").isEmpty()) return;
    QProcess p;
    p.start("qpdf", {"--check", path});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
}

} // namespace

TEST_F(PdfExportDialogTest, OpensWithItsDefaultsAndATemporaryFileOfItsOwn) {
    EditTextExportPDFFrm& d = open();
    EXPECT_EQ(d.windowTitle(), "Export to PDF");
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    EXPECT_EQ(d.txtCreator->text(), "VORN");
    EXPECT_EQ(d.cmbFont->currentText(), "Times-Roman");
    EXPECT_EQ(d.cmbFontSize->currentText(), "10pt");
    EXPECT_EQ(d.cmbRotation->currentText(), QString("0") + QChar(0xBA));
    EXPECT_EQ(d.cmbPageSize->currentText(), "8.5\" x 11\"");
    for (QLineEdit* e : {d.txtTitle, d.txtSubject, d.txtAuthor, d.txtKeywords})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(gPdfTempFile.startsWith(QDir::tempPath() + "/"));
    EXPECT_FALSE(gPdfTempFile.startsWith(dir_.path()));
    // The file name holders are never shown, so no screen reader lists them.
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.txtFilename->isVisible());
    EXPECT_FALSE(d.txtOutputFile->isVisible());
    d.btnClose_Click();
    EXPECT_FALSE(EditTextExportPDFFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    EXPECT_TRUE(gPdfTempFile.isEmpty());
}

TEST_F(PdfExportDialogTest, EmptyDocumentWithDefaultsByteForByte) {
    // A file of the old fixed name beside the program is never converted.
    writeFile(path("tmp1855"), "STALE");
    EditTextExportPDFFrm& d = open();
    const QString temp = gPdfTempFile;
    QDir().mkpath(path("out"));
    const QString pdf = path("out/new.pdf");
    ui_->expect(UiAnswer::saveFile(pdf)).expect(UiAnswer::msgBox(vbNo, kOpenQuestion));
    d.btnConvert_Click();
    // The dialog adds a line end to the document's text: the empty document is exported as a bare
    // line end, and below, the text ending in "line two" gains one too.
    EXPECT_EQ(readFile(pdf), expected("\r\n"));
    EXPECT_TRUE(ui_->texts().first().contains("Adobe PDF Files (*.pdf)|*.pdf|"));
    qpdfCheck(pdf);
    EXPECT_EQ(gDfDirPdf, path("out") + "/");
    EXPECT_FALSE(EditTextExportPDFFrm::isLoaded());
    // A written export removes the dialog's temporary file.
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(readFile(path("tmp1855")), QByteArray("STALE"));
}

TEST_F(PdfExportDialogTest, CancelKeepsTheDialogThenChoicesReachTheFile) {
    editor->Text1->setText("Caf\xE9 (x)\r\nline two");
    EditTextExportPDFFrm& d = open();
    d.txtTitle->setText("My (title)");
    d.txtAuthor->setText("A\\B");
    d.cmbFont->setCurrentText("Courier");
    d.cmbFontSize->setCurrentText("14pt");
    // Index 3 of the rotation and index 2 of the page size give the 270 and the 14 by 11 of the
    // setup below. At 72 points to the inch the page is 1008 by 792, as the MediaBox check reads.
    d.cmbRotation->setCurrentIndex(3);
    d.cmbPageSize->setCurrentIndex(2);
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    d.btnConvert_Click();
    ASSERT_TRUE(EditTextExportPDFFrm::isLoaded());
    EXPECT_EQ(d.txtTitle->text(), "My (title)");
    // A cancelled save keeps the dialog, its fields and its temporary file.
    EXPECT_TRUE(QFile::exists(gPdfTempFile));

    // Yes opens the file through the shell.
    ShellRecorder shell;
    const QString pdf = path("out.pdf");
    ui_->expect(UiAnswer::saveFile(pdf)).expect(UiAnswer::msgBox(vbYes, kOpenQuestion));
    d.btnConvert_Click();
    const QByteArray file = readFile(pdf);
    EXPECT_EQ(file, expected("Caf\xE9 (x)\r\nline two\r\n", {"Courier", 14, 270, 14, 11},
                             {"A\\B", "VORN", "", "", "My (title)"}));
    EXPECT_TRUE(file.contains("/MediaBox [ 0 0 1008 792 ]"));
    EXPECT_TRUE(file.contains("/Rotate 270\r"));
    // Parentheses in the title are escaped with backslashes inside the PDF string.
    EXPECT_TRUE(file.contains("/Title (My \\(title\\))\r"));
    EXPECT_TRUE(file.contains("/CreationDate (D:20261214210509)\r"));
    qpdfCheck(pdf);
    ASSERT_EQ(shell.requests().size(), 1u);
    EXPECT_EQ(shell.requests()[0].action, ShellAction::OpenFile);
    EXPECT_EQ(shell.requests()[0].target, pdf);
}

TEST_F(PdfExportDialogTest, FailedWriteIsReportedAndNothingIsOffered) {
    EditTextExportPDFFrm& d = open();
    const QString pdf = path("missing/out.pdf");
    ui_->expect(UiAnswer::saveFile(pdf))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + pdf + "\" could not be written.\r\n"));
    d.btnConvert_Click();
    // Unlike a cancel, a failed write unloads the dialog, and only the message is scripted, with
    // no open question after it.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(EditTextExportPDFFrm::isLoaded());
}

// Return, or Enter of the keypad, in any field is Save, as in the other
// dialogs: the save dialog comes (cancelled, the export stays open with what
// was chosen), and then the file is written with what was typed.
TEST_F(PdfExportDialogTest, ReturnInAnyFieldSaves) {
    editor->Text1->setText("ab");
    EditTextExportPDFFrm& d = open();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    QWidget* fields[] = {d.txtTitle,    d.txtSubject,  d.txtAuthor,   d.txtKeywords, d.cmbFont,
                         d.cmbFontSize, d.cmbRotation, d.cmbPageSize, d.txtCreator};
    // Counts the save dialogs asked for. Each of the nine fields and two keys must add exactly
    // one, eighteen in all, while each cancel keeps the dialog open.
    qsizetype asked = 0;
    for (QWidget* field : fields) {
        for (auto [key, modifiers] : keys) {
            ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
            field->setFocus();
            vorn::test::pressKey(d, key, modifiers);
            EXPECT_EQ(ui_->texts().size(), ++asked)
                << field->objectName().toStdString() << " " << field->metaObject()->className()
                << " " << key;
            ASSERT_TRUE(EditTextExportPDFFrm::isLoaded());
        }
    }
    d.cmbFont->setCurrentText("Courier");
    d.txtTitle->setText("T");
    d.txtTitle->setFocus();
    const QString pdf = path("keys.pdf");
    ui_->expect(UiAnswer::saveFile(pdf)).expect(UiAnswer::msgBox(vbNo, kOpenQuestion));
    vorn::test::pressKey(d, Qt::Key_Return);
    EXPECT_EQ(readFile(pdf),
              expected("ab\r\n", {.fontName = "Courier"}, {"", "VORN", "", "", "T"}));
    EXPECT_FALSE(EditTextExportPDFFrm::isLoaded());
}
