// The text toolbars' keys reach the text window's commands; a key that
// differs in any way does nothing.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "images/EditTextInsertImageFrm.h"
#include "platform/keystrokes.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/WaitFrm.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

using namespace vorn::platform;

namespace {

class ToolbarDispatchTest : public vorn::test::UiTest {
protected:
    // Sets the shared globals the text window reads back to fixed values, so a wrap, font or tool
    // left by one test does not carry into the next.
    void SetUp() override {
        UiTest::SetUp();
        gTxtWWrap = 1;
        gCharTool = 0;
        gTFntName = "DejaVu Sans Mono";
        gTFntSize = 10;
        gSavedText.clear();
        gSuppressSavePrompt = 0;
    }
    // The dialogs are unloaded before the text window. Posted DeferredDelete events are then
    // processed, so windows scheduled for deletion are gone before the next test checks loaded().
    void TearDown() override {
        if (auto* d = EditTextInsertImageFrm::loaded()) d->unloadNow();
        // The preview's own unload gives the main window back.
        if (auto* p = EditTextPreviewFrm::loaded()) p->unload();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Set again after unloading, because the HP48 and word-wrap tests leave it at 2.
        gTxtWWrap = 1;
        UiTest::TearDown();
    }
    // The text window with `text` in the box in use and [start, start + length) selected.
    TextBox& open(const QByteArray& text, int start, int length) {
        // Which box is in use follows gTxtWWrap: with the 1 from SetUp this is the first box, and
        // with 2 it is Text2, as the HP48 test relies on.
        TextBox& box = *EditTextFrm::showWindow().boxInUse();
        box.setText(text);
        box.setSelStart(start);
        box.setSelLength(length);
        return box;
    }
    // Clicks the button of `key` on the toolbar.
    static void click(int toolbar, const char* key) {
        // A fatal ASSERT here returns only from this helper, so the calling test records the
        // failure and goes on with its later checks.
        QAction* button = MDIFrm::instance().toolbarButton(toolbar, QString::fromUtf8(key));
        ASSERT_NE(button, nullptr) << key;
        button->trigger();
    }
};

} // namespace

// Each style key puts byte 0x0B and its letter at both ends of the selection and records the
// letter. For example, Bold on "two" (start 4, length 3) gives "one \x0BBtwo\x0BB".
TEST_F(ToolbarDispatchTest, StyleKeysApplyTheirLetterToTheSelection) {
    const struct {
        const char* key;
        const char* letter;
    } cases[] = {{"Bold", "B"},
                 {"Itálico à direita", "/"},
                 {"Underline", "U"},
                 {"Inverso", "V"},
                 {"Itálico à esquerda", "|"},
                 {"Dupla largura", "D"},
                 {"Superior à linha", "E"},
                 {"Inferior à linha", "I"}};
    // open resets text and selection every round, so each key starts from plain "one two".
    for (const auto& c : cases) {
        TextBox& box = open("one two", 4, 3);
        click(3, c.key);
        EXPECT_EQ(gStyleLetter, c.letter) << c.key;
        EXPECT_EQ(box.Text(), QByteArray("one \x0B") + c.letter + "two\x0B" + c.letter) << c.key;
    }

    // "Normal" removes the marks of the selection.
    TextBox& box = open("a\x0B"
                        "Bbc\x0B"
                        "B",
                        0, 7);
    // The text "a\x0BBbc\x0BB" is 7 bytes long, so length 7 selects everything and both marks are
    // stripped.
    click(3, "Normal");
    EXPECT_EQ(box.Text(), "abc");
}

// Each cell is 0x9E followed by six characters, 7 bytes in all. The selection of 21 bytes covers
// the first three of the four cells. In the total case the first blank becomes one space, and the
// fourth cell, outside the selection, is unchanged.
TEST_F(ToolbarDispatchTest, OptimisationKeysWorkOnTheSelectionAndReport) {
    const QByteArray blank = "\x9E"
                             "000000";
    const QByteArray cell = "\x9E"
                            "0F0F0F";
    // Partial removes the blank cells before the selection's end; total also
    // turns the other blank cells into spaces. The text after the selection stays.
    const struct {
        const char* key;
        int mode;
        QByteArray expected;
    } cases[] = {{"Optimizar imagens parcial", 1, blank + cell + blank},
                 {"Optimizar imagens total", 2, " " + cell + blank}};
    for (const auto& c : cases) {
        TextBox& box = open(blank + cell + blank + blank, 0, 21);
        // Cleared so the check below shows that the key itself set mode 1 or 2.
        gImageOptimizeMode = 0;
        // The key reports with this message box, and its OK answer is registered before the click.
        ui_->expect(UiAnswer::msgBox(vbOK, "Optimization finished"));
        click(3, c.key);
        EXPECT_EQ(gImageOptimizeMode, c.mode) << c.key;
        EXPECT_EQ(box.Text(), c.expected) << c.key;
    }
}

// Wrap 2 makes Text2 the box in use. Text1 gets other text, so previewing the wrong box would show
// "the hidden box". Start 1 and length 3 select "b\r\n".
TEST_F(ToolbarDispatchTest, HP48PreviewKeyPreviewsTheSelectionOfTheBoxInUse) {
    gTxtWWrap = 2;
    open("ab\r\ncd", 1, 3);
    EditTextFrm::loaded()->Text1->setText("the hidden box");
    gPreviewLineBreaks = 1;
    click(2, "Pré-visualizar HP48");
    EXPECT_EQ(gPreviewLineBreaks, 1); // left as it was
    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
    EditTextPreviewFrm& preview = *EditTextPreviewFrm::loaded();
    EXPECT_TRUE(preview.isVisible());
    // The compiled text is the selection "b" CR LF.
    QTextDocument* doc = preview.Text4->document();
    // The selection's CR LF ends block 0 after "b", leaving block 1 empty.
    EXPECT_EQ(doc->findBlockByNumber(0).text(), "b");
    EXPECT_EQ(doc->findBlockByNumber(1).text(), "");
}

TEST_F(ToolbarDispatchTest, EditKeysReachTheBoxInUseAndRedoIsUndo) {
    TextBox& box = open("abc", 0, 1);
    // The recorder captures each keystroke sent while it lives, with its target box.
    KeystrokeRecorder recorder;
    for (const char* key : {"Cortar", "Copiar", "Colar", "Anular Introdução", "Refazer Introdução"})
        click(2, key);
    const Keystroke expected[] = {Keystroke::Cut, Keystroke::Copy, Keystroke::Paste,
                                  Keystroke::Undo, Keystroke::Undo};
    ASSERT_EQ(recorder.sent().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recorder.sent()[i].key, expected[i]);
        EXPECT_EQ(recorder.sent()[i].target.data(), &box);
    }

    // Word wrap toggles from 1 to 2, and the text moves into Text2, now the box in use.
    click(2, "Translinear palavras");
    EXPECT_EQ(gTxtWWrap, 2);
    EXPECT_EQ(EditTextFrm::loaded()->Text2->Text(), "abc");
}

TEST_F(ToolbarDispatchTest, InsertImageKeyShowsTheInsertDialog) {
    open("", 0, 0);
    // The key leads to a file-open prompt, answered with cancel; the insert dialog must still be
    // loaded afterwards.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    click(3, "Inserir imagem BMP");
    EXPECT_TRUE(EditTextInsertImageFrm::isLoaded());
}

// The click handlers are called directly with keys off by case, a trailing blank, a missing
// accent, part of a name, or nothing. The preset "-" in gStyleLetter shows that no style key ran.
TEST_F(ToolbarDispatchTest, KeysThatDifferInCaseAccentOrBlanksDoNothing) {
    TextBox& box = open("one two", 4, 3);
    gStyleLetter = "-";
    MDIFrm& main = MDIFrm::instance();
    for (const char* key : {"bold", "Bold ", "Italico à direita", "Itálico a esquerda", "NORMAL",
                            "Optimizar imagens", ""})
        main.Toolbar3_ButtonClick(QString::fromUtf8(key));
    for (const char* key : {"pré-visualizar HP48", "Pre-visualizar HP48", "Refazer introdução"})
        main.Toolbar2_ButtonClick(QString::fromUtf8(key));
    EXPECT_EQ(box.Text(), "one two");
    EXPECT_EQ(gStyleLetter, "-");
    EXPECT_FALSE(EditTextPreviewFrm::isLoaded());
}
