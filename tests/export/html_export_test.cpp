// The HTML export and the web preview of the text window.
#include "common/handover.h"
#include "common/settings.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QDir>
#include <QFile>

using namespace vorn::platform;
using vorn::test::readFile;

namespace {

// Tests the text window's HTML export and web preview. Both build one page from the box's colours,
// font, bold and underline, with <, & and > escaped and each line break written as <br>. The
// fixture points the program folder and the default folder at the test's directory. It gives the
// box red on white, a bold underlined font and a text holding every escaped character. A written
// export moves the default folder to the page's folder, while cancel and failure leave it. The
// preview writes each page under the system's temporary folder and asks the shell to open it.
class HtmlExportTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        setProgramFolder(dir_.path());
        gDefltDir = dir_.path() + "/";
        editor = &EditTextFrm::showWindow();
        QFont font("DejaVu Sans", 10);
        font.setBold(true);
        font.setUnderline(true);
        editor->Text1->setFont(font);
        editor->Text1->setForeColor(QColor(255, 0, 0));
        editor->Text1->setBackColor(QColor(255, 255, 255));
        editor->Text1->setText("a<b & c>d\r\nline");
    }
    QByteArray expectedPage() const {
        // The family is read back from the box rather than repeated as a literal, so the page
        // check follows whatever family the box holds.
        return "<html>\r\n<head><meta charset=\"windows-1252\"></head>\r\n<body text=\"#FF0000\" "
               "bgcolor=\"#FFFFFF\">\r\n"
               "<p><font face=\"" +
               editor->Text1->font().family().toLatin1() +
               "\" size=\"2\"><u><b>\r\n"
               "a&lt;b &amp; c&gt;d<br>\r\nline</b></u></font></p>\r\n</body>\r\n</html>\r\n";
    }
    EditTextFrm* editor = nullptr;
};

} // namespace

TEST_F(HtmlExportTest, WritesThePageAndKeepsTheDocumentPath) {
    // Set to the document's own name, so the last check can show that the export's save dialog
    // leaves it unchanged.
    DialogFrm::instance().Dialog1.FileName = path("doc.vnt");
    QDir().mkpath(path("web"));
    ui_->expect(UiAnswer::saveFile(path("web/page.html")));
    editor->ExportarHTML();
    EXPECT_EQ(readFile(path("web/page.html")), expectedPage());
    EXPECT_TRUE(ui_->texts().first().contains("Web Page (*.htm;*.html)|*.htm|"));
    EXPECT_EQ(gDefltDir, path("web") + "/");
    EXPECT_EQ(gSaveAsCancelled, 0);
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, path("doc.vnt"));
}

TEST_F(HtmlExportTest, CancelOrFailureWritesNothing) {
    const QString folder = gDefltDir;
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    editor->ExportarHTML();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(gDefltDir, folder);

    const QString target = path("missing/page.html");
    ui_->expect(UiAnswer::saveFile(target))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + target + "\" could not be written.\r\n"));
    editor->ExportarHTML();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(gDefltDir, folder);

    // Only the message is scripted: with an empty document the export stops before any save
    // dialog.
    editor->Text1->setText({});
    ui_->expect(UiAnswer::msgBox(vbOK, "Empty document"));
    editor->ExportarHTML();
}

TEST_F(HtmlExportTest, PreviewOpensANewPageInTheTemporaryFolderEachTime) {
    ShellRecorder shell;
    editor->FicheiroExportarPrevisualizarpaginaWeb();
    editor->Text1->setText("second");
    editor->FicheiroExportarPrevisualizarpaginaWeb();
    ASSERT_EQ(shell.requests().size(), 2u);
    const QString first = shell.requests()[0].target;
    const QString second = shell.requests()[1].target;
    EXPECT_EQ(shell.requests()[0].action, ShellAction::OpenFile);
    // Two previews give two files, so the second page does not overwrite the first, whose content
    // is checked below.
    EXPECT_NE(first, second);
    for (const QString& page : {first, second}) {
        EXPECT_TRUE(page.startsWith(QDir::tempPath() + "/")) << page.toStdString();
        EXPECT_FALSE(page.startsWith(dir_.path()));
        EXPECT_TRUE(page.endsWith(".html"));
    }
    EXPECT_EQ(readFile(first), expectedPage());
    EXPECT_TRUE(readFile(second).contains("\r\nsecond</b></u>"));
    EXPECT_FALSE(QFile::exists(path("Temp.html")));
}
