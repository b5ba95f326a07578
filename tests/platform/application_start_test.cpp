// The test programs start as the program does (platform/application_start.h),
// so that what the tests see is what the program runs.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationStart, TheTestProgramHasTheProgramsSetUp) {
    // The calculator faces are there.
    EXPECT_TRUE(QFontDatabase::hasFamily(vorn::platform::calculatorFamilies().first()));
    // The keeper of the active window is there: a menu disabled while open
    // closes, as nothing could run or close it any more.
    QMenu menu;
    menu.addAction(QStringLiteral("Row"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QSignalSpy hidden(&menu, &QMenu::aboutToHide);
    menu.setEnabled(false);
    EXPECT_TRUE(hidden.count() > 0 || hidden.wait(5000));
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
