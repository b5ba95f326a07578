// Start-up time against an empty Qt main window of the same build. Each run
// is a whole process of this program: "--probe vorn" goes through the
// program's own start-up without a document (fonts, settings, main window,
// start dialog), "--probe empty" shows a bare QMainWindow, "--probe text"
// the same with a dialog of one label over it (what any window with text
// costs Qt before the program does anything of its own). The parent times
// each process from its start to the first paint of the start dialog and of
// the main window, alternating the kinds, and prints the medians and their
// ratios to the empty window. The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise (e.g. xcb under Xvfb).
//
//   startup_bench [runs]      (default 40 runs of each kind)
//
// The processor time of each process up to its last paint is given too: on
// a busy machine it varies less than the clock.

#include "bench_util.h"

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "app/QuestionFrm.h"
#include "core/settings/settings_file.h"
#include "platform/application_start.h"
#include "platform/seams.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Writes "<name>\n" once the first paint of `window` has been flushed, and
// ends the process when every watched window has been reported.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(int watched) : left_(watched) {}
    void watch(QWidget* window, const char* name) { windows_.push_back({window, name, false}); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        QWidget* top = static_cast<QWidget*>(object)->window();
        for (Watched& w : windows_) {
            if (w.window != top || w.seen) continue;
            w.seen = true;
            // After this paint pass has reached the screen.
            QTimer::singleShot(0, this, [this, name = w.name] {
                std::printf("%s\n", name);
                std::fflush(stdout);
                if (--left_ == 0) _exit(0);
            });
        }
        return false;
    }

private:
    struct Watched {
        QWidget* window;
        const char* name;
        bool seen;
    };
    std::vector<Watched> windows_;
    int left_;
};

int probe(int argc, char** argv, const char* kind, const QString& folder) {
    const bool program = std::strcmp(kind, "vorn") == 0;
#if defined(__GLIBC__)
    // The allocator setting of main(), which start-up runs under.
    if (program) mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    QApplication app(argc, argv);
    if (!program) {
        // "empty": the window alone. "text": a dialog with one line of text
        // over it, which is what any start dialog costs Qt (the font
        // configuration, a font, a second window) before it does anything
        // of its own.
        const bool text = std::strcmp(kind, "text") == 0;
        PaintProbe probe(text ? 2 : 1);
        app.installEventFilter(&probe);
        QMainWindow window;
        probe.watch(&window, "frame");
        window.showMaximized();
        std::optional<QDialog> dialog;
        if (text) {
            dialog.emplace(&window);
            auto* label = new QLabel(QStringLiteral("Textual Edition"), &*dialog);
            label->move(10, 10);
            dialog->resize(384, 296);
            probe.watch(&*dialog, "dialog");
            dialog->show();
        }
        return app.exec();
    }
    // As main() does, with the settings of a program folder of our own.
    vorn::platform::setUpApplication(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/fonts"));
    vorn::platform::setProgramFolder(folder);
    setCommandLine(QString());
    PaintProbe probe(2);
    app.installEventFilter(&probe);
    // Both windows are shown by Main, before any event is handled.
    struct Hook : QObject {
        PaintProbe* probe;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Show && object->isWidgetType()) {
                auto* w = static_cast<QWidget*>(object);
                if (w == MDIFrm::loaded()) probe->watch(w, "frame");
                if (w == QuestionFrm::loaded()) probe->watch(w, "dialog");
            }
            return false;
        }
    } hook;
    hook.probe = &probe;
    app.installEventFilter(&hook);
    Main();
    return app.exec();
}

struct Run {
    double frame = 0, dialog = 0; // milliseconds from the process start
    double cpu = 0;               // the process's processor time, to its last paint
};

Run timeOne(const char* self, const char* kind, const std::string& folder) {
    const auto start = Clock::now();
    vorn::bench::Child child = vorn::bench::startChild({self, "--probe", kind, folder});
    if (child.pid == 0) return {};
    Run run;
    vorn::bench::readChildLines(child, [&](const std::string& line) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (line == "frame") run.frame = ms;
        if (line == "dialog") run.dialog = ms;
    });
    const pid_t pid = child.pid;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpu = ms(usage.ru_utime) + ms(usage.ru_stime);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString folder = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
        int n = 1;
        return probe(n, argv, argv[2], folder);
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 40;
    // A program folder whose settings say that this is not the first run, so
    // that no run registers the document types.
    QTemporaryDir dir;
    vorn::SettingsRecord settings = vorn::loadSettings(dir.path());
    settings.FrstTime = 0;
    if (!vorn::saveSettings(settings, dir.path())) {
        std::fprintf(stderr, "cannot write the settings in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const std::string folder = dir.path().toStdString();
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = 0;

    std::vector<double> empty, text, frame, dialog, emptyCpu, programCpu;
    timeOne(self, "empty", folder); // warm the caches once for each kind
    timeOne(self, "vorn", folder);
    timeOne(self, "text", folder);
    for (int i = 0; i < runs; ++i) {
        const Run e = timeOne(self, "empty", folder);
        const Run v = timeOne(self, "vorn", folder);
        const Run t = timeOne(self, "text", folder);
        if (e.frame <= 0 || t.dialog <= 0 || v.frame <= 0 || v.dialog <= 0) {
            std::fprintf(stderr, "a run did not paint\n");
            return 1;
        }
        empty.push_back(e.frame);
        text.push_back(t.dialog);
        frame.push_back(v.frame);
        dialog.push_back(v.dialog);
        emptyCpu.push_back(e.cpu);
        programCpu.push_back(v.cpu);
    }
    const double reference = median(empty);
    std::printf("platform %s, %d runs of each, medians from the process start:\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qgetenv("QT_QPA_PLATFORM").constData()
                    : "offscreen",
                runs);
    std::printf("  empty QMainWindow painted  %7.1f ms\n", reference);
    std::printf("  with a one-line dialog     %7.1f ms  ratio %.2f\n", median(text),
                median(text) / reference);
    std::printf("  main window painted        %7.1f ms  ratio %.2f\n", median(frame),
                median(frame) / reference);
    std::printf("  start dialog painted       %7.1f ms  ratio %.2f\n", median(dialog),
                median(dialog) / reference);
    // Processor time is steadier than the clock on a busy machine.
    std::printf("processor time to the last paint: empty %.1f ms, start dialog %.1f ms, "
                "ratio %.2f\n",
                median(emptyCpu), median(programCpu), median(programCpu) / median(emptyCpu));
    return 0;
}
