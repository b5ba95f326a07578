// Hostile documents opened as a user opens them (named on the command line,
// the main window and the document window shown), each beside a plain
// document of the same size, the reference of the same run:
// - "scaled pictures": 400 pictures of 4 x 4 pixels, each scaled by its goal
//   and scale to 21,120 pixels square (72 KB of rich text);
// - "blank pictures": a million `{\pict\picw1\pich1 }` in one paragraph;
// - "tall text": 5,000 one-letter paragraphs at the largest font size (30 KB
//   of rich text some twelve million pixels high);
// - "lone CRs" and "empty lines": a textual file of nothing but line ends,
//   10 MB and at the 64 MB open limit;
// - "long line": one textual line of 10 MB (any question answered Yes);
// - the worst textual documents that open: the most lines, all empty, and
//   the longest line, without a space to wrap at.
// Each open runs in a process of its own, stopped after a timeout. Printed
// for each: the time until the window is shown with the document laid out,
// the time a typed key then takes to land and be painted, the processor
// time used while the window then sits idle for two seconds (the caret
// blinking), the process's peak memory, and the message boxes shown (each
// answered Yes or OK).
//
//   hostile_open_bench [--timeout SECONDS] [CASE...]
//
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise; under
// Xvfb with QT_QPA_PLATFORM=xcb and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (and
// an accessibility bus) it measures the same with the accessibility bridge on.

#include "bench_util.h"

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "core/base/limits.h"
#include "core/settings/settings_file.h"
#include "graphic/EditGraphFrm.h"
#include "platform/application_start.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "text/EditTextFrm.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// ---- the documents -----------------------------------------------------------

const QByteArray kRtfHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 VORN;}}\\f0\\fs20 ";

QByteArray pngHex(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png.toHex();
}

QByteArray scaledPictures() {
    const QByteArray picture = "{\\pict\\pngblip\\picw4\\pich4\\picwgoal31680\\pichgoal31680"
                               "\\picscalex1000\\picscaley1000 " +
                               pngHex(4) + "}";
    QByteArray rtf = kRtfHead;
    for (int i = 0; i < 400; ++i)
        rtf += picture;
    return rtf + "}";
}

QByteArray blankPictures() {
    QByteArray rtf = kRtfHead;
    rtf.reserve(20 * 1000 * 1000 + 100);
    for (int i = 0; i < 1000 * 1000; ++i)
        rtf += "{\\pict\\picw1\\pich1 }";
    return rtf + "}";
}

QByteArray tallText() {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 VORN;}}\\f0\\fs3276 ";
    for (int i = 0; i < 5000; ++i)
        rtf += "W\\par ";
    return rtf + "}";
}

// Paragraphs of plain words, about `bytes` long.
QByteArray plainRtf(qsizetype bytes) {
    const QByteArray para = "Some words in {\\b bold} and {\\i italic} text.\\par\r\n";
    QByteArray rtf = kRtfHead;
    rtf.reserve(bytes + para.size());
    while (rtf.size() + para.size() < bytes)
        rtf += para;
    return rtf + "}";
}

// Lines of words with CR LF, `bytes` long.
QByteArray plainText(qsizetype bytes) {
    const QByteArray line = "The quick brown fox jumps over the lazy dog 0123456789 abc\r\n";
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    text.truncate(bytes);
    return text;
}

struct Case {
    const char* name;
    const char* suffix;
    std::function<QByteArray()> make;
    bool rich;
};

std::vector<Case> cases() {
    constexpr qsizetype MB = 1 << 20;
    return {
        {"scaled pictures", "vng", scaledPictures, true},
        {"blank pictures", "vng", blankPictures, true},
        {"tall text", "vng", tallText, true},
        {"lone CRs 10 MB", "vnt", [] { return QByteArray(10 * MB, '\r'); }, false},
        {"empty lines 10 MB", "vnt",
         [] {
             QByteArray text;
             for (int i = 0; i < 5 * 1000 * 1000; ++i)
                 text += "\r\n";
             return text;
         },
         false},
        {"lone CRs 64 MB", "vnt", [] { return QByteArray(64 * MB - 2, '\r'); }, false},
        {"long line 10 MB", "vnt", [] { return QByteArray(10 * MB, 'x'); }, false},
        // The worst that still opens: the most lines, and the longest line
        // without a space to wrap at.
        {"empty lines at the limit", "vnt",
         [] { return QByteArray("\r\n").repeated(vorn::kMaxTextDocumentLines); }, false},
        {"unbroken line at the limit", "vnt",
         [] { return QByteArray(vorn::kMaxTextLineBytes, 'x'); }, false},
    };
}

// ---- the process that opens one document --------------------------------------

void waitEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3 + u.ru_stime.tv_sec * 1e3 +
           u.ru_stime.tv_usec / 1e3;
}

void say(const char* format, double value) {
    std::printf(format, value);
    std::printf("\n");
    std::fflush(stdout);
}

int openOne(int argc, char** argv, const QString& path, const QString& folder) {
    QApplication app(argc, argv);
    vorn::platform::setUpApplication(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/fonts"));
    vorn::platform::setProgramFolder(folder);
    using namespace vorn::platform;
    UiScript::start([](const QString&) {});
    for (int i = 0; i < 8; ++i)
        UiScript::push(UiAnswer::msgBox(vbYes));
    setCommandLine(path);
    QElapsedTimer clock;
    clock.start();
    Main();
    // Laid out whole and painted, as the window shows it.
    QWidget* box = nullptr;
    if (EditGraphFrm::loaded() && EditGraphFrm::instance().box()) {
        RichTextBox* rich = EditGraphFrm::instance().box();
        rich->document()->documentLayout()->documentSize();
        box = rich;
    } else if (EditTextFrm::loaded() && EditTextFrm::instance().boxInUse()) {
        box = EditTextFrm::instance().boxInUse();
    }
    QCoreApplication::processEvents();
    if (box) box->window()->repaint();
    say("open %.0f", double(clock.nsecsElapsed()) / 1e6);
    for (const UiRequest& r : UiScript::requests())
        std::printf("box %s\n", qPrintable(QString(r.text).replace('\n', ' ').replace('\r', ' ')));
    std::fflush(stdout);
    if (!box) return 0;

    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    clock.restart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
    box->window()->repaint();
    say("key %.0f", double(clock.nsecsElapsed()) / 1e6);

    const double cpu = cpuMs();
    clock.restart();
    waitEvents(2000);
    say("idle %.0f", (cpuMs() - cpu) * 100.0 / (double(clock.nsecsElapsed()) / 1e6));
    // The peak of this program's own memory (the resource usage's peak would
    // count the starting process's too).
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char row[256];
        while (std::fgets(row, sizeof row, f))
            if (std::strncmp(row, "VmHWM:", 6) == 0) say("peak %.1f", std::atof(row + 6) / 1024.0);
        std::fclose(f);
    }
    _exit(0); // what the document costs to tear down is not measured
}

// ---- the parent ----------------------------------------------------------------

struct Result {
    std::map<std::string, double> figures; // open, key, idle
    std::vector<std::string> boxes;
    double peakMB = 0;
    bool timedOut = false;
};

Result run(const char* self, const QString& path, const std::string& folder, int timeout) {
    Result result;
    vorn::bench::Child child =
        vorn::bench::startChild({self, "--open", path.toStdString(), folder});
    if (child.pid == 0) return result;
    const pid_t pid = child.pid;
    // The peak is read while the process lives (a stopped one has no more to
    // tell); it is stopped when the timeout passes, and the pipe then ends.
    std::atomic<bool> finished = false;
    std::thread watchdog([&] {
        const auto end = Clock::now() + std::chrono::seconds(timeout);
        const std::string proc = "/proc/" + std::to_string(pid);
        const std::string status = proc + "/status";
        // Until it has started this program anew, the child still shares
        // this process's memory, and its peak is this process's.
        auto started = [&] {
            FILE* f = std::fopen((proc + "/cmdline").c_str(), "r");
            if (!f) return false;
            char args[4096];
            const size_t n = std::fread(args, 1, sizeof args, f);
            std::fclose(f);
            return std::string(args, n).find("--open") != std::string::npos;
        };
        while (!finished) {
            FILE* f = started() ? std::fopen(status.c_str(), "r") : nullptr;
            if (f) {
                char row[256];
                while (std::fgets(row, sizeof row, f))
                    if (std::strncmp(row, "VmHWM:", 6) == 0)
                        result.peakMB = std::max(result.peakMB, std::atof(row + 6) / 1024.0);
                std::fclose(f);
            }
            if (Clock::now() >= end && !result.timedOut) {
                result.timedOut = true;
                kill(pid, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    double printedPeak = 0; // the child's own last word, beside the watchdog's reading
    vorn::bench::readChildLines(child, [&](const std::string& line) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "box")
            result.boxes.push_back(value);
        else if (key == "peak")
            printedPeak = std::atof(value.c_str());
        else
            result.figures[key] = std::atof(value.c_str());
    });
    int status = 0;
    waitpid(pid, &status, 0);
    finished = true;
    watchdog.join();
    result.peakMB = std::max(result.peakMB, printedPeak);
    return result;
}

std::string figure(const Result& r, const char* key, const char* unit, int timeout) {
    const auto it = r.figures.find(key);
    char text[64];
    if (it != r.figures.end())
        std::snprintf(text, sizeof text, "%.0f %s", it->second, unit);
    else if (r.timedOut)
        std::snprintf(text, sizeof text, "> %d s", timeout);
    else
        std::snprintf(text, sizeof text, "-");
    return text;
}

void print(const char* name, double mb, const Result& r, int timeout) {
    std::printf("  %-24s %7.2f MB  open %-10s key %-10s idle cpu %-7s peak %7.0f MB\n", name, mb,
                figure(r, "open", "ms", timeout).c_str(), figure(r, "key", "ms", timeout).c_str(),
                figure(r, "idle", "%", timeout).c_str(), r.peakMB);
    for (const std::string& box : r.boxes)
        std::printf("  %-24s box: %.150s\n", "", box.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--open") == 0) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        int n = 1;
        return openOne(n, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    int timeout = 120;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout = std::max(1, std::atoi(argv[++i]));
        else
            wanted.push_back(argv[i]);
    }
    // A program folder whose settings say that this is not the first run, so
    // that no run registers the document types.
    QTemporaryDir dir;
    vorn::SettingsRecord settings = vorn::loadSettings(dir.path());
    settings.FrstTime = 0;
    if (!vorn::saveSettings(settings, dir.path())) return 1;
    const std::string folder = dir.path().toStdString();
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = 0;

    std::printf("platform %s, timeout %d s\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qgetenv("QT_QPA_PLATFORM").constData()
                    : "offscreen",
                timeout);
    std::map<std::pair<bool, qsizetype>, Result> references;
    for (const Case& c : cases()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end())
            continue;
        const QByteArray bytes = c.make();
        const QString path = dir.path() + "/hostile." + c.suffix;
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        }
        const Result r = run(self, path, folder, timeout);
        // The plain document of the same size, measured once for each size.
        const std::pair<bool, qsizetype> key{c.rich, bytes.size()};
        if (!references.count(key)) {
            const QString plainPath = dir.path() + "/plain." + c.suffix;
            QFile f(plainPath);
            const QByteArray plain = c.rich ? plainRtf(bytes.size()) : plainText(bytes.size());
            if (!f.open(QIODevice::WriteOnly) || f.write(plain) != plain.size()) return 1;
            f.close();
            references[key] = run(self, plainPath, folder, timeout);
        }
        std::printf("%s\n", c.name);
        const double mb = double(bytes.size()) / (1 << 20);
        print("hostile", mb, r, timeout);
        print("plain, same size", mb, references[key], timeout);
        std::fflush(stdout);
    }
    return 0;
}
