/*
 * Tests the text options dialog, EditTextOptionsFrm, and the about box, AboutFrm, both opened over
 * the main frame. OptionsTest gives its rows known settings before each test, and ui_ answers the
 * folder, file and message boxes in the order they were queued. AboutTest calls the about box's
 * timer and mouse handlers directly. Opened pages are seen through shell_ and drags through the
 * drag hook, which TearDown clears.
 */
#include "app/AboutFrm.h"
#include "app_fixture.h"
#include "common/settings.h"
#include "edition/EditTextOptionsFrm.h"
#include "platform/seams.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using vorn::platform::ShellAction;
using vorn::platform::UiAnswer;
using vorn::platform::UiKind;
using vorn::platform::vbCancel;
using vorn::platform::vbNo;
using vorn::platform::vbYes;

namespace {

// The frame is created because both dialogs disable it while open.
class OptionsTest : public vorn::test::AppTest {
protected:
    // gTxtWWrap is set to 2, away from the default of 1, so that a restore of the defaults can be
    // seen.
    void SetUp() override {
        AppTest::SetUp();
        ResetDefaultSettings();
        MDIFrm::instance();
        gDefltDir = "/docs/";
        gDefltSmb = "/syms/Default.vns";
        gTxtWWrap = 2;
    }
    // A dialog left open by a test is unloaded before the base teardown.
    void TearDown() override {
        if (EditTextOptionsFrm* d = EditTextOptionsFrm::loaded()) d->unload();
        AppTest::TearDown();
    }
};

// The dialog disables the frame until it closes. The queued answers are used in order: a cancelled
// folder chooser for row 0, then "/pdfs" for row 3.
TEST_F(OptionsTest, RowsShowTheSettingsAndOkStoresWhatWasTyped) {
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    EXPECT_EQ(d.Text[0]->text(), "/docs/");
    EXPECT_EQ(d.Text[1]->text(), "/syms/Default.vns");
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_FALSE(MDIFrm::instance().Enabled());

    // Modify... cancelled keeps the row; a chosen folder replaces it.
    ui_->expect(UiAnswer::cancelled(UiKind::Folder)).expect(UiAnswer::folder("/pdfs"));
    d.CommandModify_Click(0);
    EXPECT_EQ(d.Text[0]->text(), "/docs/");
    d.CommandModify_Click(3);
    EXPECT_EQ(d.Text[3]->text(), "/pdfs");

    // The symbol chooser keeps the document path.
    DialogFrm::instance().Dialog1.FileName = "/docs/a.vnt";
    ui_->expect(UiAnswer::openFile("/other/my.vns"));
    // Command4 chooses the symbol file through Dialog12 and leaves Dialog1's document path alone.
    d.Command4_Click();
    EXPECT_EQ(d.Text[1]->text(), "/other/my.vns");
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, "/docs/a.vnt");
    EXPECT_EQ(DialogFrm::instance().Dialog12.DialogTitle, "Change localization");

    // OK (Command2) stores the rows without checking them, so a folder that does not exist is
    // kept. Row 3 goes to gDfDirPdf, row 1 to gDefltSmb and row 8 to gDfDirPrN.
    d.Text[8]->setText("/no such folder");
    const QString pdfBefore = gDfDirPdf;
    EXPECT_NE(pdfBefore, "/pdfs"); // nothing is stored before OK
    d.Command2_Click();
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    EXPECT_EQ(gDfDirPdf, "/pdfs");
    EXPECT_EQ(gDefltSmb, "/other/my.vns");
    EXPECT_EQ(gDfDirPrN, "/no such folder");
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

// Each of the nine rows, box and Modify button alike, must fit inside the page, and Command1
// inside the dialog.
TEST_F(OptionsTest, EveryRowShowsWholeOnItsPage) {
    MostrarEditTextOptionsFrm();
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    const QWidget* page = d.Text[0]->parentWidget();
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(page->rect().contains(d.Text[i]->geometry())) << i;
        EXPECT_TRUE(page->rect().contains(d.CommandModify[i]->geometry())) << i;
    }
    EXPECT_TRUE(d.rect().contains(d.Command1->geometry()));
    // A head with an access key draws no "&".
    EXPECT_EQ(d.Label12->buddy(), d.Text[0]);
}

// A screen reader tells the nine alike rows apart by their names; the
// buttons keep their caption.
TEST_F(OptionsTest, EachRowsBoxAndButtonAreNamedByTheRow) {
    // Each row's accessible names: the box is named by its head, and the button adds "Modify" and
    // "folder" or "file". The visible caption stays "&Modify...".
    const QString rows[9][2] = {{"Documents", "Modify Documents folder"},
                                {"Symbol files", "Modify Symbol file"},
                                {"Format conversion", "Modify Format conversion folder"},
                                {"PDF files", "Modify PDF files folder"},
                                {"HP files", "Modify HP files folder"},
                                {"VORN images", "Modify VORN images folder"},
                                {"Grob images", "Modify Grob images folder"},
                                {"PC images", "Modify PC images folder"},
                                {"Previews", "Modify Previews folder"}};
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    for (int i = 0; i < 9; ++i) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(d.Text[i]);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(d.CommandModify[i]);
        ASSERT_TRUE(box && button) << i;
        EXPECT_EQ(box->text(QAccessible::Name), rows[i][0]) << i;
        EXPECT_EQ(button->text(QAccessible::Name), rows[i][1]) << i;
        EXPECT_EQ(d.CommandModify[i]->text(), "&Modify...") << i;
    }
    // The column head's access key still reaches the first box.
    EXPECT_EQ(d.Label12->buddy(), d.Text[0]);
}

// Command1 is Cancel, and the typed folder is not stored.
TEST_F(OptionsTest, CancelStoresNothing) {
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    d.Text[0]->setText("/elsewhere");
    d.Command1_Click();
    EXPECT_EQ(gDefltDir, "/docs/");
}

// With Check1 checked, OK asks the question. Cancel keeps the dialog open: the typed row is stored
// but the defaults are not. No closes the dialog, applies the defaults and keeps the frame loaded.
TEST_F(OptionsTest, RestoringTheDefaultsAsksFirst) {
    const QString question = "Some changes will only take effect after you restart the "
                             "program.\r\nAbandon VORN?";
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    d.Text[0]->setText("/typed");
    d.Check1->setChecked(true);

    ui_->expect(UiAnswer::msgBox(vbCancel, question));
    d.Command2_Click();
    ASSERT_TRUE(EditTextOptionsFrm::isLoaded());
    EXPECT_EQ(gDefltDir, "/typed");
    EXPECT_EQ(gTxtWWrap, 2);

    ui_->expect(UiAnswer::msgBox(vbNo, question));
    d.Command2_Click();
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    EXPECT_EQ(gTxtWWrap, 1);
    EXPECT_NE(gDefltDir, "/typed");
    EXPECT_TRUE(MDIFrm::isLoaded());
}

// Yes ends the program and unloads the frame. Reloading after the deferred deletes gives the
// default wrap of 1, so the defaults were written to the file.
TEST_F(OptionsTest, YesEndsTheProgramWithTheDefaultSettingsFile) {
    bool ended = false;
    vorn::platform::setEndHook([&] { ended = true; });
    EditTextOptionsFrm& d = EditTextOptionsFrm::instance();
    d.Check1->setChecked(true);
    ui_->expect(UiAnswer::msgBox(vbYes));
    d.Command2_Click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(MDIFrm::isLoaded());
    flushDeletes();
    gTxtWWrap = 2;
    LoadSettings();
    EXPECT_EQ(gTxtWWrap, 1);
}

// inside() is a point over Label1, the link, and outside() a point off it.
class AboutTest : public vorn::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MDIFrm::instance();
    }
    void TearDown() override {
        if (AboutFrm* a = AboutFrm::loaded()) a->unload();
        AboutFrm::setDragHook(nullptr);
        AppTest::TearDown();
    }
    // Points are in the link label's own coordinates.
    static QPoint inside() { return {2, 2}; }
    static QPoint outside() { return {-5, -5}; }
};

// The credits start at top 1500 and move up 4 per tick.
TEST_F(AboutTest, CreditsScrollAndStartAgainOnceOut) {
    AboutFrm& a = AboutFrm::instance();
    EXPECT_EQ(a.creditsTop(), 1500);
    a.Timer1_Timer();
    EXPECT_EQ(a.creditsTop(), 1496);
    // 1500 - 4k + 6500 < -100 first at k = 2026: at k = 2025 the bottom is at -100.
    for (int k = 2; k <= 2025; ++k)
        a.Timer1_Timer();
    EXPECT_EQ(a.creditsTop(), -6600);
    a.Timer1_Timer();
    // Once past the limit, the credits start again at 2000 rather than at the opening 1500.
    EXPECT_EQ(a.creditsTop(), 2000);
}

// A move over the link makes it hot and underlined, and a left press turns it red. A left release
// over it opens kHomePage, clears hot and turns it blue.
TEST_F(AboutTest, LinkLooksAndOpensOnlyOnALeftReleaseOverIt) {
    AboutFrm& a = AboutFrm::instance();
    a.Label1_MouseMove(Qt::NoButton, inside());
    EXPECT_TRUE(a.hot());
    EXPECT_TRUE(a.Label1->font().underline());
    a.Label1_MouseDown(Qt::LeftButton, inside());
    EXPECT_EQ(a.Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    a.Label1_MouseUp(Qt::LeftButton, inside());
    ASSERT_EQ(shell_->requests().size(), 1u);
    EXPECT_EQ(shell_->requests()[0].action, ShellAction::OpenUrl);
    EXPECT_EQ(shell_->requests()[0].target, AboutFrm::kHomePage);
    EXPECT_FALSE(a.hot());
    EXPECT_EQ(a.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    // The right button opens nothing; neither does a release outside.
    a.Label1_MouseMove(Qt::NoButton, inside());
    a.Label1_MouseDown(Qt::RightButton, inside());
    a.Label1_MouseUp(Qt::RightButton, inside());
    // Moving out with the left button held clears hot and the underline. The release outside opens
    // nothing and clears pressed.
    a.Label1_MouseMove(Qt::NoButton, inside());
    a.Label1_MouseDown(Qt::LeftButton, inside());
    a.Label1_MouseMove(Qt::LeftButton, outside());
    EXPECT_FALSE(a.hot());
    EXPECT_FALSE(a.Label1->font().underline());
    a.Label1_MouseUp(Qt::LeftButton, outside());
    EXPECT_EQ(shell_->requests().size(), 1u);
    EXPECT_FALSE(a.pressed());
}

// The drag hook stands in for the real drag. A drag starts only once the move reaches
// startDragDistance. It carries the address with only LinkAction allowed, dragging() is true only
// inside the hook, and the release after it opens nothing.
TEST_F(AboutTest, DraggingTheLinkDragsItsAddressAsALink) {
    AboutFrm& a = AboutFrm::instance();
    QString dragged;
    Qt::DropActions actions;
    AboutFrm::setDragHook([&](const QMimeData& data, Qt::DropActions allowed) {
        dragged = data.text();
        actions = allowed;
        EXPECT_TRUE(AboutFrm::instance().dragging());
    });
    a.Label1_MouseMove(Qt::NoButton, inside());
    a.Label1_MouseDown(Qt::LeftButton, inside());
    a.Label1_MouseMove(Qt::LeftButton, inside() + QPoint(1, 0)); // under the drag distance
    EXPECT_TRUE(dragged.isEmpty());
    a.Label1_MouseMove(Qt::LeftButton, inside() + QPoint(QApplication::startDragDistance(), 0));
    EXPECT_EQ(dragged, AboutFrm::kHomePage);
    EXPECT_EQ(actions, Qt::DropActions(Qt::LinkAction));
    EXPECT_FALSE(a.dragging());
    a.Label1_MouseUp(Qt::LeftButton, inside());
    EXPECT_TRUE(shell_->requests().empty()); // a drag is no click
}

// The link is the box's one control: it opens with the keyboard, reads as
// a link, and Return, Enter, Space or its press action open the page.
TEST_F(AboutTest, TheLinkHasTheKeyboardAndOpensByKeysAndByItsAction) {
    // The box needs to be the active window and to have its events processed before the link has
    // the keyboard focus.
    MostrarAboutFrm();
    AboutFrm& a = *AboutFrm::loaded();
    QApplication::setActiveWindow(&a);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), a.Label1);

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(a.Label1);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), AboutFrm::kHomePage);
    EXPECT_TRUE(link->state().focusable);
    EXPECT_TRUE(link->state().focused);
    ASSERT_TRUE(link->actionInterface());
    ASSERT_TRUE(
        link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Key_Enter is sent with KeypadModifier, as it comes from the keypad. The three keys and the
    // press action make four OpenUrl requests.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(a.Label1, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(shell_->requests().size(), 4u);
    for (const auto& request : shell_->requests()) {
        EXPECT_EQ(request.action, ShellAction::OpenUrl);
        EXPECT_EQ(request.target, AboutFrm::kHomePage);
    }
    // Opening the page leaves the box open; Escape still closes it.
    EXPECT_TRUE(AboutFrm::isLoaded());
    QTest::keyClick(a.Label1, Qt::Key_Escape);
    EXPECT_FALSE(AboutFrm::isLoaded());
}

// The open box disables the frame. A click on the credits unloads the box and enables the frame
// again.
TEST_F(AboutTest, AClickOnTheCreditsClosesTheBox) {
    AboutFrm::instance();
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    AboutFrm::instance().Text1_Click();
    EXPECT_FALSE(AboutFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

} // namespace
