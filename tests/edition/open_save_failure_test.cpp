// Open and Save fail alike in both editions: one message with the path as
// chosen and the system's reason, and the document keeps its file.
#include "editions_fixture.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"

using namespace vorn::platform;

namespace {

class OpenSaveFailureTest : public vorn::test::EditionsTest,
                            public ::testing::WithParamInterface<int> {
protected:
    CommonDialog& documentDialog() { return DialogFrm::instance().Dialog1; }
    // The edition's window holding the file mine.doc.
    EditionWindow& open() {
        EditionWindow& w = vorn::test::kEditions[GetParam()].open();
        documentDialog().FileName = path("mine.doc");
        documentDialog().FileTitle = "mine.doc";
        w.setCaption("mine.doc");
        return w;
    }
    // It still holds that file.
    void expectTheSameFile(const EditionWindow& w) {
        EXPECT_EQ(documentDialog().FileName, path("mine.doc"));
        EXPECT_EQ(documentDialog().FileTitle, "mine.doc");
        EXPECT_EQ(w.Caption(), "mine.doc");
    }
};

} // namespace

TEST_P(OpenSaveFailureTest, AFailedOpenSaysWhyAndKeepsTheDocumentsFile) {
    EditionWindow& w = open();
    const QString missing = path("gone.doc");
    ui_->expect(UiAnswer::openFile(missing))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + missing +
                                           "\" could not be read.\r\nNo such file or directory"));
    w.FicheiroAbrir();
    expectTheSameFile(w);
}

TEST_P(OpenSaveFailureTest, AFailedSaveSaysWhyAndKeepsTheDocumentsFile) {
    EditionWindow& w = open();
    const QString target = path("no folder/new.doc");
    ui_->expect(UiAnswer::saveFile(target))
        .expect(UiAnswer::msgBox(vbOK, "The file \"" + target + "\" could not be written.\r\n"));
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 1);
    expectTheSameFile(w);
    EXPECT_FALSE(UiScript::requests().back().text.contains("nknown"));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, OpenSaveFailureTest, ::testing::Values(0, 1),
                         [](const auto& info) { return vorn::test::kEditions[info.param].name; });
