// Open and Save fail alike in both editions: one message with the path as
// chosen and the system's reason, and the document keeps its file.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

using namespace vorn::platform;

namespace {

class OpenSaveFailureTest : public vorn::test::UiTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        gTxtWWrap = 1;
        gCharTool = 0;
        MDIFrm::instance();
    }
    void TearDown() override {
        gSuppressSavePrompt = 1;
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unloadNow();
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unloadNow();
        gSuppressSavePrompt = 0;
        UiTest::TearDown();
    }
    EditionWindow& open() {
        if (GetParam() == 1) return EditTextFrm::showWindow();
        return EditGraphFrm::showWindow();
    }
    CommonDialog& documentDialog() { return DialogFrm::instance().Dialog1; }
};

} // namespace

TEST_P(OpenSaveFailureTest, AFailedOpenSaysWhyAndKeepsTheDocumentsFile) {
    EditionWindow& w = open();
    CommonDialog& dlg = documentDialog();
    dlg.FileName = path("mine.doc");
    dlg.FileTitle = "mine.doc";
    w.setCaption("mine.doc");
    const QString missing = path("gone.doc");
    ui_->expect(UiAnswer::openFile(missing))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + missing +
                                           "\" could not be read.\r\nNo such file or directory"));
    w.FicheiroAbrir();
    EXPECT_EQ(dlg.FileName, path("mine.doc"));
    EXPECT_EQ(dlg.FileTitle, "mine.doc");
    EXPECT_EQ(w.Caption(), "mine.doc");
}

TEST_P(OpenSaveFailureTest, AFailedSaveSaysWhyAndKeepsTheDocumentsFile) {
    EditionWindow& w = open();
    CommonDialog& dlg = documentDialog();
    dlg.FileName = path("mine.doc");
    dlg.FileTitle = "mine.doc";
    w.setCaption("mine.doc");
    const QString target = path("no folder/new.doc");
    ui_->expect(UiAnswer::saveFile(target))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + target + "\" could not be written.\r\n"));
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(dlg.FileName, path("mine.doc"));
    EXPECT_EQ(dlg.FileTitle, "mine.doc");
    EXPECT_EQ(w.Caption(), "mine.doc");
    EXPECT_FALSE(UiScript::requests().back().text.contains("nknown"));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, OpenSaveFailureTest, ::testing::Values(1, 2),
                         [](const auto& info) {
                             return info.param == 1 ? "Textual" : "Graphical";
                         });
