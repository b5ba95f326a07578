/*
 * Tests the date-and-time picker and the word count dialog against an open editing window. The
 * clock and the default locale are pinned in SetUp, so the listed forms are fixed strings. The
 * picker lists 17 forms and disables the main window while loaded. OK or double-click inserts the
 * chosen form at the caret of both boxes in the textual edition, but only into the box in use in
 * the graphical one; OK with nothing chosen does nothing. The word count reads only the box in
 * use.
 */
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "text/edit_text_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace {

class DateTimeTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Fixed at 13 Dec 2026 09:05:07, which gives "13-12-2026" in row 0 and "09:05:07" in row
        // 16.
        vorn::platform::setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)); });
    }
    void TearDown() override {
        // Unloads any picker or word count form still loaded when a test stops early, so the next
        // test starts with none. The clock and locale are then put back.
        for (auto* f : vorn::platform::Form::loadedForms())
            if (qobject_cast<DateTimeFrm*>(f) || qobject_cast<EditTextWordCountFrm*>(f))
                f->unloadNow();
        if (EditGraphFrm* g = EditGraphFrm::loaded()) g->unloadNow();
        vorn::platform::setClock(nullptr);
        QLocale::setDefault(QLocale::system());
        EditTextWindowTest::TearDown();
    }
    // Row -1 leaves no current item, the state the "nothing chosen" case needs.
    static void choose(DateTimeFrm& d, int row) { d.List1->setCurrentRow(row); }
};

TEST_F(DateTimeTest, OkInsertsTheChosenFormIntoBothTextBoxesAtTheirCarets) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("ab");
    w.Text2->setText("ab");
    w.Text1->setSelStart(1);
    w.Text2->setSelStart(2);
    MostrarDateTimeFrm();
    DateTimeFrm& d = DateTimeFrm::instance();
    ASSERT_EQ(d.List1->count(), 17);
    EXPECT_EQ(d.List1->item(0)->text(), "13-12-2026");
    EXPECT_EQ(d.List1->item(16)->text(), "09:05:07");
    EXPECT_FALSE(MDIFrm::instance().Enabled());

    // The first entry is chosen at the opening.
    ASSERT_NE(d.List1->currentItem(), nullptr);
    EXPECT_EQ(d.List1->currentRow(), 0);
    EXPECT_TRUE(d.List1->currentItem()->isSelected());

    // With no row current, OK must keep the dialog loaded and leave the text as it was.
    choose(d, -1);
    d.Command1_Click(); // nothing chosen: nothing happens
    EXPECT_TRUE(DateTimeFrm::isLoaded());
    EXPECT_EQ(w.Text1->Text(), "ab");

    choose(d, 4);
    d.Command1_Click();
    EXPECT_FALSE(DateTimeFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    // Text1's caret at 1 puts the date between a and b; Text2's caret at 2 appends it.
    EXPECT_EQ(w.Text1->Text(), "a2026-12-13b");
    EXPECT_EQ(w.Text2->Text(), "ab2026-12-13");
}

TEST_F(DateTimeTest, CancelLeavesTheDocumentAlone) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("ab");
    MostrarDateTimeFrm();
    choose(DateTimeFrm::instance(), 0);
    DateTimeFrm::instance().Command2_Click();
    EXPECT_FALSE(DateTimeFrm::isLoaded());
    EXPECT_EQ(w.Text1->Text(), "ab");
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(DateTimeTest, TheGraphicalEditionTakesItInTheBoxInUseOnly) {
    gTxtWWrap = 2;
    EditGraphFrm& g = EditGraphFrm::showWindow();
    g.Text1->setText("x");
    g.Text2->setText("y");
    MostrarDateTimeFrm();
    DateTimeFrm& d = DateTimeFrm::instance();
    choose(d, 13);
    d.List1_DblClick();
    EXPECT_EQ(g.Text1->Text(), "x");
    // Only Text2 takes the form, so it is the box in use here. Row 13 gives the hour without a
    // leading zero.
    EXPECT_EQ(g.Text2->Text(), "9:05y");
}

TEST_F(DateTimeTest, WordCountCountsTheBoxInUse) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("ab\r\ncd  ef\r\n");
    w.Text2->setText("other");
    MostrarEditTextWordCountFrm();
    EditTextWordCountFrm& c = EditTextWordCountFrm::instance();
    // The counts come from Text1 alone; counting "other" in Text2 would make four words.
    EXPECT_EQ(c.Label8->text(), "3");
    EXPECT_EQ(c.Label9->text(), "6");
    EXPECT_EQ(c.Label10->text(), "8");
    EXPECT_EQ(c.Label11->text(), "2");
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    c.Command1_Click();
    EXPECT_FALSE(EditTextWordCountFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

} // namespace
