// Calculator styles in the graphical edition are faces of the VORN family,
// put on one line's selection within the column limits, each refusal with
// the wording of the box in use.
#include "test_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"

#include <QAction>
#include <QCoreApplication>

using namespace vorn::platform;
using vorn::platform::UiAnswer;

namespace {

// Forty bytes make one line of the document, and open() joins two of them with "\r\n". The text is
// therefore 82 characters long and the second line starts at offset 42.
const QByteArray kLine40(40, 'a');

class StyleFacesTest : public vorn::test::UiTest {
protected:
    // Document globals are reset after the base set-up, so each test starts from the same state
    // whatever the test before it left behind.
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
    }
    void TearDown() override {
        // The save prompt is held off only while the document window unloads, then set back to 0,
        // so later tests see it in its normal state.
        gSuppressSavePrompt = 1;
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();
        if (auto* t = CaracterTableFrm::loaded()) t->unloadNow();
        // This runs the deletions that deleteLater queued during the unloads now, before the
        // settings are reset and the base tear-down runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetDefaultSettings();
        UiTest::TearDown();
    }
    // The window with two lines of 40 characters in the box in use.
    RichTextBox& open(int wrap) {
        // The wrap setting is written before showWindow(), because box() is read afterwards and
        // returns the box that matches it.
        gTxtWWrap = wrap;
        RichTextBox& b = *EditGraphFrm::showWindow().box();
        b.setText(kLine40 + "\r\n" + kLine40);
        b.setSelStart(0);
        // The whole text is selected and given the plain face. faces() then reads "VORN" for any
        // character that a style did not reach.
        b.setSelLength(b.textLength());
        b.setSelFontName("VORN");
        return b;
    }
    static void select(RichTextBox& b, int start, int length) {
        b.setSelStart(start);
        b.setSelLength(length);
    }
    // The faces of [start, start + length), one per character.
    static QStringList faces(RichTextBox& b, int start, int length) {
        // Each character is selected alone and its face is read. "?" stands for a character whose
        // SelFontName() gives no value.
        QStringList out;
        for (int i = start; i < start + length; ++i) {
            select(b, i, 1);
            // Reading faces moves the selection, so callers reselect before acting on the box
            // again.
            out << b.SelFontName().value_or("?");
        }
        return out;
    }
    static QStringList repeated(const QString& face, int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << face;
        return out;
    }
};

TEST_F(StyleFacesTest, RunsWithinTheColumnLimitsTakeTheirFace) {
    RichTextBox& b = open(1);
    EditGraphFrm& w = EditGraphFrm::instance();
    // Offsets are 0-based and columns 1-based. Offset 30 is column 31, and three characters end at
    // column 33, the last one Bold may reach. Reading five faces from offset 29 also checks that
    // one neighbour on each side stays plain.
    select(b, 30, 3); // columns 31 to 33
    w.MnuFormatarEstiloNegrito_Click();
    EXPECT_EQ(faces(b, 29, 5), QStringList({"VORN", "VORNBold", "VORNBold", "VORNBold", "VORN"}));

    // Offset 42 is the first character of the second line (40 characters plus "\r\n"). Reading 17
    // faces checks the 16 styled ones and that the 17th stays plain.
    select(b, 42, 16); // columns 1 to 16 of the second line
    // Bold goes through the click handler and the rest through the menu actions, so both paths are
    // covered.
    w.MnuFormatarEstiloDuplalargura->trigger();
    EXPECT_EQ(faces(b, 42, 17), repeated("VORNDouble", 16) << "VORN");

    // Each menu item puts its own face.
    struct Item {
        QAction* item;
        const char* face;
    };
    const Item items[] = {{w.MnuFormatarEstiloItálico, "VORNItalicRight"},
                          {w.MnuFormatarEstiloSublinhado, "VORNUnderline"},
                          {w.MnuFormatarEstiloItálicoàesquerda, "VORNItalicLeft"},
                          {w.MnuFormatarEstiloInverso, "VORNInverse"},
                          {w.MnuFormatarEstiloSuperioràlinha, "VORNExponent"},
                          {w.MnuFormatarEstiloInferioràlinha, "VORNIndice"}};
    // The start moves by three, leaving one untouched character between two-character runs. Six
    // items end at offset 17, well inside the first 33 columns.
    int at = 0;
    for (const Item& i : items) {
        select(b, at, 2);
        i.item->trigger();
        // gChosenStyleFont holds the face the last menu item chose. The refusal test below sets it
        // directly.
        EXPECT_EQ(gChosenStyleFont, i.face);
        EXPECT_EQ(faces(b, at, 2), repeated(i.face, 2));
        at += 3;
    }
}

TEST_F(StyleFacesTest, RefusalsKeepTheTextAndUseTheWordingOfTheBoxInUse) {
    struct Case {
        int wrap;
        int start, length;
        bool doubleWidth;
        const char* message;
    };
    // Start 31 with length 3 covers columns 32 to 34, one past 33. Start 0 with length 17 covers
    // one column past the double-width limit of 16. The wording differs between the two boxes, so
    // each case pins its exact text.
    const Case cases[] = {
        {1, 31, 3, false,
         "This formatting can only be applied as far as the 33ºCharacter in each line."},
        {2, 31, 3, false,
         "This formatting can only be aplied as far as the 33ºCharacter in each line."},
        {1, 0, 17, true,
         "This formatting can only be applied as far as the 16ºCharacter in each line."},
        {2, 0, 17, true,
         "This formatting can only be aplied as far as the 16ºCharacter in each line."},
        // Starts in one line and ends in column 40 of the next: a break first.
        {1, 38, 44, false, "Select one line at a time."},
        {2, 38, 44, false, "Select one line at a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wrap << " " << c.start << "+" << c.length);
        RichTextBox& b = open(c.wrap);
        // This RTF snapshot, taken before the attempt, is what shows the refusal changed nothing.
        const QByteArray before = b.TextRTF();
        select(b, c.start, c.length);
        ui_->expect(UiAnswer::msgBox(vbOK, QString::fromUtf8(c.message)));
        // AplicarEstilosDeLetra is called directly with the face set here. The face alone decides
        // whether the 16- or the 33-column limit applies.
        gChosenStyleFont = c.doubleWidth ? "VORNDouble" : "VORNBold";
        EditGraphFrm::instance().AplicarEstilosDeLetra();
        EXPECT_EQ(b.TextRTF(), before);
        EXPECT_EQ(b.SelStart(), c.start);
        EXPECT_EQ(b.SelLength(), c.length);
        EXPECT_EQ(UiScript::requests().back().text, QString::fromUtf8(c.message));
        // Each case unloads its window so that the next open() builds it again with that case's
        // wrap setting.
        gSuppressSavePrompt = 1;
        EditGraphFrm::instance().unload();
        gSuppressSavePrompt = 0;
    }
}

TEST_F(StyleFacesTest, AStyledCharacterInTheSelectionIsRefusedAndLeftSelected) {
    for (int wrap : {1, 2}) {
        SCOPED_TRACE(wrap);
        RichTextBox& b = open(wrap);
        select(b, 5, 1);
        b.setSelFontName("VORNBold");
        select(b, 8, 1);
        b.setSelFontName("DejaVu Sans"); // pasted from elsewhere
        const QByteArray before = b.TextRTF();
        // Offsets 2 to 11 hold the Bold character at 5 and the foreign one at 8. After the refusal
        // the selection narrows to the first of them, offset 5, length 1.
        select(b, 2, 10);
        ui_->expect(UiAnswer::msgBox(vbOK, "The selection is already formatted.\r\n"
                                           "Before using the desired style, \r\n"
                                           "remove the one already applied."));
        MDIFrm::instance().toolbarButton(5, "Inverso")->trigger();
        EXPECT_EQ(UiScript::requests().back().text,
                  "The selection is already formatted.\r\nBefore using the desired style, "
                  "\r\nremove the one already applied.");
        EXPECT_EQ(b.TextRTF(), before);
        EXPECT_EQ(b.SelStart(), 5);
        EXPECT_EQ(b.SelLength(), 1);

        // The foreign font too, until Normal cleans it.
        select(b, 7, 3);
        ui_->expect(UiAnswer::msgBox(vbOK, "The selection is already formatted."));
        MDIFrm::instance().toolbarButton(5, "Inverso")->trigger();
        EXPECT_EQ(b.SelStart(), 8);
        select(b, 7, 3);
        // Normal clears offset 8, and after it the same three characters take the inverse face.
        MDIFrm::instance().toolbarButton(5, "Normal")->trigger();
        select(b, 7, 3);
        MDIFrm::instance().toolbarButton(5, "Inverso")->trigger();
        EXPECT_EQ(faces(b, 7, 3), repeated("VORNInverse", 3));
        gSuppressSavePrompt = 1;
        EditGraphFrm::instance().unload();
        gSuppressSavePrompt = 0;
    }
}

TEST_F(StyleFacesTest, NormalCleansAnythingAndAnEmptySelectionSetsTheFaceAtTheCaret) {
    RichTextBox& b = open(1);
    EditGraphFrm& w = EditGraphFrm::instance();
    // One run of each kind is made: Bold on the first line, Inverse at offsets 44 and 45 of the
    // second, and a foreign font at offset 20.
    select(b, 1, 2);
    w.MnuFormatarEstiloNegrito_Click();
    select(b, 44, 2);
    w.MnuFormatarEstiloInverso_Click();
    select(b, 20, 1);
    b.setSelFontName("DejaVu Sans");
    // Several lines, every face: no message.
    select(b, 0, b.textLength());
    w.MnuFormatarEstiloNormal->trigger();
    EXPECT_EQ(faces(b, 0, 40), repeated("VORN", 40));
    EXPECT_EQ(faces(b, 42, 40), repeated("VORN", 40));

    // With nothing selected, past column 33, no test: what is typed next
    // takes the face.
    select(b, 39, 0);
    w.MnuFormatarEstiloSublinhado->trigger();
    b.setSelText("z");
    select(b, 39, 1);
    EXPECT_EQ(b.SelFontName(), "VORNUnderline");
}

TEST_F(StyleFacesTest, AWrappedParagraphIsOneLine) {
    RichTextBox& b = open(1);
    // Narrowing the box wraps the first paragraph over several screen lines. The assertion guards
    // that premise.
    b.resize(120, 200); // a few characters a screen line
    ASSERT_GT(b.lineCount(), 2);
    // Offsets 34 to 36 are columns 35 to 37 of the paragraph. They are refused even though the
    // screen may show them on a later screen line, and their faces stay plain.
    select(b, 34, 3);
    ui_->expect(UiAnswer::msgBox(vbOK, "33"));
    EditGraphFrm::instance().MnuFormatarEstiloNegrito_Click();
    EXPECT_EQ(faces(b, 34, 3), repeated("VORN", 3));
}

} // namespace
