// The graphical window's case commands (letters change, formatting stays,
// pictures refused), its colours and schemes (boxes, settings, next start)
// and the document's text size (menu and the main window's size box).
#include "test_support.h"

#include "app/MDIFrm.h"
#include "app/toolbar_buttons.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/rtf/rtf_picture.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"
#include "platform/ui_script.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTextCursor>
#include <QToolBar>

using namespace vorn::platform;

namespace {

// Each test starts from a reset document state. TearDown closes the graphical window, unloads both
// character tools, runs the deletions still posted and restores the default settings, so a colour,
// scheme or size saved by one test never reaches the next.
class GraphLooksTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
    }
    void TearDown() override {
        closeWindow();
        if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();
        if (auto* t = CaracterTableFrm::loaded()) t->unloadNow();
        // Widget deletions still posted are carried out here, before the settings reset and before
        // the next test opens its windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetDefaultSettings();
        UiTest::TearDown();
    }
    static void closeWindow() {
        // Raised around the unload so that an edited document closes without a save question,
        // which no scripted answer would meet.
        gSuppressSavePrompt = 1;
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
    }
    static void select(RichTextBox& b, int start, int length) {
        b.setSelStart(start);
        b.setSelLength(length);
    }
    // Face, size and colour of one character. The defaulted == lets a test compare a whole look at
    // once.
    struct Look {
        QString face;
        double size;
        QColor colour;
        bool operator==(const Look&) const = default;
    };
    // Reads by selecting one character, so it moves the selection. Missing values become "?", -1
    // and an invalid QColor, which match no real look, so an unreadable character fails the
    // comparison.
    static Look lookAt(RichTextBox& b, int i) {
        select(b, i, 1);
        return {b.SelFontName().value_or("?"), b.SelFontSize().value_or(-1),
                b.SelColor().value_or(QColor())};
    }
    // Every character of the box has this size.
    static void expectAllSize(RichTextBox& b, double size) {
        // Selects every character, so the single size read stands for the whole text.
        select(b, 0, b.textLength());
        EXPECT_EQ(b.SelFontSize(), size) << b.objectName().toStdString();
    }
    static void expectAllColour(RichTextBox& b, const QColor& colour) {
        select(b, 0, b.textLength());
        EXPECT_EQ(b.SelColor(), colour);
    }
    // The caret is at `at` with nothing selected.
    static void expectCaret(RichTextBox& b, int at) {
        EXPECT_EQ(b.SelStart(), at);
        EXPECT_EQ(b.SelLength(), 0);
    }
    MDIFrm& main() { return MDIFrm::instance(); }
};

// One byte per code, so the cases can spell 8-bit text as plain numbers.
QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes)
        out += char(c);
    return out;
}

} // namespace

// Each command converts by its code table; the selected run keeps face,
// size and colour, and the text around it is not touched.
TEST_F(GraphLooksTest, CaseCommandsConvertTheLettersAndKeepTheFormatting) {
    using Click = void (EditGraphFrm::*)();
    // Each output has as many bytes as its input, so the converted run keeps its place. In the
    // capital case its nine bytes stay at positions 2 to 10, and 'z' stays at 11.
    struct Case {
        const char* name;
        Click click;
        QByteArray in;
        QByteArray out;
    };
    const Case cases[] = {
        {"capital", &EditGraphFrm::MnuFormatarMaiusculasminusculasMai_Click,
         bytes({224, 98, 231, 223, 255, 215, 247, 128, 191}),
         bytes({192, 66, 199, 223, 255, 215, 247, 128, 191})},
        {"small", &EditGraphFrm::MnuFormatarMaiusculasminusculasMin_Click,
         bytes({192, 201, 222, 215, 90, 64, 91}), bytes({224, 233, 254, 215, 122, 64, 91})},
        {"invert", &EditGraphFrm::MnuFormatarMaiusculasminusculasInverter_Click,
         bytes({97, 66, 247, 255, 223}), bytes({65, 98, 247, 255, 223})},
        {"clean", &EditGraphFrm::MnuFormatarMaiusculasminusculasRetAcent_Click,
         bytes(
             {193, 199, 209, 221, 225, 231, 241, 253, 255, 198, 216, 223, 208, 230, 240, 248, 254}),
         QByteArray("ACNYacnyy") + bytes({198, 216, 223, 208, 230, 240, 248, 254})},
    };
    EditGraphFrm& w = EditGraphFrm::showWindow();
    // The window is shown once. The same cases then run with gTxtWWrap at 1 and at 2, and b is
    // fetched after each setting.
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        RichTextBox& b = *w.box();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " box " + std::to_string(wrap));
            // Two unformatted characters stand on each side of the run, so the test can see
            // whether a command reaches past its selection.
            b.setText("xy" + c.in + "zw");
            const Look outside = lookAt(b, 0);
            select(b, 2, int(c.in.size()));
            b.setSelFontName("VORNBold");
            b.setSelFontSize(14);
            b.setSelColor(Qt::red);
            // The run is selected again just before the command, so the command sees exactly the
            // formatted run.
            select(b, 2, int(c.in.size()));
            (w.*c.click)();
            EXPECT_EQ(b.Text(), "xy" + c.out + "zw");
            for (int i = 2; i < 2 + c.in.size(); ++i)
                EXPECT_EQ(lookAt(b, i), (Look{"VORNBold", 14, QColor(Qt::red)})) << i;
            // Position 0 is just before the run and 2 + in.size() just after it. Both must keep
            // the look recorded before any formatting.
            EXPECT_EQ(lookAt(b, 0), outside);
            EXPECT_EQ(lookAt(b, 2 + int(c.in.size())), outside);
        }
    }
}

// Different runs keep their own faces; a selection over several lines is
// converted whole, the line breaks staying where they were.
TEST_F(GraphLooksTest, CaseCommandsKeepEachRunAndSpanLines) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    RichTextBox& b = *w.box();
    // Each "\r\n" counts as two positions. So 5 to 7 is "two", 1 falls in "one" and 11 falls in
    // "three".
    b.setText("one\r\ntwo\r\nthree");
    select(b, 5, 3);
    b.setSelFontName("VORNUnderline");
    select(b, 0, b.textLength());
    w.MnuFormatarMaiusculasminusculasMai_Click();
    EXPECT_EQ(b.Text(), "ONE\r\nTWO\r\nTHREE");
    EXPECT_EQ(lookAt(b, 1).face, "VORN");
    EXPECT_EQ(lookAt(b, 6).face, "VORNUnderline");
    EXPECT_EQ(lookAt(b, 11).face, "VORN");

    // Nothing selected: nothing changes.
    b.setSelStart(2);
    w.MnuFormatarMaiusculasminusculasMin_Click();
    EXPECT_EQ(b.Text(), "ONE\r\nTWO\r\nTHREE");
}

// A picture in the selection is refused before anything changes; the word
// "picture" itself is just letters.
TEST_F(GraphLooksTest, APictureIsRefusedButTheWordPictureConverts) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    RichTextBox& b = *w.box();
    b.setText("picture ab");
    select(b, 0, 7);
    w.MnuFormatarMaiusculasminusculasMai_Click();
    EXPECT_EQ(b.Text(), "PICTURE ab");

    // The test inserts the picture at position 9, before 'b'. Text shows it as a space, giving 'a'
    // at 8, the picture at 9 and 'b' at 10. Selecting 8 for 3 covers the picture, while 8 for 1
    // covers only 'a'.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    QTextCursor c = b.textCursor();
    c.setPosition(9); // between a and b
    c.insertImage(vorn::addPicture(*b.document(), img));
    ASSERT_EQ(b.Text(), "PICTURE a b");
    // The whole RTF is compared, so any change to text, formatting or the picture fails.
    const QByteArray before = b.TextRTF();
    for (auto click : {&EditGraphFrm::MnuFormatarMaiusculasminusculasMai_Click,
                       &EditGraphFrm::MnuFormatarMaiusculasminusculasRetAcent_Click}) {
        select(b, 8, 3);
        // The answer is queued before the click, because the click shows the message box.
        ui_->expect(UiAnswer::msgBox(vbOK, "This format is not suitable for graphical objects.\r\n"
                                           "Please select text only"));
        (w.*click)();
        EXPECT_EQ(b.TextRTF(), before);
    }
    // Text beside the picture, the picture not selected, converts.
    select(b, 8, 1);
    w.MnuFormatarMaiusculasminusculasMai_Click();
    EXPECT_EQ(b.Text(), "PICTURE A b");
}

// Background to both boxes, text colour to every character of the box in
// use only; the settings keep them and the next start shows them.
TEST_F(GraphLooksTest, ColourDialogsReachTheBoxesTheSettingsAndTheNextStart) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    w.Text1->setText("abc");
    w.Text2->setText("xyz");
    w.Text1->setSelStart(2);
    // The shared colour dialog. Its Flags and Color are read after each command.
    CommonDialog& dlg = DialogFrm::instance().Dialog9;

    ui_->expect(UiAnswer::colour(QColor(1, 2, 3)));
    main().Toolbar5->setVisible(true);
    vorn::runToolbarKey(5, QString::fromUtf8("Cor de fundo"));
    EXPECT_EQ(dlg.Flags, 259);
    for (RichTextBox* t : {w.Text1, w.Text2})
        EXPECT_EQ(t->BackColor(), QColor(1, 2, 3));
    // Colours are stored as red + 256 × green + 65536 × blue. (1, 2, 3) gives 1 + 512 + 196608 =
    // 197121, and (255, 0, 0) gives 255.
    EXPECT_EQ(gTFntBckC, "197121");

    ui_->expect(UiAnswer::colour(QColor(255, 0, 0)));
    w.MnuFormatarCordotexto_Click();
    expectAllColour(*w.Text1, QColor(255, 0, 0));
    select(*w.Text2, 0, 3);
    // The text colour reaches only the box in use, so Text2 keeps its own colour.
    EXPECT_NE(w.Text2->SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(gTFntColr, "255");

    // Cancel shows nothing and changes nothing; the dialog starts from the setting.
    ui_->expect(UiAnswer::cancelled(UiKind::Color));
    vorn::runToolbarKey(5, QString::fromUtf8("Cor do texto"));
    // After a cancel the dialog still holds the stored colour, so it opens from the setting.
    EXPECT_EQ(dlg.Color, QColor(255, 0, 0));
    ui_->expect(UiAnswer::cancelled(UiKind::Color));
    w.MnuFormatarCordefundo_Click();
    EXPECT_EQ(dlg.Color, QColor(1, 2, 3));
    EXPECT_EQ(gTFntBckC, "197121");
    EXPECT_EQ(gTFntColr, "255");

    // Saving, closing, resetting and loading act like a next start. The reset ensures the values
    // come from the saved settings, not from memory.
    ASSERT_TRUE(SaveSettings());
    closeWindow();
    ResetDefaultSettings();
    LoadSettings();
    EditGraphFrm& again = EditGraphFrm::showWindow();
    for (RichTextBox* t : {again.Text1, again.Text2}) {
        EXPECT_EQ(t->BackColor(), QColor(1, 2, 3));
        expectAllColour(*t, QColor(255, 0, 0));
    }
}

// The schemes set both boxes, keep each caret, and come back at the next
// start; only Default touches the size, and it stores the desktop colours.
TEST_F(GraphLooksTest, SchemesSetBothBoxesAndTheSettings) {
    gTFntSize = 14;
    EditGraphFrm& w = EditGraphFrm::showWindow();
    for (RichTextBox* t : {w.Text1, w.Text2}) {
        t->setText(t == w.Text1 ? "abcd" : "wxyz");
        select(*t, 0, 4);
        t->setSelFontSize(14);
    }
    // Both carets are set before each scheme. The checks reselect the whole text, so the carets
    // are set again at the end of each pass.
    select(*w.Text1, 1, 2);
    w.Text2->setSelStart(3);

    struct Scheme {
        void (EditGraphFrm::*click)();
        QColor back, fore;
        const char *backSetting, *foreSetting;
    };
    const Scheme schemes[] = {
        {&EditGraphFrm::MnuFormatarHp48_Click, QColor(61, 96, 60), Qt::black, "3956797", "0"},
        {&EditGraphFrm::MnuFormatarAltocontraste_Click, Qt::black, QColor(128, 255, 128), "0",
         "8454016"},
    };
    for (const Scheme& s : schemes) {
        (w.*s.click)();
        for (RichTextBox* t : {w.Text1, w.Text2}) {
            EXPECT_EQ(t->BackColor(), s.back);
            expectAllColour(*t, s.fore);
            expectAllSize(*t, 14);
        }
        // By the same sum, (61, 96, 60) is 3956797 and (128, 255, 128) is 8454016.
        EXPECT_EQ(gTFntBckC, s.backSetting);
        EXPECT_EQ(gTFntColr, s.foreSetting);
        EXPECT_EQ(gTFntSize, 14);
        select(*w.Text1, 1, 2);
        w.Text2->setSelStart(3);
    }
    ASSERT_TRUE(SaveSettings());
    closeWindow();
    ResetDefaultSettings();
    LoadSettings();
    {
        // After the restart the last scheme picked, High contrast, is the one shown.
        EditGraphFrm& again = EditGraphFrm::showWindow();
        EXPECT_EQ(again.Text1->BackColor(), Qt::black);
        expectAllColour(*again.Text1, QColor(128, 255, 128));
        expectAllSize(*again.Text1, 14);
        again.Text1->setText("abcd");
        again.Text2->setText("wxyz");
        select(*again.Text1, 1, 2);
        again.Text2->setSelStart(3);
        // Default must leave each caret where it was: Text1 at 1 with its selection dropped, Text2
        // at 3.
        again.MnuFormatarPadrão_Click();
        expectCaret(*again.Text1, 1);
        expectCaret(*again.Text2, 3);
        for (RichTextBox* t : {again.Text1, again.Text2}) {
            EXPECT_EQ(t->BackColor(), Qt::white);
            expectAllColour(*t, Qt::black);
            expectAllSize(*t, 10);
        }
        EXPECT_EQ(gTFntBckC, "-2147483643");
        EXPECT_EQ(gTFntColr, "-2147483640");
        EXPECT_EQ(gTFntSize, 10);
        EXPECT_EQ(main().Combo3->currentText(), "10");
    }
}

// A size reaches every character of the box in use, styled ones too, and
// the setting; the other box keeps its sizes, faces stay.
TEST_F(GraphLooksTest, TextSizeAppliesToTheWholeDocument) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    RichTextBox& b = *w.Text1;
    // "bold" is 0 to 3, "\r\n" is 8 and 9, and "plain" starts at 10. So 10 for 2 gives "pl" size
    // 20, and 2 for 5 selects "ld an".
    b.setText("bold and\r\nplain");
    select(b, 0, 4);
    b.setSelFontName("VORNBold");
    select(b, 10, 2);
    b.setSelFontSize(20);
    w.Text2->setText("other");
    select(*w.Text2, 0, 5);
    w.Text2->setSelFontSize(11);
    select(b, 2, 5);

    // The command runs through the menu action itself, which also checks that the item is
    // connected.
    w.MnuFormatarTamanhodaletra72->trigger();
    EXPECT_EQ(main().Combo3->currentText(), "72");
    // The selection of 2 for 5 becomes a caret at 2 with nothing selected.
    expectCaret(b, 2);
    expectAllSize(b, 72);
    EXPECT_EQ(lookAt(b, 1).face, "VORNBold");
    EXPECT_EQ(lookAt(b, 11).face, "VORN");
    expectAllSize(*w.Text2, 11);
    EXPECT_EQ(gTFntSize, 72);
    EXPECT_EQ(gChosenFontSize, 72);
    // The size checks moved the selection, so the caret is put back before the next command.
    b.setSelStart(2);

    w.MnuFormatarTamanhodaletra8_Click();
    expectCaret(b, 2);
    expectAllSize(b, 8);

    // The main window's size box.
    b.setSelStart(4);
    // The new text is set first, then the box's click handler is called directly.
    main().Combo3->setCurrentText("36");
    main().Combo3_Click();
    expectCaret(b, 4);
    expectAllSize(b, 36);
    EXPECT_EQ(gTFntSize, 36);
    // Text that is no size is left alone.
    for (const char* bad : {"abc", "0", "-4", "99999"}) {
        main().Combo3->setCurrentText(bad);
        main().Combo3_Click();
        expectAllSize(b, 36);
        EXPECT_EQ(gTFntSize, 36) << bad;
    }
}

// The Format items in their order, each with its command.
TEST_F(GraphLooksTest, FormatMenuHoldsTheItems) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    QStringList captions;
    // Separators are recorded as "-" so their positions are checked along with the captions.
    for (QAction* a : w.MnuFormatar->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions,
              (QStringList{"Text &Size", "&Style", "-", "&Capital/small letters...",
                           "Clean &accentuation", "-", "&Background color", "&Foreground color",
                           "-", "&Default", "H&igh contrast", "&HP48"}));
    QStringList sizes;
    for (QAction* a : w.MnuFormatarTamanhodaletra->actions())
        sizes << a->text();
    EXPECT_EQ(sizes, (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                  "26", "28", "36", "48", "72"}));
    for (QAction* a : w.MnuFormatarMaiusculasminusculas->actions())
        EXPECT_TRUE(a->isEnabled());
    // The colour and scheme items must all be enabled while the window is open.
    for (QAction* a : {w.MnuFormatarCordefundo, w.MnuFormatarCordotexto, w.MnuFormatarPadrão,
                       w.MnuFormatarHp48, w.MnuFormatarAltocontraste})
        EXPECT_TRUE(a->isEnabled());
}
