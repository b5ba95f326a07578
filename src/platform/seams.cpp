#include "platform/seams.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <ctime>

namespace vorn::platform {

namespace {
std::function<void(long)> gYieldHook;
long gYields = 0;
std::function<QDateTime()> gClock;
QString gProgramFolder;
std::function<void()> gEndHook;
} // namespace

namespace {
// Milliseconds of a monotonic clock. Loops call doEvents at every step, so
// where the system has a coarse clock (a few ms fine, read without touching
// the hardware) it is used: the precise one costs more than the step.
qint64 yieldClockMs() {
#if defined(Q_OS_LINUX) && defined(CLOCK_MONOTONIC_COARSE)
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}
} // namespace

namespace {
void yieldNow(QEventLoop::ProcessEventsFlags flags) {
    ++gYields;
    // Processing events costs far more than a loop step: do it at most
    // every 20 ms so that long loops stay fast and the window stays live.
    static qint64 last = -1;
    const qint64 now = yieldClockMs();
    if (last < 0 || now - last >= 20 || now < last) {
        QCoreApplication::processEvents(flags);
        last = yieldClockMs();
    }
    if (gYieldHook) gYieldHook(gYields);
}
} // namespace

void doEvents() {
    yieldNow(QEventLoop::AllEvents);
}

void doEventsExceptInput() {
    yieldNow(QEventLoop::ExcludeUserInputEvents);
}

void setDoEventsHook(std::function<void(long)> hook) {
    gYieldHook = std::move(hook);
    gYields = 0;
}

long doEventsStride(long fast) {
    return gYieldHook ? 1 : fast;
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
