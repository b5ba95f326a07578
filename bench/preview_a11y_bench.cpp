// Opening the HP48 preview of a long document in a real, shown window, for
// timing it with the accessibility bridge on against the same run without
// it. Not a Google Benchmark: bench/preview_a11y.sh runs it under Xvfb with a
// private session and accessibility bus and prints both.
//
//   preview_a11y_bench MB
//
// The document: lines of a few words and eight graphic cells each. Prints
// "seconds: S cpu: C events: E values: V" (wall and process processor
// seconds of the opening, the accessibility events the program raised and
// how many of them were value changes, as a screen reader would hear them).

#include "bench_util.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "platform/seams.h"
#include "platform/ui_script.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

using namespace vorn::platform;

namespace {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void waitEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

long gEvents = 0, gValues = 0;
QAccessible::UpdateHandler gPassOn = nullptr;

void countEvent(QAccessibleEvent* event) {
    ++gEvents;
    if (event->type() == QAccessible::ValueChanged) ++gValues;
    if (gPassOn) gPassOn(event);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: preview_a11y_bench MB\n");
        return 2;
    }
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    UiScript::start([](const QString& why) { std::fprintf(stderr, "UI: %s\n", qPrintable(why)); });
    MDIFrm::instance().show();
    waitEvents(500);
    gPreviewText = vorn::bench::cellLines(qsizetype(args[1].toDouble() * 1024 * 1024));
    gPassOn = QAccessible::installUpdateHandler(&countEvent);
    // Qt passes events on only while its bridge is active: without it the
    // counting handler sees none, as nothing would be sent.
    const double cpu = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    ShowHp48PreviewWithWait();
    QCoreApplication::processEvents();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double used = processCpuSeconds() - cpu;
    const bool shown = EditTextPreviewFrm::isLoaded();
    std::printf("seconds: %.3f cpu: %.3f events: %ld values: %ld%s\n", seconds, used, gEvents,
                gValues, shown ? "" : " (no preview)");
    std::fflush(stdout);
    QAccessible::installUpdateHandler(gPassOn);
    if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
    UiScript::stop();
    return shown ? 0 : 1;
}
