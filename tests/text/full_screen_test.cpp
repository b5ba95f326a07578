/*
 * Checks the full-screen view of the text window. open() loads the document window with a chosen
 * wrap setting, text and selection, then shows a full-screen window that disables the main window
 * and shows a small leave window owned by it. The tests expect every way out to unload both
 * windows and re-enable the main window: the leave button, Escape in either window, a
 * window-manager close of either, and the timer finding the document window hidden. All of these
 * except the timer copy the full-screen text and caret back into the document box.
 */
#include "app/MDIFrm.h"
#include "common/settings.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"
#include "text/edit_text_fixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

using vorn::platform::TextBox;

namespace {

class FullScreenTest : public vorn::test::EditTextWindowTest {
protected:
    void TearDown() override {
        // The leave window is unloaded before the full-screen window, and the main window is
        // re-enabled, so a failed test does not trip the base fixture's check that the main window
        // is enabled.
        if (auto* leave = EditTextFullscreenLeaveFrm::loaded()) leave->unloadNow();
        if (auto* full = EditTextFullscreenFrm::loaded()) full->unloadNow();
        MDIFrm::instance().setEnabledFrame(true);
        EditTextWindowTest::TearDown();
    }
    // The document with a selection, then full screen.
    EditTextFullscreenFrm& open(int wrap, const QByteArray& text, int start, int length) {
        gTxtWWrap = wrap;
        EditTextFrm& w = EditTextFrm::showWindow();
        w.boxInUse()->setText(text);
        w.boxInUse()->setSelStart(start);
        w.boxInUse()->setSelLength(length);
        // The full-screen window takes its text and caret from the document box set just above.
        vorn::showTextFullScreen();
        return EditTextFullscreenFrm::instance();
    }
    // The box in use of the document window, which is where leaving copies the text and caret
    // back.
    TextBox& document() { return *EditTextFrm::instance().boxInUse(); }
    void expectClosed() {
        EXPECT_FALSE(EditTextFullscreenFrm::isLoaded());
        EXPECT_FALSE(EditTextFullscreenLeaveFrm::isLoaded());
        EXPECT_TRUE(MDIFrm::instance().Enabled());
    }
};

} // namespace

TEST_F(FullScreenTest, OpensWithTheDocumentBoxInItsDesignLook) {
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        // A format command runs on the document first, yet the checks below still expect the fixed
        // family, a size of 9.75 points and a white background in full screen.
        EditTextFrm::showWindow().MnuFormatarHp48_Click();
        EditTextFullscreenFrm& f = open(wrap, "abc\r\ndef", 2, 4);
        TextBox* box = wrap == 1 ? f.Text1 : f.Text2;
        TextBox* other = wrap == 1 ? f.Text2 : f.Text1;
        EXPECT_EQ(f.boxInUse(), box);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(other->isVisible());
        EXPECT_EQ(box->wordWrap(), wrap == 1);
        EXPECT_EQ(box->Text(), "abc\r\ndef");
        EXPECT_EQ(box->SelStart(), 2); // the selection becomes a caret at its start
        EXPECT_EQ(box->SelLength(), 0);
        EXPECT_EQ(box->backColor(), Qt::white);
        EXPECT_EQ(box->font().families().value(0), "VORN");
        EXPECT_EQ(box->font().pointSizeF(), 9.75);
        // The full-screen window must cover the whole primary screen, and its box must fill it.
        EXPECT_EQ(f.geometry(), QGuiApplication::primaryScreen()->geometry());
        EXPECT_EQ(box->size(), f.size());
        EXPECT_EQ(f.windowTitle(), "VORN");
        EXPECT_FALSE(MDIFrm::instance().Enabled());
        ASSERT_TRUE(EditTextFullscreenLeaveFrm::isLoaded());
        EditTextFullscreenLeaveFrm& leave = EditTextFullscreenLeaveFrm::instance();
        EXPECT_TRUE(leave.isVisible());
        // Owned by the full-screen window once that is shown: the window
        // system keeps it above.
        EXPECT_EQ(leave.parentWidget(), &f);
        ASSERT_TRUE(leave.windowHandle() && f.windowHandle());
        EXPECT_EQ(leave.windowHandle()->transientParent(), f.windowHandle());
        EXPECT_TRUE(
            QGuiApplication::primaryScreen()->availableGeometry().contains(leave.geometry()));
        EXPECT_EQ(leave.windowTitle(), "Full screen");
        EXPECT_EQ(leave.Command1->text(), "&Close full screen mode");
        // The timer fires every millisecond to watch for the document window going away.
        EXPECT_EQ(f.Timer1->interval(), 1);
        leave.Command1_Click();
        expectClosed();
        // Each pass unloads the document window so the next wrap value loads it afresh.
        EditTextFrm::instance().unloadNow();
    }
}

TEST_F(FullScreenTest, LeaveButtonCopiesTextAndCaretBack) {
    EditTextFullscreenFrm& f = open(1, "old", 0, 3);
    f.Text1->setText("new text");
    // These edits must come back to the document as "new text" with the caret at 4 and no
    // selection.
    f.Text1->setSelStart(4);
    EditTextFullscreenLeaveFrm::instance().Command1->click();
    expectClosed();
    EXPECT_EQ(document().Text(), "new text");
    EXPECT_EQ(document().SelStart(), 4);
    EXPECT_EQ(document().SelLength(), 0);

    // The next full screen is a new window with the document's text.
    EditTextFullscreenFrm& again = open(1, "again", 5, 0);
    EXPECT_EQ(again.Text1->Text(), "again");
    EXPECT_EQ(again.Text1->SelStart(), 5);
}

// Escape in either window leaves as the button does.
TEST_F(FullScreenTest, EscapeLeavesFullScreen) {
    for (bool inLeaveWindow : {false, true}) {
        EditTextFullscreenFrm& f = open(1, "old", 0, 0);
        f.Text1->setText("typed");
        QWidget* target =
            inLeaveWindow ? static_cast<QWidget*>(EditTextFullscreenLeaveFrm::instance().Command1)
                          : f.Text1;
        // Escape goes to the leave button in one pass and to the full-screen box in the other.
        QTest::keyClick(target, Qt::Key_Escape);
        expectClosed();
        EXPECT_EQ(document().Text(), "typed") << inLeaveWindow;
    }
}

// Closing either window by the window manager leaves as the button does:
// nothing typed is lost and the main window is usable again.
TEST_F(FullScreenTest, WindowManagerCloseLeavesLikeTheButton) {
    EditTextFullscreenFrm& f = open(2, "abc", 0, 0);
    f.Text2->setText("typed");
    f.Text2->setSelStart(2);
    // A window-manager close must also bring back the caret, here at 2.
    f.close();
    expectClosed();
    EXPECT_EQ(document().Text(), "typed");
    EXPECT_EQ(document().SelStart(), 2);

    EditTextFullscreenFrm& g = open(2, "abc", 0, 0);
    g.Text2->setText("typed again");
    EditTextFullscreenLeaveFrm::instance().close();
    expectClosed();
    EXPECT_EQ(document().Text(), "typed again");
}

TEST_F(FullScreenTest, TimerClosesBothWhenTheDocumentWindowIsGone) {
    EditTextFullscreenFrm& f = open(1, "kept", 0, 0);
    f.Timer1_Timer(); // the document window is visible: nothing happens
    ASSERT_TRUE(EditTextFullscreenFrm::isLoaded());
    f.Text1->setText("not copied");
    // With the document window hidden, the next tick closes both windows without copying, so the
    // document keeps "kept".
    EditTextFrm::instance().hide();
    EditTextFullscreenFrm::instance().Timer1_Timer();
    expectClosed();
    EXPECT_EQ(document().Text(), "kept");
}
