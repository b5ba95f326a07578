/*
 * Drives the page setup dialog, which shows four margin globals in centimetres and the orientation
 * as two pictures, then stores them back. The tests imply 576 stored units per centimetre, so 1440
 * shows as 2.5 and "2,54" stores 1463. OK stores the boxes in the order top, bottom, left, right
 * and stops at the first margin too large for sixteen bits. Cancel stores no margin, while a
 * picture click or Default sets the orientation at once. The dialog holds the main window while it
 * is loaded.
 */
#include "app/MDIFrm.h"
#include "common/settings_record.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/preview_host.h"

#include "focus_mark_check.h"
#include "palettes.h"
#include "test_support.h"
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <optional>
#include <string>

#include <gtest/gtest.h>

using vorn::platform::UiAnswer;
using vorn::platform::vbOK;

namespace {

class PageSetupTest : public vorn::test::UiTest {
protected:
    // Saves the five globals every test overwrites, and fixes the C locale so numbers show with a
    // decimal point unless a test changes it.
    void SetUp() override {
        UiTest::SetUp();
        saved_ = {gPgStpTop, gPgStpBot, gPgStpLft, gPgStpRgt, gPgStpOrn};
        QLocale::setDefault(QLocale::c());
        // The dialog holds the main window, so the main window is created first.
        MDIFrm::instance();
    }
    void TearDown() override {
        if (auto* w = EditPageSetupFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vorn::releaseMainWindow();
        gPgStpTop = saved_[0];
        gPgStpBot = saved_[1];
        gPgStpLft = saved_[2];
        gPgStpRgt = saved_[3];
        gPgStpOrn = saved_[4];
        // Restores the system locale that SetUp replaced.
        QLocale::setDefault(QLocale::system());
        UiTest::TearDown();
    }
    void setMargins(int top, int bottom, int left, int right, int orientation) {
        gPgStpTop = top;
        gPgStpBot = bottom;
        gPgStpLft = left;
        gPgStpRgt = right;
        gPgStpOrn = orientation;
    }
    // Portrait shows Line1 and Line4 and hides Line5 and Line8; landscapeFramed checks the
    // reverse.
    bool portraitFramed(const EditPageSetupFrm& w) const {
        return !w.Line1->isHidden() && !w.Line4->isHidden() && w.Line5->isHidden() &&
               w.Line8->isHidden();
    }
    bool landscapeFramed(const EditPageSetupFrm& w) const {
        return w.Line1->isHidden() && w.Line4->isHidden() && !w.Line5->isHidden() &&
               !w.Line8->isHidden();
    }
    std::array<int, 5> saved_{};
};

} // namespace

TEST_F(PageSetupTest, ShowsTheMarginsInCentimetresAndTheOrientation) {
    // Top 1440/576 = 2.5. Bottom 1008/576 = 1.75 shows rounded to 1.8. Left 1728/576 = 3 shows
    // without decimals. Right 1463/576 ≈ 2.54 shows as 2.5.
    setMargins(1440, 1008, 1728, 1463, 2);
    MostrarEditPageSetupFrm();
    // Text1 is top, Text3 bottom, Text2 left and Text4 right.
    EditPageSetupFrm& w = EditPageSetupFrm::instance();
    EXPECT_EQ(w.windowTitle(), "Page Setup");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(vorn::preview::mainWindowHeld());
    EXPECT_EQ(w.Text1->text(), "2.5");
    EXPECT_EQ(w.Text3->text(), "1.8");
    EXPECT_EQ(w.Text2->text(), "3");
    EXPECT_EQ(w.Text4->text(), "2.5");
    EXPECT_TRUE(landscapeFramed(w));
    w.unloadNow();

    // The system's decimal separator; an orientation other than 1 or 2
    // leaves the portrait frame.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    setMargins(1440, 1440, 1728, 1728, 7);
    // instance() loads the form again, reading the globals as they now stand.
    EditPageSetupFrm& again = EditPageSetupFrm::instance();
    // 1440 shows with a comma in the Portuguese locale.
    EXPECT_EQ(again.Text1->text(), "2,5");
    EXPECT_TRUE(portraitFramed(again));
}

TEST_F(PageSetupTest, OkStoresTheBoxesAndCancelStoresNothing) {
    setMargins(1, 2, 3, 4, 1);
    EditPageSetupFrm* w = &EditPageSetupFrm::instance();
    // 2.54 × 576 = 1463.04 stores 1463, and the comma reads as a decimal point even under the C
    // locale. "abc" stores 0, -1 stores -576, and 2.5 stores 1440.
    w->Text1->setText("2,54");
    w->Text3->setText("abc");
    w->Text2->setText("-1");
    w->Text4->setText("2.5");
    w->Command1_Click();
    EXPECT_FALSE(EditPageSetupFrm::isLoaded());
    EXPECT_FALSE(vorn::preview::mainWindowHeld());
    EXPECT_EQ(gPgStpTop, 1463);
    EXPECT_EQ(gPgStpBot, 0);
    EXPECT_EQ(gPgStpLft, -576);
    EXPECT_EQ(gPgStpRgt, 1440);

    // A picture click followed by Cancel keeps the new orientation and the old margins.
    w = &EditPageSetupFrm::instance();
    EXPECT_EQ(w->Text1->text(), "2.5"); // 1463 shows rounded
    w->Text1->setText("9");
    // A real mouse click on the landscape picture stores orientation 2 at once.
    QTest::mouseClick(w->Picture2, Qt::LeftButton);
    EXPECT_EQ(gPgStpOrn, 2);
    EXPECT_TRUE(landscapeFramed(*w));
    // Cancel drops the 9 typed in Text1 but leaves the orientation the click stored.
    w->Command2_Click();
    EXPECT_FALSE(EditPageSetupFrm::isLoaded());
    EXPECT_EQ(gPgStpTop, 1463);
    EXPECT_EQ(gPgStpOrn, 2);

    w = &EditPageSetupFrm::instance();
    w->Picture1_Click();
    EXPECT_EQ(gPgStpOrn, 1);
    EXPECT_TRUE(portraitFramed(*w));
}

TEST_F(PageSetupTest, DefaultThenOkStoresTheDefaults) {
    setMargins(100, 200, 300, 400, 2);
    EditPageSetupFrm& w = EditPageSetupFrm::instance();
    // Default fills the boxes with comma text, even under the C locale set in SetUp.
    w.Command3_Click();
    EXPECT_EQ(w.Text1->text(), "2,5");
    EXPECT_EQ(w.Text2->text(), "3");
    EXPECT_EQ(gPgStpOrn, 1); // at once
    EXPECT_TRUE(portraitFramed(w));
    EXPECT_EQ(gPgStpTop, 100); // the margins wait for OK
    // OK reads the default text back: 2,5 gives 1440 and 3 gives 1728.
    w.Command1_Click();
    EXPECT_EQ(gPgStpTop, 1440);
    EXPECT_EQ(gPgStpBot, 1440);
    EXPECT_EQ(gPgStpLft, 1728);
    EXPECT_EQ(gPgStpRgt, 1728);
}

TEST_F(PageSetupTest, AMarginBeyondSixteenBitsStopsTheStoringThere) {
    // 57 in the Top box: nothing stored, the dialog stays.
    setMargins(1440, 1008, 1728, 1000, 1);
    EditPageSetupFrm& w = EditPageSetupFrm::instance();
    // 57 × 576 = 32832, past 32767, the largest signed sixteen-bit value.
    w.Text1->setText("57");
    ui_->expect(UiAnswer::msgBox(vbOK, "Incorrect format"));
    // OK shows the Incorrect format message once and leaves the dialog up.
    w.Command1_Click();
    EXPECT_TRUE(EditPageSetupFrm::isLoaded());
    EXPECT_EQ(gPgStpTop, 1440);
    EXPECT_EQ(gPgStpBot, 1008);
    EXPECT_TRUE(vorn::preview::mainWindowHeld());

    // 57 in the Right box only: top, bottom and left stored, right kept.
    w.Text1->setText("1");
    w.Text4->setText("57");
    ui_->expect(UiAnswer::msgBox(vbOK, "Incorrect format"));
    w.Command1_Click();
    EXPECT_TRUE(EditPageSetupFrm::isLoaded());
    // Top is 1 × 576 = 576. Bottom is read from the 1.8 shown: 1.8 × 576 = 1036.8, stored as 1037
    // rather than the 1008 first set.
    EXPECT_EQ(gPgStpTop, 576);
    EXPECT_EQ(gPgStpBot, 1037); // 1.8 as shown
    EXPECT_EQ(gPgStpLft, 1728);
    EXPECT_EQ(gPgStpRgt, 1000);
    // Only the two scripted messages were shown.
    EXPECT_EQ(ui_->texts().size(), 2);
}

// To a screen reader the orientation pictures are two radio buttons: the
// chosen one is checked, and pressing one chooses it as a click does.
TEST_F(PageSetupTest, OrientationPicturesReadAsChoicesAScreenReaderCanPress) {
    setMargins(1440, 1440, 1728, 1728, 1);
    MostrarEditPageSetupFrm();
    EditPageSetupFrm& w = EditPageSetupFrm::instance();
    QAccessibleInterface* portrait = QAccessible::queryAccessibleInterface(w.Picture1);
    QAccessibleInterface* landscape = QAccessible::queryAccessibleInterface(w.Picture2);
    ASSERT_TRUE(portrait && landscape);
    EXPECT_EQ(portrait->text(QAccessible::Name), "Portrait");
    EXPECT_EQ(landscape->text(QAccessible::Name), "Landscape");
    // Each picture must expose an action that a screen reader can press.
    for (QAccessibleInterface* choice : {portrait, landscape})
        vorn::test::expectPressableChoice(choice);
    EXPECT_TRUE(portrait->state().checked);
    EXPECT_FALSE(landscape->state().checked);

    landscape->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(gPgStpOrn, 2);
    EXPECT_TRUE(landscapeFramed(w));
    EXPECT_FALSE(portrait->state().checked);
    EXPECT_TRUE(landscape->state().checked);

    // Default brings portrait back, and the state follows.
    w.Command3_Click();
    EXPECT_TRUE(portrait->state().checked);
    EXPECT_FALSE(landscape->state().checked);
    // toggleAction chooses landscape as well.
    landscape->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(gPgStpOrn, 2);
    portrait->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(gPgStpOrn, 1);
    EXPECT_TRUE(portraitFramed(w));
}

// Tab onto either picture and a mark shows where the keyboard is, plainly,
// inside the black frame of the chosen orientation, which shows as before;
// at the design font and at 14 points, under every desktop palette.
class PageSetupPaletteTest : public vorn::test::PerPalette<PageSetupTest> {};

TEST_P(PageSetupPaletteTest, TheFocusedPictureShowsAMarkBesideTheChoiceFrame) {
    const std::string& colours = GetParam().name;
    // 0 leaves the font as it is; 14 sets it for one pass, and it is put back at the end of the
    // pass.
    for (double points : {0.0, 14.0}) {
        std::optional<vorn::test::AppFont> font;
        if (points > 0) font.emplace(QApplication::font().family(), points);
        setMargins(1440, 1440, 1728, 1728, 1);
        MostrarEditPageSetupFrm();
        EditPageSetupFrm& w = *EditPageSetupFrm::loaded();
        for (QLabel* picture : {w.Picture1, w.Picture2}) {
            const std::string what = picture->accessibleName().toStdString() + " at " +
                                     std::to_string(points) + " under " + colours;
            vorn::test::expectPlainFocusMark(*picture, *w.Text1, what);
            // The frame of the chosen picture (Portrait) is the same black
            // with the mark as without it, and the mark is no part of it.
            const QImage shown = vorn::test::renderAround(*picture, *picture, Qt::TabFocusReason);
            // Render coordinates are shifted by kAround. The frame point is the middle of Line1,
            // and the mark point lies Line1's height plus 2 below it.
            const QPoint frame =
                w.Line1->geometry().center() + QPoint(vorn::test::kAround, vorn::test::kAround);
            const QPoint mark = frame + QPoint(0, w.Line1->height() + 2);
            const QColor frameShown(shown.pixel(frame));
            // At that point the render shows black for Portrait, the chosen picture, and white for
            // Landscape.
            EXPECT_EQ(frameShown, picture == w.Picture1 ? QColor(Qt::black) : QColor(Qt::white))
                << what;
            // The mark must reach a contrast ratio of at least 3 against the black frame.
            EXPECT_GE(vorn::platform::contrastRatio(QColor(shown.pixel(mark)), Qt::black), 3)
                << what;
        }
        w.unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One run per palette that allPalettes returns, each named by PaletteName.
INSTANTIATE_TEST_SUITE_P(Palettes, PageSetupPaletteTest,
                         ::testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());
