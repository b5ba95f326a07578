// The desktop tests' main: one QApplication on the real X display that
// scripts/desktop starts with a window manager. Offscreen or without a
// window manager these tests would prove nothing, so the program refuses.
#include "desktop_support.h"

#include "lock_folders.h"
#include "platform/application_start.h"
#include "stop_report.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "desktop_tests needs an X display with a window manager: "
                             "run it through scripts/desktop\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    vorn::test::ensureRuntimeDir();
    vorn::test::useOwnLockFolders();
    QApplication app(argc, argv);
    vorn::platform::setUpApplication(QStringLiteral(VORN_FONT_DIR));
    vorn::test::reportRunningTestWhenStopped();
    if (!vorn::test::desktop::waitFor(vorn::test::desktop::windowManagerRuns)) {
        std::fprintf(stderr, "desktop_tests: no window manager runs on %s\n",
                     qgetenv("DISPLAY").constData());
        return 2;
    }
    return RUN_ALL_TESTS();
}
