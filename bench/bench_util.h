#pragma once
// What the benchmark programs share: the body of their main (windows and text
// documents need an application object, made before Google Benchmark runs; a
// GUI one starts offscreen unless QT_QPA_PLATFORM says otherwise), the sample
// documents and the check for ImageMagick.

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <climits>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

extern char** environ;

namespace vorn::bench {

// About `bytes` of lines, each a few words and eight graphic cells.
inline QByteArray cellLines(qsizetype bytes) {
    QByteArray out;
    for (int i = 0; out.size() < bytes; ++i) {
        out += "Line " + QByteArray::number(i) + " of cells ";
        for (int c = 0; c < 8; ++c)
            out += "\x9e"
                   "0F0F0F";
        out += "\r\n";
    }
    return out;
}

// About `bytes` of textual document: lines of 1 to `longestLine` letters, a
// style mark now and then and, with `cells`, a graphic cell, each line ended
// by CR LF.
inline QByteArray sampleText(qsizetype bytes, int longestLine, bool cells) {
    QByteArray text;
    text.reserve(bytes + 128);
    unsigned seed = 12345;
    while (text.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        const int len = 1 + int((seed >> 16) % unsigned(longestLine));
        for (int i = 0; i < len; ++i)
            text.append(char('a' + (i * 7 + len) % 26));
        if (seed % 17 == 0)
            text.append("\x0b"
                        "Bx\x0b"
                        "B");
        if (cells && seed % 29 == 0)
            text.append("\x9e"
                        "0F0F0F");
        text.append("\r\n");
    }
    return text;
}

// A 160 x 120 picture of noise as an RTF picture group, different for each seed.
inline QByteArray pictureGroup(int seed) {
    QImage img(160, 120, QImage::Format_RGB32);
    quint32 x = 2463534242u + seed;
    for (int y = 0; y < img.height(); ++y)
        for (int c = 0; c < img.width(); ++c) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            img.setPixel(c, y, (x & 1) ? 0xff000000 : 0xffffffff);
        }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return "{\\pict\\pngblip\\picw160\\pich120\\picwgoal2400\\pichgoal1800 " + png.toHex() + "}";
}

// About `bytes` of RTF at `halfPoints`: lines of text in two of the faces and
// a picture every 600 lines; with `pictures` of 0 or more, exactly that many.
inline QByteArray sampleRtf(qsizetype bytes, int halfPoints, int pictures = -1) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2 VORN;}"
                     "{\\f1\\fnil\\fcharset2 VORNBold;}}\\f0\\fs" +
                     QByteArray::number(halfPoints) + " ";
    int made = 0;
    for (int line = 0; rtf.size() < bytes; ++line) {
        rtf += "Line " + QByteArray::number(line) +
               " of the plan \\f1 bold part\\f0  and \\'8d\\'8e "
               "some more text to fill a calculator screen\\par\n";
        if (line % 600 == 300 && (pictures < 0 || made < pictures))
            rtf += pictureGroup(made++) + "\\par\n";
    }
    while (made < pictures)
        rtf += pictureGroup(made++) + "\\par\n";
    return rtf + "}";
}

// `line` and CR LF repeated, cut to `bytes`.
inline QByteArray repeatedLines(const QByteArray& line, qsizetype bytes) {
    QByteArray doc;
    doc.reserve(bytes + line.size() + 2);
    while (doc.size() < bytes)
        doc += line + "\r\n";
    doc.truncate(bytes);
    return doc;
}

// A text to preview, up to `lines` lines or about `bytes`: words, style runs,
// a heading every 50 lines and a picture of 2 bands of 4 cells (2 lines)
// every 100 lines.
inline QByteArray previewSample(int lines, qsizetype bytes = LLONG_MAX) {
    QByteArray out;
    for (int i = 0; i < lines && out.size() < bytes; ++i) {
        if (i) out += "\r\n";
        if (i % 100 == 99) {
            for (int b = 0; b < 2; ++b) {
                for (int c = 0; c < 4; ++c)
                    out += "\x9e"
                           "F0F0F0";
                if (b == 0) out += "\r\n";
            }
            ++i;
            continue;
        }
        if (i % 50 == 10) {
            out += "*Heading " + QByteArray::number(i);
            continue;
        }
        out += "Line " + QByteArray::number(i) +
               " with \x0b"
               "Bbold\x0b"
               "B and \x0b/italic\x0b/ words";
    }
    return out;
}

// Whether `convert` on the path is ImageMagick's.
inline bool convertIsImageMagick() {
    const QString exe = QStandardPaths::findExecutable("convert");
    if (exe.isEmpty()) return false;
    QProcess p;
    p.start(exe, {"-version"});
    return p.waitForFinished(10000) && p.readAllStandardOutput().contains("ImageMagick");
}

// Milliseconds one run of `program` takes; `ok` says whether it ended well.
inline double runMs(const QString& program, const QStringList& args, bool* ok) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return double(t.nsecsElapsed()) / 1e6;
}

// Our tool against ImageMagick's `convert` as whole processes, run in turn at
// every iteration; reports both times (under the names given) and the ratio.
inline void compareWithConvert(benchmark::State& state, const QString& tool,
                               const QStringList& ourArgs, const QStringList& convertArgs,
                               const char* oursName, const char* convertName) {
    double oursMs = 0, theirsMs = 0;
    for (auto _ : state) {
        bool ok = false;
        oursMs += runMs(tool, ourArgs, &ok);
        if (ok) theirsMs += runMs("convert", convertArgs, &ok);
        if (!ok) {
            state.SkipWithError("a conversion failed");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters[oursName] = oursMs / n;
    state.counters[convertName] = theirsMs / n;
    state.counters["times_faster"] = theirsMs / oursMs;
}

// The program's own allocator setting (src/main.cpp): large buffers mapped
// alone, so freeing one gives its pages back. Benchmarks of memory, and of
// time where fresh pages dominate, call it first to measure what the
// program does.
inline void useProgramMalloc() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// A program run as a child process, its standard output on a pipe.
struct Child {
    pid_t pid = 0; // 0 when it could not be started
    int out = -1;
};

// Starts args[0] with args (its errors, such as the complaints of a
// platform without a window manager, dropped).
inline Child startChild(const std::vector<std::string>& args) {
    Child child;
    int out[2];
    if (pipe(out) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (child.pid == 0)
        close(out[0]);
    else
        child.out = out[0];
    return child;
}

// Hands each line the child prints to `line`, as it comes, until the child
// closes its output.
inline void readChildLines(Child& child, const std::function<void(const std::string&)>& line) {
    std::string text;
    char c;
    while (child.out >= 0 && read(child.out, &c, 1) == 1) {
        if (c != '\n') {
            text += c;
            continue;
        }
        line(text);
        text.clear();
    }
    if (child.out >= 0) close(child.out);
    child.out = -1;
}

// Runs the benchmarks named on the command line under an App.
template <class App = QApplication> int runBenchmarks(int argc, char** argv) {
    if constexpr (std::is_base_of_v<QGuiApplication, App>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vorn::bench
