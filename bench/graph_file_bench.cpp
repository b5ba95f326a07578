// Open and save of a 1 MB graphical document with 20 pictures through the
// window's own file commands (the dialog answered by the script): what a
// user waits for on File > Open and File > Save, the box's RTF reader and
// writer included, with the window's face reset and saved-copy bookkeeping.
#include "bench_util.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/ui_script.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vorn::platform;

namespace {

QByteArray pictureGroup(int seed) {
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

// About 1 MB of RTF: text in the style faces and 20 pictures among it.
QByteArray documentRtf() {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2 VORN;}"
                     "{\\f1\\fnil\\fcharset2 VORNBold;}}\\f0\\fs20 ";
    int pictures = 0;
    for (int line = 0; rtf.size() < 1000000; ++line) {
        rtf += "Line " + QByteArray::number(line) +
               " of the plan \\f1 bold part\\f0  and \\'8d\\'8e "
               "some more text to fill a calculator screen\\par\n";
        if (line % 600 == 300 && pictures < 20) {
            rtf += pictureGroup(pictures++) + "\\par\n";
        }
    }
    while (pictures < 20)
        rtf += pictureGroup(pictures++) + "\\par\n";
    return rtf + "}";
}

struct Env {
    QTemporaryDir dir;
    QString file;
    Env() {
        setProgramFolder(dir.path());
        setEndHook([] {});
        ResetDefaultSettings();
        UiScript::start([](const QString& why) { std::fprintf(stderr, "%s\n", qPrintable(why)); });
        RichTextBox scratch;
        scratch.setTextRTF(documentRtf());
        file = dir.path() + "/plan.vng";
        scratch.SaveFile(file);
        MDIFrm::instance();
        EditGraphFrm::instance();
    }
};

Env& env() {
    static Env e;
    return e;
}

void BM_OpenThroughWindow(benchmark::State& state) {
    Env& e = env();
    EditGraphFrm& w = EditGraphFrm::instance();
    for (auto _ : state) {
        UiScript::push(UiAnswer::openFile(e.file));
        w.FicheiroAbrir();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(e.file).size());
}
BENCHMARK(BM_OpenThroughWindow)->Unit(benchmark::kMillisecond);

void BM_SaveThroughWindow(benchmark::State& state) {
    Env& e = env();
    EditGraphFrm& w = EditGraphFrm::instance();
    UiScript::push(UiAnswer::openFile(e.file));
    w.FicheiroAbrir();
    const QString out = e.dir.path() + "/saved.vng";
    DialogFrm::instance().Dialog1.FileName = out;
    for (auto _ : state)
        w.FicheiroGuardar();
    state.SetBytesProcessed(state.iterations() * QFileInfo(out).size());
}
BENCHMARK(BM_SaveThroughWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
