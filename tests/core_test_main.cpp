// Test main of the widget-free core: a QGuiApplication only, so a core test
// cannot lean on anything from Qt Widgets.
#include "lock_folders.h"
#include "stop_report.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vorn::test::useOwnLockFolders();
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    vorn::test::reportRunningTestWhenStopped();
    return RUN_ALL_TESTS();
}
