/*
 * These tests cover the shell services: the shared dialog set, the program folder, folder browsing
 * and a few widget helpers. DialogFrm is one instance that holds numbered dialogs, and each dialog
 * keeps its own FileName, Filter and InitDir between uses. The UiTest fixture supplies ui_, which
 * scripts the answers the file and folder dialogs give and records their prompt texts. Because the
 * dialog set lives past each test, a test resets any settings it changes.
 */
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "test_support.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

using namespace vorn::test;
using vorn::platform::UiAnswer;
using vorn::platform::UiKind;

namespace {

using ShellServicesTest = UiTest;

// instance() returns the same object each time, and dialog(n) returns that object's DialogN
// member.
TEST_F(ShellServicesTest, EachDialogKeepsItsOwnSettingsAndFileName) {
    DialogFrm& h = DialogFrm::instance();
    EXPECT_EQ(&h, &DialogFrm::instance());
    EXPECT_EQ(&h.dialog(3), &h.Dialog3);
    EXPECT_EQ(&h.dialog(12), &h.Dialog12);
    h.Dialog1.FileName = "/docs/letter.vnt";
    h.Dialog3.Filter = "Pictures|*.bmp|";
    h.Dialog3.InitDir = "/pics";

    // The scripted choice becomes FileName, and FileTitle keeps only the name after the last
    // folder.
    ui_->expect(UiAnswer::openFile("/pics/cat.bmp"));
    ASSERT_TRUE(h.Dialog3.ShowOpen());
    EXPECT_EQ(h.Dialog3.FileName, "/pics/cat.bmp");
    EXPECT_EQ(h.Dialog3.FileTitle, "cat.bmp");

    // The next use offers the last choice; a cancel keeps it.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    EXPECT_FALSE(DialogFrm::instance().Dialog3.ShowOpen());
    EXPECT_EQ(DialogFrm::instance().Dialog3.FileName, "/pics/cat.bmp");
    EXPECT_EQ(DialogFrm::instance().Dialog3.Filter, "Pictures|*.bmp|");
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, "/docs/letter.vnt");
    // Dialog1 is cleared because the shared instance outlives this test.
    h.Dialog1.FileName.clear();
}

TEST_F(ShellServicesTest, AppFolderEndsWithOneSeparator) {
    vorn::platform::setProgramFolder("/opt/vorn");
    EXPECT_EQ(AppFolder(), "/opt/vorn/");
    // A root folder already ends in the separator, so none is added.
    vorn::platform::setProgramFolder("/");
    EXPECT_EQ(AppFolder(), "/");
}

TEST_F(ShellServicesTest, BrowseForFolderGivesTheChoiceOrNothing) {
    ui_->expect(UiAnswer::folder("/home/me/docs"));
    EXPECT_EQ(BrowseForFolder(), "/home/me/docs");
    ui_->expect(UiAnswer::cancelled(UiKind::Folder));
    EXPECT_EQ(BrowseForFolder(), "");
    // Each browse shows the same prompt, the cancelled one included.
    EXPECT_EQ(ui_->texts(), QStringList({"Select folder:", "Select folder:"}));
}

TEST(ShellServices, RemoveSelectedListItemsKeepsTheOthersInOrder) {
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({"0", "1", "2", "3", "4"});
    for (int i : {0, 2, 3})
        list.item(i)->setSelected(true);
    // Removing items 0, 2 and 3 leaves items 1 and 4 in their first order.
    RemoveSelectedListItems(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "1");
    EXPECT_EQ(list.item(1)->text(), "4");
    RemoveSelectedListItems(list); // nothing selected: nothing changes
    EXPECT_EQ(list.count(), 2);
}

TEST(ShellServices, ComboDropHeightReachesTheBottomOfTheForm) {
    QWidget form;
    auto* combo = new QComboBox(&form);
    for (int i = 0; i < 200; ++i)
        combo->addItem(QString::number(i));
    combo->move(10, 20);
    form.resize(300, 200);
    // The visible item count follows the room below the combo, which sits at y 20. A taller form
    // allows more items, and even a short form allows at least one.
    SetComboDropHeight(form, *combo);
    const int small = combo->maxVisibleItems();
    form.resize(300, 600);
    SetComboDropHeight(form, *combo);
    EXPECT_GT(combo->maxVisibleItems(), small);
    EXPECT_GE(small, 1);
}

TEST(ShellServices, TopmostStateKeepsTheWindowWhereItIs) {
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    w.show();
    // Changing a Qt window's flags hides the window, so the test checks that it is shown again at
    // the same size.
    SetWindowTopmost(w);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(300, 200));
    SetWindowNotTopmost(w);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(300, 200));
}

} // namespace
