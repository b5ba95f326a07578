// The export commands reach their procedures from the text window's File
// menu and from the main window's text toolbar.
#include "app/MDIFrm.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "platform/shell.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QMenu>

using namespace vorn::platform;

namespace {

// Checks that each export command, triggered from the text window's File menu or clicked on the
// main window's second toolbar, loads only its own window (the integrity dialog or the PDF dialog)
// or asks the shell once for the web page. The fixture opens the text window with a small document
// before each test. After each test it unloads whichever dialog is still loaded, so a failing
// check cannot leave one open for the next test. HTML export has no window of its own, so it runs
// last in each test, with its save dialog scripted to be cancelled.
class ExportCommandsTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        editor = &EditTextFrm::showWindow();
        editor->Text1->setText("text");
    }
    void TearDown() override {
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        if (auto* d = EditTextExportPDFFrm::loaded()) d->unload();
        EditTextWindowTest::TearDown();
    }
    // Runs one command and checks that it opened its own window (or the
    // web page, in the browser) and nothing else, then closes that again.
    enum Opens { Integrity, Pdf, WebPage };
    void expectOpens(Opens what, const std::function<void()>& command) {
        // The recorder is made before the command so that it records the shell requests the
        // command makes. For Pdf, the three checks expect the integrity dialog unloaded, the PDF
        // dialog loaded and no request.
        ShellRecorder shell;
        command();
        EXPECT_EQ(EditTextGuardarHPFrm::isLoaded(), what == Integrity);
        EXPECT_EQ(EditTextExportPDFFrm::isLoaded(), what == Pdf);
        EXPECT_EQ(shell.requests().size(), what == WebPage ? 1u : 0u);
        // Both dialogs are unloaded here as well, so the next item starts with neither loaded and
        // its own isLoaded checks hold.
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        if (auto* d = EditTextExportPDFFrm::loaded()) d->unload();
    }
    EditTextFrm* editor = nullptr;
};

} // namespace

TEST_F(ExportCommandsTest, FileMenuItemsAreEnabledAndRunTheirCommands) {
    const std::pair<QAction*, Opens> items[] = {
        {editor->MnuFicheiroGuardarcomoficheiroHP, Integrity},
        {editor->MnuFicheiroExportarPDF, Pdf},
        {editor->MnuFicheiroExportarPrevisualizarpaginaWeb, WebPage}};
    for (const auto& [a, what] : items) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_TRUE(a->isEnabled());
        expectOpens(what, [a] { a->trigger(); });
    }
    EXPECT_TRUE(editor->MnuFicheiroExportarHTML->isEnabled());
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    editor->MnuFicheiroExportarHTML->trigger();
}

TEST_F(ExportCommandsTest, TextToolbarKeysRunTheirCommands) {
    MDIFrm& main = MDIFrm::instance();
    const std::pair<const char*, Opens> keys[] = {{"Teste de integridade", Integrity},
                                                  {"Pdf", Pdf},
                                                  {"Pré-visualizar a página Web", WebPage}};
    for (const auto& [key, what] : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(main.toolbarButton(2, QString::fromUtf8(key))->isEnabled());
        expectOpens(what, [&] { main.Toolbar2_ButtonClick(QString::fromUtf8(key)); });
    }
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    main.Toolbar2_ButtonClick(QString::fromUtf8("Nova página Web"));
}
