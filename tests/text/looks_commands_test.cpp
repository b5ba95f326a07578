/*
 * Drives the text window's look and case commands through their menu handlers. It then checks both
 * text boxes, the stored text settings and the main frame's font boxes. LooksTest resets the
 * settings before each test and opens the window with known text in both boxes, so each check can
 * also show that the text survived. Answers queued with ui_->expect take the place of a user in
 * the colour and font dialogs. Colours are stored as decimal strings with red in the low byte,
 * e.g. (61, 96, 60) gives 61 + 96·256 + 60·65536 = 3956797.
 */
#include "app/MDIFrm.h"
#include "common/settings.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QApplication>
#include <QComboBox>

using namespace vorn::platform;

namespace {

class LooksTest : public vorn::test::EditTextWindowTest {
protected:
    // Resetting the defaults before setting gTxtWWrap and gCharTool keeps values left by an
    // earlier test out of this one.
    void SetUp() override {
        EditTextWindowTest::SetUp();
        ResetDefaultSettings();
        gTxtWWrap = 1;
        gCharTool = 0;
    }
    // Known text in both boxes lets expectBoth prove that a look command changes only colours.
    EditTextFrm& open() {
        EditTextFrm& w = EditTextFrm::showWindow();
        w.Text1->setText("one");
        w.Text2->setText("two");
        return w;
    }
    // Both boxes have these colours, and their text is untouched.
    void expectBoth(EditTextFrm& w, const QColor& back, const QColor& fore) {
        for (TextBox* box : {w.Text1, w.Text2}) {
            EXPECT_EQ(box->backColor(), back) << box->objectName().toStdString();
            EXPECT_EQ(box->foreColor(), fore) << box->objectName().toStdString();
        }
        EXPECT_EQ(w.Text1->Text(), "one");
        EXPECT_EQ(w.Text2->Text(), "two");
    }
    // The shared dialog that the colour and font commands fill before showing it; reading it after
    // a cancelled answer shows what the command put into it.
    CommonDialog& dialog9() { return DialogFrm::instance().Dialog9; }
};

} // namespace

TEST_F(LooksTest, FixedLooksSetBothBoxesAndTheSettings) {
    // Both wrap settings must give the same look, and the window is unloaded at the end of each
    // pass before the next pass opens it again.
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        EditTextFrm& w = open();
        w.MnuFormatarHp48_Click();
        expectBoth(w, QColor(61, 96, 60), Qt::black);
        EXPECT_EQ(gTFntBckC, "3956797");
        EXPECT_EQ(gTFntColr, "0");

        w.MnuFormatarAltocontraste_Click();
        expectBoth(w, Qt::black, QColor(128, 255, 128));
        EXPECT_EQ(gTFntBckC, "0");
        // High-contrast green stores as 128 + 255·256 + 128·65536 = 8454016, and black stores as
        // 0.
        EXPECT_EQ(gTFntColr, "8454016");
        w.unloadNow();
    }
}

// Default: Text2 takes the desktop's window colour while Text1 and the
// setting are white; the next load paints both white.
TEST_F(LooksTest, DefaultLookAndItsReload) {
    // The palette gets known Base and Text colours so that the default look's desktop colours can
    // be told apart from white; the saved palette is put back at the end, which failed EXPECT
    // checks do not skip.
    const QPalette saved = QApplication::palette();
    QPalette desk = saved;
    desk.setColor(QPalette::Base, QColor(255, 255, 200));
    desk.setColor(QPalette::Text, QColor(10, 20, 30));
    QApplication::setPalette(desk);

    // Non-default font settings make the reset visible: the default look must bring back VORN, 10
    // and not bold.
    gTFntName = "Courier";
    gTFntSize = 14;
    gTFntBold = "True";
    EditTextFrm& w = open();
    w.MnuFormatarHp48_Click();
    w.MnuFormatarPadrão_Click();
    EXPECT_EQ(w.Text1->backColor(), Qt::white);
    EXPECT_EQ(w.Text2->backColor(), QColor(255, 255, 200));
    for (TextBox* box : {w.Text1, w.Text2}) {
        EXPECT_EQ(box->foreColor(), QColor(10, 20, 30));
        EXPECT_EQ(box->font().families().value(0), "VORN");
        EXPECT_EQ(box->font().pointSizeF(), 10);
        EXPECT_FALSE(box->font().bold());
    }
    EXPECT_EQ(gTFntBckC, "16777215");
    // The default text colour is stored as this value, not as an RGB number like the background's
    // 16777215 for white.
    EXPECT_EQ(gTFntColr, "-2147483640");
    EXPECT_EQ(gTFntName, "VORN");
    EXPECT_EQ(gTFntSize, 10);
    for (const QString& word : {gTFntBold, gTFntItal, gTFntUndl, gTFntStrT})
        EXPECT_EQ(word, "False");
    // The main frame's font name and size boxes follow the reset settings.
    EXPECT_EQ(MDIFrm::instance().Combo1->currentText(), "VORN");
    EXPECT_EQ(MDIFrm::instance().Combo2->currentText(), "10");

    // On reload, the stored white background paints both boxes, unlike the first paint, where
    // Text2 took the desktop colour.
    w.unloadNow();
    EditTextFrm& again = EditTextFrm::showWindow();
    EXPECT_EQ(again.Text1->backColor(), Qt::white);
    EXPECT_EQ(again.Text2->backColor(), Qt::white);
    QApplication::setPalette(saved);
}

TEST_F(LooksTest, ColourDialogsStartFromTheSettingAndCancelChangesNothing) {
    EditTextFrm& w = open();
    w.MnuFormatarHp48_Click();
    // A cancelled dialog still shows what the command seeded it with, and the colours and setting
    // stay at the Hp48 look.
    ui_->expect(UiAnswer::cancelled(UiKind::Color));
    w.MnuFormatarCordefundo_Click();
    EXPECT_EQ(dialog9().Color, QColor(61, 96, 60));
    EXPECT_EQ(dialog9().Flags, 259);
    expectBoth(w, QColor(61, 96, 60), Qt::black);
    EXPECT_EQ(gTFntBckC, "3956797");

    w.MnuFormatarAltocontraste_Click();
    ui_->expect(UiAnswer::colour(QColor(1, 2, 3)));
    // The plain method behaves like the menu item: 1 + 2·256 + 3·65536 = 197121 is stored.
    w.EscolherCorBackground();
    EXPECT_EQ(gTFntBckC, "197121");
    expectBoth(w, QColor(1, 2, 3), QColor(128, 255, 128));

    ui_->expect(UiAnswer::cancelled(UiKind::Color));
    w.EscolherCorForeground();
    // The text colour dialog starts from the stored text colour, here the high-contrast green.
    EXPECT_EQ(dialog9().Color, QColor(128, 255, 128));
    ui_->expect(UiAnswer::colour(QColor(255, 0, 0)));
    w.MnuFormatarCordotexto_Click();
    expectBoth(w, QColor(1, 2, 3), QColor(255, 0, 0));
    // Pure red stores as 255 because red is the low byte.
    EXPECT_EQ(gTFntColr, "255");
}

TEST_F(LooksTest, FontDialogReachesBothBoxesTheSettingsAndTheFontBoxes) {
    gTFntName = "Courier";
    gTFntSize = 12;
    // A stored 255 reaches the dialog as red, and the mixed style words check each flag on its
    // own.
    gTFntColr = "255";
    gTFntBold = "False";
    gTFntItal = "True";
    gTFntUndl = "False";
    gTFntStrT = "True";
    EditTextFrm& w = open();

    // The dialog is given the stored font; Cancel changes nothing.
    ui_->expect(UiAnswer::cancelled(UiKind::Font));
    w.MnuFormatarTipodeletra_Click();
    const FontChoice given = dialog9().Font;
    EXPECT_EQ(given.name, "Courier");
    EXPECT_EQ(given.size, 12);
    EXPECT_EQ(given.color, QColor(255, 0, 0));
    EXPECT_FALSE(given.bold);
    EXPECT_TRUE(given.italic);
    EXPECT_FALSE(given.underline);
    EXPECT_TRUE(given.strikeout);
    EXPECT_EQ(dialog9().Flags, 3);
    EXPECT_EQ(gTFntName, "Courier");

    struct Case {
        double size;
        int stored;
    };
    // The boxes keep the fractional size, but the setting and Combo2 get a whole number with
    // halves going to the even neighbour: 10.5 gives 10, 11.5 gives 12, and 9 stays 9.
    for (Case c : {Case{10.5, 10}, Case{11.5, 12}, Case{9, 9}}) {
        FontChoice f;
        f.name = "DejaVu Sans";
        f.size = c.size;
        f.bold = true;
        f.underline = true;
        f.color = QColor(0, 128, 0);
        ui_->expect(UiAnswer::fontChoice(f));
        w.EscolherFonte();
        for (TextBox* box : {w.Text1, w.Text2}) {
            EXPECT_EQ(box->font().families().value(0), "DejaVu Sans");
            EXPECT_EQ(box->font().pointSizeF(), c.size);
            EXPECT_TRUE(box->font().bold());
            EXPECT_FALSE(box->font().italic());
            EXPECT_TRUE(box->font().underline());
            EXPECT_FALSE(box->font().strikeOut());
            EXPECT_EQ(box->foreColor(), QColor(0, 128, 0));
        }
        EXPECT_EQ(gTFntSize, c.stored);
        EXPECT_EQ(gTFntName, "DejaVu Sans");
        // Green 128 stores as 128·256 = 32768.
        EXPECT_EQ(gTFntColr, "32768");
        EXPECT_EQ(gTFntBold, "True");
        EXPECT_EQ(gTFntItal, "False");
        EXPECT_EQ(gTFntUndl, "True");
        EXPECT_EQ(gTFntStrT, "False");
        EXPECT_EQ(MDIFrm::instance().Combo1->currentText(), "DejaVu Sans");
        EXPECT_EQ(MDIFrm::instance().Combo2->currentText(), QString::number(c.stored));
    }
    EXPECT_EQ(w.Text1->Text(), "one");
}

namespace {

class CaseCommandsTest : public vorn::test::EditTextWindowTest {};

} // namespace

TEST_F(CaseCommandsTest, ConvertTheSelectionOfTheBoxInUseKeepingMarkup) {
    // With gTxtWWrap at 2 the commands act on Text2, as the checks below show.
    gTxtWWrap = 2;
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("Other Box");
    struct Case {
        void (EditTextFrm::*command)();
        QByteArray text;
        int start, length;
        QByteArray result;
    };
    // \x9E followed by six characters forms one cell, and no case command changes its letters.
    const QByteArray cell = "\x9E"
                            "AB12CD";
    // In the first case the 23 bytes are 12 of text and marks, the 7-byte cell and 4 more. The
    // letter after each \x0B is markup and keeps its case, while \xC9 lowers to \xE9. Upper-casing
    // leaves \xDF and \xFF, which have no single-byte capitals. Removing accents keeps \xC6 but
    // turns \xE9, \xFD and \xFF into e, y and y.
    const Case cases[] = {
        {&EditTextFrm::MnuFormatarMaiusculasminusculasMin_Click,
         "Xx \x0B"
         "BBOLD\x0B"
         "B " +
             cell + " \xC9T\xC9",
         0, 23,
         "xx \x0B"
         "Bbold\x0B"
         "B " +
             cell + " \xE9t\xE9"},
        {&EditTextFrm::MnuFormatarMaiusculasminusculasMai_Click,
         "stra\xDF"
         "e \xFF",
         0, 8,
         "STRA\xDF"
         "E \xFF"},
        {&EditTextFrm::MnuFormatarMaiusculasminusculasInverter_Click, "aB" + cell + "cD", 0, 11,
         "Ab" + cell + "Cd"},
        {&EditTextFrm::MnuFormatarMaiusculasminusculasRetAcent_Click, "\xC6\xE9\xFD\xFF", 0, 4,
         "\xC6"
         "eyy"},
        // A selection that starts inside a cell leaves the rest of it alone.
        {&EditTextFrm::MnuFormatarMaiusculasminusculasMin_Click, cell + " XY", 3, 7, cell + " xy"},
        // Only the selection changes.
        {&EditTextFrm::MnuFormatarMaiusculasminusculasMin_Click, "ABCD", 1, 2, "AbcD"},
    };
    for (const Case& c : cases) {
        w.Text2->setText(c.text);
        w.Text2->setSelStart(c.start);
        w.Text2->setSelLength(c.length);
        (w.*c.command)();
        EXPECT_EQ(w.Text2->Text(), c.result) << c.text.toHex().constData();
        EXPECT_EQ(w.Text2->SelStart(), c.start + c.length);
        EXPECT_EQ(w.Text2->SelLength(), 0);
    }
    // Nothing selected: nothing changes.
    w.Text2->setText("ABC");
    w.Text2->setSelStart(1);
    w.MnuFormatarMaiusculasminusculasMin_Click();
    EXPECT_EQ(w.Text2->Text(), "ABC");
    EXPECT_EQ(w.Text1->Text(), "Other Box");
}
