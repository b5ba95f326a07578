/*
 * Checks the text window's style-mark, style-clearing and image-optimisation commands on the box
 * in use. The fixture sets gTxtWWrap to 2, and open fills Text2 with the text and selection under
 * test while Text1 gets other text, so each test can show that Text1 was left alone. Settings such
 * as gStyleLetter and gImageOptimizeMode are set before the command that reads them. Any message
 * box a command shows is answered through ui_->expect.
 */
#include "common/handover.h"
#include "common/settings.h"
#include "core/text/style_marks.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

using namespace vorn::platform;

namespace {

class StyleCommandsTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gTxtWWrap = 2;
    }
    EditTextFrm& open(const QByteArray& text, int start, int length) {
        EditTextFrm& w = EditTextFrm::showWindow();
        w.Text1->setText("other box");
        w.Text2->setText(text);
        w.Text2->setSelStart(start);
        w.Text2->setSelLength(length);
        return w;
    }
};

} // namespace

TEST_F(StyleCommandsTest, AppliesToTheBoxInUseOnly) {
    EditTextFrm& w = open("xxabcyy", 2, 3);
    gStyleLetter = "U";
    w.AplicarEstilosDeLetra();
    // The marks are \x0B plus the letter on each side of the selection, and the caret lands after
    // them: 2 + 2 + 3 + 2 = 9.
    EXPECT_EQ(w.Text2->Text(), "xx\x0BUabc\x0BUyy");
    EXPECT_EQ(w.Text2->SelStart(), 9);
    EXPECT_EQ(w.Text2->SelLength(), 0);
    EXPECT_EQ(w.Text1->Text(), "other box");

    w.Text2->setSelStart(0);
    w.Text2->setSelLength(8);
    w.LimparEstilosDeLetra();
    // The last selected byte is a mark without its letter: the letter stays.
    EXPECT_EQ(w.Text2->Text(), "xxabcUyy");
    EXPECT_EQ(w.Text1->Text(), "other box");
}

TEST_F(StyleCommandsTest, RefusalShowsTheMessageAndChangesNothing) {
    EditTextFrm& w = open(QByteArray(20, 'a'), 10, 7);
    gStyleLetter = "D";
    // This selection with the letter D is refused with kMsgStyleColumn16, and the text and
    // selection stay as given.
    ui_->expect(UiAnswer::msgBox(vbOK, "16\u00BACharacter"));
    w.AplicarEstilosDeLetra();
    EXPECT_EQ(w.Text2->Text(), QByteArray(20, 'a'));
    EXPECT_EQ(w.Text2->SelStart(), 10);
    EXPECT_EQ(w.Text2->SelLength(), 7);
    EXPECT_EQ(ui_->texts().value(0), vorn::kMsgStyleColumn16);
}

TEST_F(StyleCommandsTest, EmptySelectionIsSilent) {
    EditTextFrm& w = open("abc", 1, 0);
    gStyleLetter = "B";
    // No answer is queued, so neither command is expected to show a message.
    w.AplicarEstilosDeLetra();
    w.LimparEstilosDeLetra();
    EXPECT_EQ(w.Text2->Text(), "abc");
}

TEST_F(StyleCommandsTest, OptimisationWorksOnTheBoxInUseOnly) {
    const QByteArray blank = "\x9E"
                             "000000";
    const QByteArray cell = "\x9E"
                            "0F0F0F";
    // Whole text, total: trailing blanks go, the inner one becomes a space,
    // and the caret goes to the start.
    EditTextFrm& w = open(blank + cell + blank + "\r\nab", 9, 2);
    gImageOptimizeMode = 2;
    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.OptimizarImagens();
    EXPECT_EQ(w.Text2->Text(), " " + cell + "\r\nab");
    EXPECT_EQ(w.Text2->SelStart(), 0);
    EXPECT_EQ(w.Text2->SelLength(), 0);
    EXPECT_EQ(w.Text1->Text(), "other box");

    // Selection, partial: the caret stands after the replaced selection.
    w.Text2->setText("x" + cell + blank + blank + "y");
    w.Text2->setSelStart(1);
    w.Text2->setSelLength(21);
    gImageOptimizeMode = 1;
    ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
    w.OptimizarImagensSelecção();
    EXPECT_EQ(w.Text2->Text(), "x" + cell + "y");
    EXPECT_EQ(w.Text2->SelStart(), 8);
    EXPECT_EQ(w.Text2->SelLength(), 0);
    EXPECT_EQ(w.Text1->Text(), "other box");
}
