// The harness itself: a run always ends, also when a window of the program
// will not do what a test's tear-down asks.
#include "desktop_support.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTest>

using namespace vorn::test::desktop;

namespace {

class StubbornMenu : public QMenu {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(HarnessTest, APopUpThatWillNotCloseIsNamedInsteadOfHoldingTheRun) {
    StubbornMenu menu;
    menu.setWindowTitle("Stubborn");
    menu.addAction("Row");
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, kWaitMs));
    EXPECT_EQ(closePopups(), QStringList{"\"Stubborn\""});
    menu.hide();
    EXPECT_TRUE(closePopups().isEmpty());
}

} // namespace
