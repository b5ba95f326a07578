#include "platform/seams.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace vorn::platform {

namespace {
std::function<void(long)> gYieldHook;
long gYields = 0;
std::function<QDateTime()> gClock;
QString gProgramFolder;
std::function<void()> gEndHook;
} // namespace

void doEvents() {
    ++gYields;
    // Processing events costs far more than a loop step: do it at most
    // every 20 ms so that long loops stay fast and the window stays live.
    static QElapsedTimer since;
    if (!since.isValid() || since.elapsed() >= 20) {
        QCoreApplication::processEvents();
        since.restart();
    }
    if (gYieldHook) gYieldHook(gYields);
}

void setDoEventsHook(std::function<void(long)> hook) {
    gYieldHook = std::move(hook);
    gYields = 0;
}

long doEventsCount() {
    return gYields;
}

QDateTime now() {
    return gClock ? gClock() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock) {
    gClock = std::move(clock);
}

QString programFolder() {
    if (gProgramFolder.isEmpty()) return QCoreApplication::applicationDirPath();
    return gProgramFolder;
}

void setProgramFolder(const QString& folder) {
    gProgramFolder = folder;
}

void endProgram() {
    if (gEndHook) {
        gEndHook();
        return;
    }
    QCoreApplication::exit(0);
}

void setEndHook(std::function<void()> hook) {
    gEndHook = std::move(hook);
}

} // namespace vorn::platform
