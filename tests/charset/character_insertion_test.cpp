// Calculator characters reach the open document at its caret: one plain byte
// in the textual edition, a formatted character in the graphical one.
#include "charset/character_insertion.h"
#include "charset_fixture.h"

#include "common/quick_bar_codes.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vorn::platform;

namespace {

class CharacterInsertionTest : public vorn::test::CharsetTest {
protected:
    // The docked strip's button of quick-bar list position p.
    static void clickStrip(int p) { frame().Command1[p]->click(); }
};

TEST_F(CharacterInsertionTest, TextualEditionReplacesTheSelectionOfTheBoxInUseByOneByte) {
    gTxtWWrap = 2;
    gCharTool = 3;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("one");
    w.Text2->setText("xabcy");
    w.Text2->setSelStart(1);
    w.Text2->setSelLength(3);
    w.Text1->setFocus();
    clickStrip(0);
    EXPECT_EQ(w.Text2->Text(), QByteArray("x\x8Cy"));
    EXPECT_EQ(w.Text2->SelStart(), 2);
    EXPECT_EQ(w.Text2->SelLength(), 0);
    EXPECT_EQ(w.Text1->Text(), "one");
    EXPECT_EQ(w.focusWidget(), w.Text2);

    // An empty selection takes the character at the caret; the vertical
    // button of a position inserts the same code.
    clickStrip(78 + 1);
    EXPECT_EQ(w.Text2->Text(), QByteArray("x\x8C\xDFy"));
}

TEST_F(CharacterInsertionTest, CodesThatWindows1252LeavesUndefinedGoInAsThoseBytes) {
    gTxtWWrap = 1;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("");
    for (unsigned char code : {129, 141, 143, 144, 157, 127}) {
        const auto at = std::find(vorn::kQuickBarCodes.begin(), vorn::kQuickBarCodes.end(), code);
        ASSERT_NE(at, vorn::kQuickBarCodes.end()) << int(code);
        clickStrip(int(at - vorn::kQuickBarCodes.begin()));
    }
    EXPECT_EQ(w.Text1->Text(), QByteArray("\x81\x8D\x8F\x90\x9D\x7F"));
}

TEST_F(CharacterInsertionTest, GraphicalEditionTakesTheCaretsFormattingButNotItsColour) {
    for (int wrap : {1, 2}) {
        SCOPED_TRACE(wrap);
        gTxtWWrap = wrap;
        EditGraphFrm& w = EditGraphFrm::showWindow();
        RichTextBox* target = w.box();
        RichTextBox* other = wrap == 1 ? w.Text2 : w.Text1;
        const QByteArray otherBefore = other->TextRTF();
        target->setText("abcd");
        target->setSelStart(0);
        target->setSelLength(4);
        target->setSelFontName("VORNBold");
        target->setSelFontSize(12);
        target->setSelUnderline(true);
        target->setSelColor(QColor(255, 0, 0));
        target->setSelStart(2); // the caret inside the formatted text

        InsertCharacterIntoDocument(QString(vorn::byteDisplayChar(140)));

        EXPECT_EQ(target->Text(), QByteArray("ab\x8C"
                                             "cd"));
        EXPECT_EQ(target->SelStart(), 3);
        target->setSelStart(2);
        target->setSelLength(1);
        EXPECT_EQ(target->SelFontName(), "VORNBold");
        EXPECT_EQ(target->SelFontSize(), 12);
        EXPECT_EQ(target->SelUnderline(), true);
        EXPECT_EQ(target->SelBold(), false);
        EXPECT_EQ(target->SelItalic(), false);
        EXPECT_EQ(target->SelStrikeThru(), false);
        EXPECT_NE(target->SelColor(), QColor(255, 0, 0));
        EXPECT_EQ(other->TextRTF(), otherBefore);
        EXPECT_EQ(w.focusWidget(), target);
        closeDocument();
    }
}

TEST_F(CharacterInsertionTest, GraphicalSelectionOfSeveralCharactersAndLinesBecomesOneCharacter) {
    gTxtWWrap = 1;
    EditGraphFrm& w = EditGraphFrm::showWindow();
    w.Text1->setText("ab\r\ncd\r\nef");
    w.Text1->setSelStart(1);
    w.Text1->setSelLength(7); // "b", a break, "cd", a break
    w.Text1->setSelFontSize(20);
    InsertCharacterIntoDocument(QString(vorn::byteDisplayChar('{')));
    EXPECT_EQ(w.Text1->Text(), "a{ef");
    w.Text1->setSelStart(1);
    w.Text1->setSelLength(1);
    EXPECT_EQ(w.Text1->SelFontSize(), 20);
}

TEST_F(CharacterInsertionTest, NothingHappensWithoutADocumentOrABoxInUse) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("kept");
    gEditionType = 0;
    InsertCharacterIntoDocument("x");
    gEditionType = 1;
    gTxtWWrap = 3;
    InsertCharacterIntoDocument("x");
    EXPECT_EQ(w.Text1->Text(), "kept");
    EXPECT_EQ(w.Text2->Text(), "");
}

TEST_F(CharacterInsertionTest, ReleasingAnyMouseButtonOnTheTableInsertsTheCurrentCell) {
    gTxtWWrap = 1;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("");
    w.VerTabeladecaracteres();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    QTableWidget* grid = t.Grid1;
    // Row 2, column 5 holds 32 + 14 * 2 + 5 = 65, "A"; row 15, column 13 is 255.
    for (auto [row, col, button] :
         {std::tuple{2, 5, Qt::LeftButton}, std::tuple{15, 13, Qt::RightButton}}) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mousePress(grid->viewport(), button, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), button, {}, cell.center());
    }
    EXPECT_EQ(w.Text1->Text(), QByteArray("A\xFF"));
    EXPECT_FALSE(t.isHidden()); // the table stays open
}

// The window system gave the table the keyboard while a menu was open: Qt
// keeps the document's window for active until the menu has closed, then
// follows the keyboard to the table (platform/active_window.h). Before or
// after Qt follows, an insertion gives the document's window the keyboard
// back.
TEST_F(CharacterInsertionTest, TheDocumentTakesTheKeyboardBackFromTheTableWhateverQtTookForActive) {
    gTxtWWrap = 1;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("");
    w.VerTabeladecaracteres();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    // The user's last step was a key, not a click of an earlier test: after a
    // click the document's window would go on asking for the keyboard into
    // the next round.
    QTest::keyClick(w.Text1, Qt::Key_Shift);
    for (const bool qtFollowed : {false, true}) {
        SCOPED_TRACE(qtFollowed ? "after Qt followed the keyboard" : "before Qt followed");
        // The table, then the main window take the keyboard, whatever came
        // before.
        t.activateWindow();
        QApplication::processEvents();
        frame().activateWindow();
        w.Text1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &frame());

        QMenu menu;
        menu.addAction("row");
        menu.popup(frame().geometry().center());
        t.activateWindow();
        QApplication::processEvents();
        menu.close();
        if (qtFollowed) QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusWindow(), t.windowHandle());
        ASSERT_EQ(QApplication::activeWindow(),
                  qtFollowed ? static_cast<QWidget*>(&t) : static_cast<QWidget*>(&frame()));

        InsertCharacterIntoDocument("A");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == frame().windowHandle(); }));
        EXPECT_EQ(QApplication::activeWindow(), &frame());
        EXPECT_EQ(QApplication::focusWidget(), w.Text1);
    }
    EXPECT_EQ(w.Text1->Text(), "AA");
}

// Only after a click does the document's window ask again for the keyboard
// that a tool window took: the window manager may give the clicked window
// the keyboard late. After an insertion by keys, or once the user's next key
// or shortcut has moved the keyboard on purpose, a window given the
// keyboard keeps it.
TEST_F(CharacterInsertionTest, AWindowGivenTheKeyboardAfterAnInsertionKeepsIt) {
    gTxtWWrap = 1;
    gCharTool = 3;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("");
    // Longer than the document's window goes on asking after a click.
    const auto keeps = [](const QWidget* holder) {
        QTest::qWait(800);
        return QApplication::focusWidget() == holder;
    };

    // Return in the table, then the table opened again.
    w.VerTabeladecaracteres();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == t.Grid1; }));
    QTest::keyClick(t.Grid1, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.Text1; }));
    w.VerTabeladecaracteres();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == t.Grid1; }));
    EXPECT_TRUE(keeps(t.Grid1));
    t.unloadNow();

    // A click on a docked key, then F6 to the bar's first key.
    w.Text1->setFocus();
    QPushButton* key = frame().Command1[2];
    QTest::mouseClick(key, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.Text1; }));
    QTest::keyClick(w.Text1, Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), frame().Command1[0]);
    EXPECT_TRUE(keeps(frame().Command1[0]));
    EXPECT_EQ(w.Text1->Text().size(), 2);
}

} // namespace
