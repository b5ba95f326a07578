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
    // Runs one command and checks what it opened, then closes that again.
    void expectOpens(const std::function<void()>& command) {
        ShellRecorder shell;
        command();
        EXPECT_TRUE(EditTextGuardarHPFrm::isLoaded() || EditTextExportPDFFrm::isLoaded() ||
                    shell.requests().size() == 1);
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        if (auto* d = EditTextExportPDFFrm::loaded()) d->unload();
    }
    EditTextFrm* editor = nullptr;
};

} // namespace

TEST_F(ExportCommandsTest, FileMenuItemsAreEnabledAndRunTheirCommands) {
    QAction* items[] = {editor->MnuFicheiroGuardarcomoficheiroHP, editor->MnuFicheiroExportarPDF,
                        editor->MnuFicheiroExportarPrevisualizarpaginaWeb};
    for (QAction* a : items) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_TRUE(a->isEnabled());
        expectOpens([a] { a->trigger(); });
    }
    EXPECT_TRUE(editor->MnuFicheiroExportarHTML->isEnabled());
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    editor->MnuFicheiroExportarHTML->trigger();
}

TEST_F(ExportCommandsTest, TextToolbarKeysRunTheirCommands) {
    MDIFrm& main = MDIFrm::instance();
    for (const char* key : {"Teste de integridade", "Pdf", "Pré-visualizar a página Web"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(main.toolbarButton(2, QString::fromUtf8(key))->isEnabled());
        expectOpens([&] { main.Toolbar2_ButtonClick(QString::fromUtf8(key)); });
    }
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    main.Toolbar2_ButtonClick(QString::fromUtf8("Nova página Web"));
}
