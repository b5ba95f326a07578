// Shared test main: one QApplication for every test, headless by default
// (test discovery runs the binary at build time, outside CTest's environment).
#include "lock_folders.h"
#include "platform/application_start.h"
#include "stop_report.h"
#include "test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vorn::test::ensureRuntimeDir();
    vorn::test::useOwnLockFolders();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vorn::platform::setUpApplication(QStringLiteral(VORN_FONT_DIR));
    vorn::test::reportRunningTestWhenStopped();
    return RUN_ALL_TESTS();
}
