#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/base/byte_text.h"
#include "core/text/byte_search.h"
#include "edition/EditTextFindFrm.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"
#include "text/edit_text_fixture.h"
#include <QAction>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace vorn::platform;

namespace {

const QString kFinished = QStringLiteral("VORN finished searching the document");

class FindWindowTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gSavedCaretPos = 0;
        gFindMatchCase = 0;
    }
    void TearDown() override {
        setDoEventsHook(nullptr);
        if (EditTextFindFrm* f = EditTextFindFrm::loaded()) f->unloadNow();
        if (EditGraphFrm* g = EditGraphFrm::loaded()) {
            gSuppressSavePrompt = 1;
            g->unload();
            gSuppressSavePrompt = 0;
        }
        gSavedCaretPos = 0;
        gFindMatchCase = 0;
        EditTextWindowTest::TearDown();
    }
    // The text window with `text` in its box in use, and the find window.
    EditTextFindFrm& open(const QByteArray& text, const QString& find,
                          const QString& replace = QString()) {
        EditTextFrm& w = EditTextFrm::showWindow();
        box().setText(text);
        vorn::showFindWindow();
        EditTextFindFrm& f = EditTextFindFrm::instance();
        f.Text1->setText(find);
        f.Text2->setText(replace);
        (void)w;
        return f;
    }
    TextBox& box() { return *EditTextFrm::instance().boxInUse(); }
    QByteArray selected() { return box().SelText(); }
    void expectFinished() { ui_->expect(UiAnswer::msgBox(vbOK, kFinished)); }
};

} // namespace

TEST_F(FindWindowTest, FindNextStepsThroughTheMatchesThenReportsTheEnd) {
    EditTextFindFrm& f = open("one two one", "one");
    EXPECT_EQ(EditTextFindFrm::loaded(), &f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(gFindFinishedMsg, kFinished);

    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 0);
    EXPECT_EQ(box().SelLength(), 3);
    EXPECT_EQ(gSavedCaretPos, 3);
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 8);
    EXPECT_EQ(box().SelLength(), 3);
    EXPECT_EQ(gSavedCaretPos, 11);

    // No wrap to the top: the end message, and the position stays, so the
    // next search ends the same way.
    expectFinished();
    f.Command1_Click();
    EXPECT_EQ(gSavedCaretPos, 11);
    expectFinished();
    f.Command1_Click();
    EXPECT_EQ(gSavedCaretPos, 11);
    EXPECT_EQ(box().Text(), "one two one");
}

TEST_F(FindWindowTest, SearchStartsAtTheClickedCaretAndNeverWraps) {
    EditTextFindFrm& f = open("one\r\nxx one two", "one");
    box().setSelStart(5);
    EditTextFrm::instance().Text1_Click();
    EXPECT_EQ(gSavedCaretPos, 5);
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 8);
    EXPECT_EQ(selected(), "one");

    // From past the last match the scan reaches the end; the match before
    // the clicked caret is not found again.
    expectFinished();
    f.Command1_Click();
    EXPECT_EQ(gSavedCaretPos, 11);
    // The caret stays where the scan left it: at the end.
    EXPECT_EQ(box().SelStart(), box().textLength());

    gSavedCaretPos = 50; // past the end: the message at once
    expectFinished();
    f.Command1_Click();
}

TEST_F(FindWindowTest, MatchCaseBothWays) {
    EditTextFindFrm& f = open("ONE \xC9t\xC9 one \xE9t\xE9", "one");
    f.Command1_Click();
    EXPECT_EQ(selected(), "ONE");

    // Accented letters too.
    f.Text1->setText(QString::fromLatin1("\xE9t\xE9"));
    gSavedCaretPos = 0;
    f.Command1_Click();
    EXPECT_EQ(selected(), "\xC9t\xC9");

    f.Check1->click();
    EXPECT_EQ(gFindMatchCase, 1);
    gSavedCaretPos = 0;
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 12);
    EXPECT_EQ(selected(), "\xE9t\xE9");
    f.Text1->setText("one");
    gSavedCaretPos = 0;
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 8);

    f.Check1->click();
    EXPECT_EQ(gFindMatchCase, 0);
}

TEST_F(FindWindowTest, MatchCaseFlagFollowsTheBoxAcrossReopening) {
    EditTextFindFrm& f = open("ONE one", "one");
    f.Check1->click();
    ASSERT_EQ(gFindMatchCase, 1);
    f.Command2_Click();
    EXPECT_FALSE(EditTextFindFrm::isLoaded());

    vorn::showFindWindow();
    EditTextFindFrm& again = EditTextFindFrm::instance();
    EXPECT_FALSE(again.Check1->isChecked());
    EXPECT_EQ(gFindMatchCase, 0);
    EXPECT_TRUE(again.Text1->text().isEmpty());
    again.Text1->setText("one");
    gSavedCaretPos = 0;
    again.Command1_Click();
    EXPECT_EQ(box().SelStart(), 0); // "ONE": case does not count behind an unchecked box
}

TEST_F(FindWindowTest, EmptyFindTextHitsAtOnceSelectingNothing) {
    EditTextFindFrm& f = open("abc", "");
    gSavedCaretPos = 1;
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 1);
    EXPECT_EQ(box().SelLength(), 0);
    EXPECT_EQ(gSavedCaretPos, 1);
    // Replace with an empty find text only focuses the box.
    f.Text2->setText("X");
    gSavedCaretPos = 2;
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "abc");
}

TEST_F(FindWindowTest, ReplaceThenFindsTheNextMatch) {
    EditTextFindFrm& f = open("aaaa", "aa", "b");
    f.Command1_Click();
    ASSERT_EQ(box().SelStart(), 0);
    ASSERT_EQ(box().SelLength(), 2);
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "baa");
    EXPECT_EQ(box().SelStart(), 1);
    EXPECT_EQ(box().SelLength(), 2);
    EXPECT_EQ(gSavedCaretPos, 3);

    // Before any match: only the focus.
    gSavedCaretPos = 1;
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "baa");
}

// A match that Find next found in another case is replaced too.
TEST_F(FindWindowTest, ReplaceHonoursMatchCase) {
    EditTextFindFrm& f = open("ONE one One", "one", "1");
    f.Command1_Click();
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "1 one One");
    EXPECT_EQ(selected(), "one");

    f.Check1->click();
    // With the case counting, "One" is not a match: the selected "one" is
    // replaced, the next search reaches the end.
    expectFinished();
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "1 1 One");
    // A selection in another case is left alone.
    box().setText("ONE");
    box().setSelStart(0);
    box().setSelLength(3);
    gSavedCaretPos = 3;
    expectFinished();
    f.Command3_Click();
    EXPECT_EQ(box().Text(), "ONE");
}

TEST_F(FindWindowTest, ReplaceAllCountsEveryMatchFromTheTop) {
    struct Case {
        QByteArray text;
        QString find, replace;
        QByteArray result;
        bool endMessage;
    };
    const Case cases[] = {
        {"one two one three", "one", "1", "1 two 1 three", true},
        // Each replacement is skipped by the next scan.
        {"aaa", "a", "aa", "aaaaaa", false},
        {"ONE one\r\nOne", "one", "x", "x x\r\nx", false},
        {"abc", "z", "y", "abc", true},
        {"abc", "b", "", "abc", false}, // an empty replacement does nothing
        {"abc", "", "y", "abc", false},
    };
    for (const Case& c : cases) {
        EditTextFindFrm& f = open(c.text, c.find, c.replace);
        gSavedCaretPos = 2; // Replace all starts at the top all the same
        if (c.endMessage) expectFinished();
        f.Command5_Click();
        EXPECT_EQ(box().Text(), c.result) << c.text.constData();
    }
    // A thousand matches in a long text, the last at its very end.
    QByteArray many;
    for (int i = 1; i <= 1000; ++i)
        many += i % 10 ? "xx:y" : "\r\ny";
    EditTextFindFrm& f = open(many, "y", "Zz");
    f.Command5_Click();
    EXPECT_EQ(box().Text().count("Zz"), 1000);
    EXPECT_EQ(box().Text().count("y"), 0);
    EXPECT_EQ(box().textLength(), many.size() + 1000);
}

TEST_F(FindWindowTest, StopEndsAScanWhereItIs) {
    EditTextFindFrm& f = open(QByteArray(40, 'x') + "end", "end");
    setDoEventsHook([&f](long step) {
        if (step == 10) f.Command4_Click();
    });
    f.Command1_Click();
    // Stopped at the tenth position: that stretch is selected and the next
    // search goes on after it.
    EXPECT_EQ(box().SelStart(), 9);
    EXPECT_EQ(box().SelLength(), 3);
    EXPECT_EQ(gSavedCaretPos, 12);
    setDoEventsHook(nullptr);
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 40);

    // Stop during Replace all keeps what was replaced.
    box().setText("a-a-a-a-a");
    f.Text1->setText("a");
    f.Text2->setText("b");
    setDoEventsHook([&f](long step) {
        if (step == 4) f.Command4_Click();
    });
    f.Command5_Click();
    EXPECT_EQ(box().Text(), "b-b-a-a-a");

    // A Stop while nothing runs does not reach the next search.
    setDoEventsHook(nullptr);
    f.Command4_Click();
    gSavedCaretPos = 0;
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 4);
}

// The windows may go away while a scan yields: it ends without touching them.
TEST_F(FindWindowTest, ScanEndsWhenItsWindowsCloseUnderIt) {
    EditTextFindFrm& f = open(QByteArray(30, 'x'), "y", "z");
    setDoEventsHook([&f](long step) {
        if (step == 5) f.Command2_Click();
    });
    f.Command1_Click();
    EXPECT_FALSE(EditTextFindFrm::isLoaded());
    EXPECT_EQ(box().SelLength(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The document window closes during Replace all: its exit operations
    // unload the find window too.
    EditTextFindFrm& g = open(QByteArray(30, 'x') + "y", "y", "z");
    setDoEventsHook([](long step) {
        if (step == 5) {
            gSuppressSavePrompt = 1;
            EditTextFrm::instance().unload();
            gSuppressSavePrompt = 0;
        }
    });
    g.Command5_Click();
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_FALSE(EditTextFindFrm::isLoaded());
}

// Typing during a scan: each position compares against the text as it is.
TEST_F(FindWindowTest, ScanSeesTheDocumentShrinkWhileItRuns) {
    EditTextFindFrm& f = open(QByteArray(20, 'x') + "one", "one");
    setDoEventsHook([this](long step) {
        if (step == 3) box().setText("xxxone");
    });
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), 3);
    EXPECT_EQ(selected(), "one");
    EXPECT_EQ(gSavedCaretPos, 6);
}

TEST_F(FindWindowTest, ExitOperationsUnloadTheFindWindow) {
    open("abc", "b");
    ASSERT_TRUE(EditTextFindFrm::isLoaded());
    EditTextFrm::instance().OperaçõesDeSaída();
    EXPECT_FALSE(EditTextFindFrm::isLoaded());
    EXPECT_EQ(gFindStop, 1);
}

TEST_F(FindWindowTest, GraphicalEditionSearchesItsBoxInUse) {
    gTxtWWrap = 2;
    EditGraphFrm& g = EditGraphFrm::showWindow();
    ASSERT_EQ(gEditionType, 2);
    g.Text2->setText("Alpha beta ALPHA");
    g.Text1->setText("alpha");
    vorn::showFindWindow();
    EditTextFindFrm& f = EditTextFindFrm::instance();
    f.Text1->setText("alpha");
    f.Command1_Click();
    EXPECT_EQ(g.Text2->SelStart(), 0);
    EXPECT_EQ(g.Text2->SelLength(), 5);
    f.Text2->setText("Omega");
    f.Command5_Click();
    EXPECT_EQ(g.Text2->Text(), "Omega beta Omega");
    EXPECT_EQ(g.Text1->Text(), "alpha");

    g.OperaçõesDeSaída();
    EXPECT_FALSE(EditTextFindFrm::isLoaded());
}

// The menu items and toolbar keys of both editions reach the find window,
// full screen, the looks and the case commands.
TEST_F(FindWindowTest, MenusAndToolbarKeysReachTheCommands) {
    EditTextFrm& w = EditTextFrm::showWindow();
    for (QAction* a :
         {w.MnuEditarLocalizar, w.MnuVerEcrainteiro, w.MnuFormatarTipodeletra,
          w.MnuFormatarMaiusculasminusculasMai, w.MnuFormatarMaiusculasminusculasMin,
          w.MnuFormatarMaiusculasminusculasInverter, w.MnuFormatarMaiusculasminusculasRetAcent,
          w.MnuFormatarCordefundo, w.MnuFormatarCordotexto, w.MnuFormatarPadrão,
          w.MnuFormatarAltocontraste, w.MnuFormatarHp48})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    w.MnuEditarLocalizar->trigger();
    EXPECT_TRUE(EditTextFindFrm::isLoaded());
    EditTextFindFrm::instance().Command2_Click();
    MDIFrm::instance().Toolbar2_ButtonClick(QStringLiteral("Localizar e substituir"));
    EXPECT_TRUE(EditTextFindFrm::isLoaded());
    EditTextFindFrm::instance().Command2_Click();

    w.Text1->setText("abc");
    w.Text1->setSelStart(0);
    w.Text1->setSelLength(3);
    w.MnuFormatarMaiusculasminusculasMai->trigger();
    EXPECT_EQ(w.Text1->Text(), "ABC");
    w.MnuFormatarHp48->trigger();
    EXPECT_EQ(w.Text2->backColor(), QColor(61, 96, 60));
    ui_->expect(UiAnswer::colour(QColor(0, 0, 255)));
    MDIFrm::instance().Toolbar3_ButtonClick(QStringLiteral("Cor de fundo"));
    EXPECT_EQ(w.Text1->backColor(), QColor(0, 0, 255));
    ui_->expect(UiAnswer::colour(QColor(0, 255, 0)));
    MDIFrm::instance().Toolbar3_ButtonClick(QStringLiteral("Cor do texto"));
    EXPECT_EQ(w.Text2->foreColor(), QColor(0, 255, 0));

    MDIFrm::instance().Toolbar2_ButtonClick(QStringLiteral("Ecr\u00E3 inteiro"));
    ASSERT_TRUE(EditTextFullscreenFrm::isLoaded());
    EditTextFullscreenLeaveFrm::instance().Command1_Click();
    w.MnuVerEcrainteiro->trigger();
    ASSERT_TRUE(EditTextFullscreenFrm::isLoaded());
    EditTextFullscreenLeaveFrm::instance().Command1_Click();
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    w.unloadNow();

    EditGraphFrm& g = EditGraphFrm::showWindow();
    g.MnuEditarLocalizar->trigger();
    EXPECT_TRUE(EditTextFindFrm::isLoaded());
    EditTextFindFrm::instance().Command2_Click();
    MDIFrm::instance().Toolbar4_ButtonClick(QStringLiteral("Localizar e substituir"));
    EXPECT_TRUE(EditTextFindFrm::isLoaded());
}

// Replace all goes into the box as one edit: one Undo takes it all back, and
// in the rich-text box the text around the matches keeps its looks. Matches
// that start or end inside a line break (two bytes, one place in the box)
// are replaced byte for byte.
TEST_F(FindWindowTest, ReplaceAllIsOneEditThatUndoTakesBack) {
    EditTextFindFrm& f = open("ab\r\nab\r\nab", "b\r\na", "-");
    ASSERT_EQ(f.findText(), "b\r\na");
    expectFinished();
    f.Command5_Click();
    EXPECT_EQ(box().Text(), "a--b");
    f.Text1->setText(vorn::bytesToDisplay("\na")); // a lone LF
    box().setText("x\r\nay\r\naz");
    expectFinished();
    f.Command5_Click();
    EXPECT_EQ(box().Text(), "x\r-y\r-z");
    box().document()->undo();
    EXPECT_EQ(box().Text(), "x\r\nay\r\naz");
    // Matches far apart too (the edit goes in by several blocks).
    const QByteArray far = "one" + QByteArray(70000, '.') + "one" + QByteArray(5000, '.') + "one.";
    box().setText(far);
    f.Text1->setText("one");
    expectFinished();
    f.Command5_Click();
    EXPECT_EQ(box().Text().count("-"), 3);
    box().document()->undo();
    EXPECT_EQ(box().Text(), far);

    EditGraphFrm& g = EditGraphFrm::showWindow();
    RichTextBox& rich = *g.box();
    rich.setText("one two\r\none");
    rich.setSelStart(4);
    rich.setSelLength(3);
    rich.setSelBold(true);
    f.Text1->setText("one");
    f.Text2->setText("1");
    f.Command5_Click();
    EXPECT_EQ(rich.Text(), "1 two\r\n1");
    rich.setSelStart(2);
    rich.setSelLength(3);
    EXPECT_EQ(rich.SelBold(), true);
    rich.setSelStart(0);
    rich.setSelLength(2);
    EXPECT_EQ(rich.SelBold(), false);
    rich.document()->undo();
    EXPECT_EQ(rich.Text(), "one two\r\none");
}

// Replace all over many lines puts every replacement where the pass found
// it, in both boxes: matches at the starts and ends of lines, across a break
// and beside lone CR and LF bytes. A Find next that follows reads the new
// text.
TEST_F(FindWindowTest, ReplaceAllOverManyLinesInBothBoxes) {
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += i % 7 ? "ab cab\r\n" : i % 3 ? "b\rab\nxx\r\n" : "\r\nab";
    text += "ab";
    const QByteArray expected = vorn::replaceAll(text, "ab", "XYZ", false, 1 << 20).text;
    ASSERT_EQ(expected.count("XYZ"), text.count("ab"));
    EditTextFindFrm& f = open(text, "ab", "XYZ");
    f.Command1_Click(); // the window now holds a copy of the text
    f.Command5_Click();
    EXPECT_EQ(box().Text(), expected);
    gSavedCaretPos = 0;
    f.Text1->setText("XYZ");
    f.Command1_Click();
    EXPECT_EQ(box().SelStart(), expected.indexOf("XYZ"));
    EXPECT_EQ(selected(), "XYZ");

    EditGraphFrm& g = EditGraphFrm::showWindow();
    RichTextBox& rich = *g.box();
    rich.setText(text);
    f.Text1->setText("ab");
    f.Command5_Click();
    EXPECT_EQ(rich.Text(), expected);
    gSavedCaretPos = 3;
    f.Text1->setText("XYZ");
    f.Command1_Click();
    EXPECT_EQ(rich.SelStart(), expected.indexOf("XYZ", 3));
    rich.document()->undo();
    EXPECT_EQ(rich.Text(), text);
}

// Replace all starts from the copy of the text that Find next keeps, so
// every way the box can change after a Find next must reach that copy: the
// pass then works on the text as it is.
TEST_F(FindWindowTest, ReplaceAllAfterFindNextSeesEveryEditBetween) {
    const QByteArray start = "one two one\r\none";
    struct Case {
        const char* name;
        std::function<void(TextBox&)> edit;
    };
    const Case cases[] = {
        {"typing",
         [](TextBox& b) {
             b.setSelStart(0);
             QTest::keyClicks(&b, "one ");
         }},
        {"the program's text", [](TextBox& b) { b.setSelText("one\r\n"); }},
        {"undo",
         [](TextBox& b) {
             b.setSelStart(3);
             b.setSelText("one");
             b.document()->undo();
         }},
        {"a new text", [](TextBox& b) { b.setText("none\r\noone"); }},
        {"nothing", [](TextBox&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditTextFindFrm& f = open(start, "one", "1");
        gSavedCaretPos = 0;
        f.Command1_Click(); // the window now holds a copy of the text
        ASSERT_EQ(selected(), "one");
        c.edit(box());
        const QByteArray before = box().Text();
        f.Command5_Click();
        EXPECT_EQ(box().Text(), vorn::replaceAll(before, "one", "1", false, 1 << 20).text);
    }
    // Replace patches the copy; Replace all then goes on from it.
    EditTextFindFrm& f = open(start, "one", "1");
    gSavedCaretPos = 0;
    f.Command1_Click();
    f.Command3_Click();
    ASSERT_EQ(box().Text(), "1 two one\r\none");
    f.Command5_Click();
    EXPECT_EQ(box().Text(), "1 two 1\r\n1");
}

// Matches a short way apart on one line go into the box as one stretch:
// lone CR and LF bytes inside one stay bytes, the breaks around it stay
// breaks, and the whole still goes back in one Undo.
TEST_F(FindWindowTest, ReplaceAllJoinsCloseMatchesOnALineOnly) {
    const QByteArray texts[] = {
        "ab\rab\nab\r\nab ab.",
        "ab\r\n\r\nab\r\r\nab\n\r\nab\r\nabab",
        "x" + QByteArray(64, '.') + "ab" + QByteArray(64, '.') + "ab" + QByteArray(65, '.') + "ab.",
        "\r\nab\r\nab\rab\r\n",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toHex().toStdString());
        EditTextFindFrm& f = open(text, "ab", "XYZ");
        const vorn::ReplaceAllPass expected = vorn::replaceAll(text, "ab", "XYZ", false, 1 << 20);
        if (!expected.lastEndsText) expectFinished();
        f.Command5_Click();
        EXPECT_EQ(box().Text(), expected.text);
        EXPECT_EQ(box().document()->blockCount(), expected.text.count("\r\n") + 1);
        box().document()->undo();
        EXPECT_EQ(box().Text(), text);
    }
}
