// The integrity test from the text window and the HP48 string file dialog:
// the report and the corrected text, the name rules on the save dialog, the
// written file and putting the correction back into the document.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "export/EditTextGuardarHPFrm.h"
#include "export/integrity_test.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace vorn::platform;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Tests the dialog that VerifyHpString loads for the box in use: the corrected text in Text1 and
// the report in Text2. It also covers saving the corrected text as an HP48 string file and putting
// the correction back into the document. runTest sets the document, runs the check and returns the
// loaded dialog. The fixture points the HP folder at the test's directory and clears Dialog5's
// name before each test, and it unloads a dialog still loaded after. While the dialog is loaded
// the main window is disabled; OK, Cancel and a written file unload it.
class IntegrityDialogTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gDfDirFHP = dir_.path() + "/";
        DialogFrm::instance().Dialog5.FileName.clear();
        editor = &EditTextFrm::showWindow();
    }
    void TearDown() override {
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        EditTextWindowTest::TearDown();
    }
    EditTextGuardarHPFrm& runTest(const QByteArray& document) {
        editor->boxInUse()->setText(document);
        VerifyHpString();
        return *EditTextGuardarHPFrm::loaded();
    }
    EditTextFrm* editor = nullptr;
};

// The ending shared by the refusal messages; only the command name refusal adds a full stop after
// it.
const QString kRetry = QStringLiteral("Please re-enter the filename");

} // namespace

TEST_F(IntegrityDialogTest, ShowsTheReportAndTheCorrectedTextInRed) {
    gSavedText = "kept";
    // Traced: the corrected text wraps the document in quotes and replaces the inner " by ',
    // giving "a'b" and the line end inside quotes. The report names both inserted quotes but
    // counts only the replaced character, so one error.
    EditTextGuardarHPFrm& d = runTest("a\"b\r\n");
    EXPECT_EQ(d.windowTitle(), "HP file integrity test");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    EXPECT_EQ(d.Text1->Text(), QByteArray("\"a'b\r\n\""));
    EXPECT_EQ(d.Text2->Text(),
              QByteArray("\r\n** Beginning verification **\r\n\r\n"
                         "-Superior ('') character inserted \r\n"
                         "-Inferior ('') character inserted \r\n"
                         "-Ilegal character found (\") in position (3). Substituted by (')\r\n"
                         "\r\n** Verification ended **\r\n\r\nNumber of errors found: 1\r\n"));
    EXPECT_EQ(d.Text2->SelStart(), d.Text2->textLength());
    // Pure red, as pinned, under the style's own palette.
    const QColor red = d.Text2->foreColor();
    EXPECT_EQ(red, QColor(255, 0, 0)) << red.name().toStdString();
    EXPECT_TRUE(d.Text2->Locked());
    // The document and its saved copy are untouched.
    EXPECT_EQ(editor->boxInUse()->Text(), QByteArray("a\"b\r\n"));
    EXPECT_EQ(gSavedText, QByteArray("kept"));

    d.Command4_Click(); // OK
    EXPECT_FALSE(EditTextGuardarHPFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(IntegrityDialogTest, CleanDocumentStaysBlackAndUsesTheBoxInUseAndItsFont) {
    // With the setting at 2 the box in use is Text2, so its font and colour, not Text1's, must
    // reach the corrected text.
    gTxtWWrap = 2;
    QFont font("DejaVu Sans Mono", 14);
    font.setBold(true);
    editor->Text2->setFont(font);
    editor->Text2->setForeColor(QColor(0, 0, 128));
    // The document is already quoted and holds no illegal character, so the corrected text is the
    // document unchanged.
    EditTextGuardarHPFrm& d = runTest("\"ok\"");
    EXPECT_EQ(d.Text1->Text(), QByteArray("\"ok\""));
    EXPECT_NE(d.Text2->foreColor(), QColor(255, 0, 0));
    EXPECT_TRUE(d.Text2->Text().endsWith("Number of errors found: 0\r\n"));
    EXPECT_EQ(d.Text1->font().pointSize(), 14);
    EXPECT_TRUE(d.Text1->font().bold());
    EXPECT_EQ(d.Text1->foreColor(), QColor(0, 0, 128));
    d.Command2_Click(); // Cancel
    EXPECT_FALSE(EditTextGuardarHPFrm::isLoaded());
}

TEST_F(IntegrityDialogTest, SaveWritesTheEditedTextUnderANewName) {
    EditTextGuardarHPFrm& d = runTest("abc");
    // The literal is split so that the \x9E escape ends there; written as one, the following hex
    // digits would join the escape. The edited text, not the document, is what gets saved.
    d.Text1->setText("\"edited\x9E"
                     "00FF00\"");
    QDir().mkpath(dir_.path() + "/hp");
    const QString file = dir_.path() + "/hp/PROG";
    ui_->expect(UiAnswer::saveFile(file));
    d.Command1_Click();
    // The file holds the dialog's text followed by a line end.
    EXPECT_EQ(readFile(file), QByteArray("\"edited\x9E"
                                         "00FF00\"\r\n"));
    EXPECT_EQ(gDfDirFHP, dir_.path() + "/hp/");
    EXPECT_FALSE(EditTextGuardarHPFrm::isLoaded());
    EXPECT_TRUE(ui_->texts().first().contains("HP48 String (*.*)|*.*|"));
}

TEST_F(IntegrityDialogTest, RefusedNamesAskAgainUntilOneIsAccepted) {
    EditTextGuardarHPFrm& d = runTest("abc");
    // Each refusal is answered by another save dialog, in the order scripted: invalid character,
    // leading digit, command name, then a reserved name answered No. The reserved name answered
    // Yes is the first one written.
    ui_->expect(UiAnswer::saveFile(path("PROG.TXT")))
        .expect(
            UiAnswer::msgBox(vbOK, "The filename contains the invalid character (.) \r\n" + kRetry))
        .expect(UiAnswer::saveFile(path("7up")))
        .expect(UiAnswer::msgBox(vbOK, "The filename cannot begin with a digit (7) \r\n" + kRetry))
        .expect(UiAnswer::saveFile(path("sin")))
        .expect(UiAnswer::msgBox(vbOK, "Command names are not allowed (SIN) \r\n" + kRetry + "."))
        .expect(UiAnswer::saveFile(path("Eq")))
        .expect(UiAnswer::msgBox(vbNo, "The filename (Eq) is a reserved variable\r\nContinue ?"))
        .expect(UiAnswer::saveFile(path("derive")))
        .expect(UiAnswer::msgBox(vbYes, "The filename (derive) is a reserved variable"));
    d.Command1_Click();
    for (const char* refused : {"PROG.TXT", "7up", "sin", "Eq"})
        EXPECT_FALSE(QFile::exists(path(refused))) << refused;
    // The document abc was corrected to "abc", so the quotes in the file come from the correction,
    // not the document.
    EXPECT_EQ(readFile(path("derive")), QByteArray("\"abc\"\r\n"));
}

TEST_F(IntegrityDialogTest, CancelledOrFailedSaveKeepsTheWindowAndTheFolder) {
    EditTextGuardarHPFrm& d = runTest("abc");
    // Kept to show that neither the cancel nor the failure moves the HP folder.
    const QString folder = gDfDirFHP;
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    d.Command1_Click();
    EXPECT_TRUE(EditTextGuardarHPFrm::isLoaded());

    // A folder that does not exist: a message, and no file at all.
    const QString target = dir_.path() + "/missing/PROG";
    ui_->expect(UiAnswer::saveFile(target))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + target + "\" could not be written.\r\n"));
    d.Command1_Click();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(gDfDirFHP, folder);
    EXPECT_TRUE(EditTextGuardarHPFrm::isLoaded());
    // The dialog stays loaded, so the main window stays disabled.
    EXPECT_FALSE(MDIFrm::instance().Enabled());
}

TEST_F(IntegrityDialogTest, CorrectMainDocumentReplacesTheBoxInUseOnYesOnly) {
    EditTextGuardarHPFrm& d = runTest("x\"y");
    const QString question =
        "Do you wish to substitute the main document by the correction?\r\nThis operation is not "
        "reversible!";
    // No and then Cancel, each on its own click, both leave the document as it was.
    ui_->expect(UiAnswer::msgBox(vbNo, question)).expect(UiAnswer::msgBox(vbCancel, question));
    d.Command3_Click();
    d.Command3_Click();
    EXPECT_EQ(editor->Text1->Text(), QByteArray("x\"y"));

    // An empty correction still replaces the document on Yes, leaving the box empty.
    d.Text1->setText({});
    ui_->expect(UiAnswer::msgBox(vbYes, question));
    d.Command3_Click();
    EXPECT_EQ(editor->Text1->Text(), QByteArray());
    EXPECT_TRUE(EditTextGuardarHPFrm::isLoaded()); // still open, to save
}
