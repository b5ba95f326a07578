// The two editions as dialogs and toolbars reach them without the windows'
// headers: nothing while a window is not loaded (a dialog may outlive its
// document window), the window's own boxes while it is.
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/edit_text_fixture.h"

namespace {

// Adds one step before the base teardown: a graphical window left loaded by a test is unloaded, so
// the next test's check that no graphical edition is loaded holds.
class EditionAccessTest : public vorn::test::EditTextWindowTest {
protected:
    void TearDown() override {
        if (EditGraphFrm* g = EditGraphFrm::loaded()) g->unloadNow();
        EditTextWindowTest::TearDown();
    }
};

// Before any window is shown, every accessor gives null; once it is shown, box numbers 1 and 2
// give Text1 and Text2, and any other number gives null.
TEST_F(EditionAccessTest, TextualBoxesFollowTheWindowAndTheWrapSetting) {
    EXPECT_EQ(vorn::loadedTextEdition(), nullptr);
    EXPECT_EQ(vorn::textEditionBox(1), nullptr);
    EXPECT_EQ(vorn::textEditionBoxInUse(), nullptr);

    vorn::showTextEdition();
    EditTextFrm* w = EditTextFrm::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(vorn::loadedTextEdition(), w);
    EXPECT_EQ(vorn::textEditionBox(1), w->Text1);
    EXPECT_EQ(vorn::textEditionBox(2), w->Text2);
    EXPECT_EQ(vorn::textEditionBox(0), nullptr);
    EXPECT_EQ(vorn::textEditionBox(3), nullptr);
    // Wrap values 0 and 3 lie outside the two boxes; the accessor must still agree with the
    // window's own boxInUse for each.
    for (int wrap : {1, 2, 0, 3}) {
        gTxtWWrap = wrap;
        EXPECT_EQ(vorn::textEditionBoxInUse(), w->boxInUse()) << wrap;
    }
    // Puts the wrap setting back to its usual 1 before the window is unloaded.
    gTxtWWrap = 1;

    w->unloadNow();
    EXPECT_EQ(vorn::loadedTextEdition(), nullptr);
    EXPECT_EQ(vorn::textEditionBox(2), nullptr);
}

TEST_F(EditionAccessTest, GraphicalBoxFollowsTheWindowAndTheWrapSetting) {
    EXPECT_EQ(vorn::loadedGraphicEdition(), nullptr);
    EXPECT_EQ(vorn::graphicEditionBoxInUse(), nullptr);

    vorn::showGraphicEdition();
    EditGraphFrm* g = EditGraphFrm::loaded();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(vorn::loadedGraphicEdition(), g);
    // Expected boxes are spelled out: wrap 1 gives Text1, 2 gives Text2, and 0 or 3 gives no box.
    const std::pair<int, vorn::platform::RichTextBox*> cases[] = {
        {1, g->Text1}, {2, g->Text2}, {0, nullptr}, {3, nullptr}};
    for (const auto& [wrap, box] : cases) {
        gTxtWWrap = wrap;
        EXPECT_EQ(vorn::graphicEditionBoxInUse(), box) << wrap;
    }
    gTxtWWrap = 1;

    // After the unload, both accessors must return null, not the freed window.
    g->unloadNow();
    EXPECT_EQ(vorn::loadedGraphicEdition(), nullptr);
    EXPECT_EQ(vorn::graphicEditionBoxInUse(), nullptr);
}

} // namespace
