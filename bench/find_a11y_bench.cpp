// Find next and Replace all in real, shown windows, for timing them with the
// accessibility bridge on and a screen reader's client attached against the
// same run without it. Not a Google Benchmark: bench/find_a11y.sh runs it
// once per case under Xvfb with a session bus and prints the ratios.
//
//   find_a11y_bench OP MB HITS [--walk CLIENT] [--timeout SECONDS]
//
// OP is "find" (Find next over MB megabytes to the one match at the end) or
// "replace" (Replace all of HITS matches spread evenly, the last at the
// end). --walk runs CLIENT (a11y_walk.py) against this program and waits
// for it to have read the windows' accessible tree before the command runs;
// the client then listens to the windows' events until the end.
// Prints "seconds: S" (or "timed out" when the command was stopped after
// SECONDS).

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "edition/EditTextFindFrm.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace vorn::platform;

namespace {

// Lines of words; `hits` of them, spread evenly with the last one last,
// end in "needle".
QByteArray document(qsizetype bytes, int hits) {
    QList<QByteArray> lines;
    qsizetype size = 0;
    for (int i = 0; size < bytes; ++i) {
        QByteArray line = "Line " + QByteArray::number(i) + " of words to look through";
        size += line.size() + 2;
        lines.append(line);
    }
    for (int j = 1; j <= hits; ++j)
        lines[qsizetype(j) * lines.size() / hits - 1].append(" needle");
    return lines.join("\r\n");
}

void waitEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: find_a11y_bench find|replace MB HITS [--walk CLIENT] "
                             "[--timeout SECONDS]\n");
        return 2;
    }
    const bool replace = args[1] == "replace";
    const qsizetype bytes = qsizetype(args[2].toDouble() * 1024 * 1024);
    const int hits = replace ? args[3].toInt() : 1;
    const int walkAt = args.indexOf("--walk");
    const QString walk = walkAt > 0 && walkAt + 1 < args.size() ? args[walkAt + 1] : QString();
    const int at = args.indexOf("--timeout");
    const int timeout = at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : 120;

    QTemporaryDir dir;
    setProgramFolder(dir.path());
    UiScript::start([](const QString& why) { std::fprintf(stderr, "UI: %s\n", qPrintable(why)); });
    gTxtWWrap = 1;
    gCharTool = 0;
    EditTextFrm& window = EditTextFrm::showWindow();
    MDIFrm::instance().show();
    window.boxInUse()->setText(document(bytes, hits));
    vorn::showFindWindow();
    EditTextFindFrm& find = EditTextFindFrm::instance();
    find.Text1->setText("needle");
    find.Text2->setText("pin");
    waitEvents(500);

    // The client reads the tree, says so, and stays to listen to the
    // windows' events as a screen reader does, until the end.
    QProcess client;
    if (!walk.isEmpty()) {
        client.start("/usr/bin/python3",
                     {walk, QString::number(app.applicationPid()), QString::number(timeout + 60)});
        QEventLoop loop;
        QObject::connect(&client, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
        if (client.state() != QProcess::NotRunning) loop.exec();
        if (!client.readAllStandardOutput().contains("objects")) {
            std::fprintf(stderr, "the accessibility client failed\n");
            return 1;
        }
        waitEvents(200);
    }

    bool timedOut = false;
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        timedOut = true;
        find.Command4->click();
    });
    gSavedCaretPos = 0;
    QElapsedTimer clock;
    stop.start(timeout * 1000);
    clock.start();
    (replace ? find.Command5 : find.Command1)->click();
    const double seconds = clock.nsecsElapsed() / 1e9;
    stop.stop();
    const QByteArray text = window.boxInUse()->Text();
    const bool right = replace ? text.count(" pin") == hits && !text.contains("needle")
                               : window.boxInUse()->SelStart() == text.size() - 6;
    if (timedOut)
        std::printf("timed out after %d s\n", timeout);
    else
        std::printf("seconds: %.3f%s\n", seconds, right ? "" : " (wrong result)");
    std::fflush(stdout);
    find.unloadNow();
    window.unloadNow();
    UiScript::stop();
    client.kill();
    client.waitForFinished();
    return timedOut || !right ? 1 : 0;
}
