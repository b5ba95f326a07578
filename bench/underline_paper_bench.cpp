// Opening a graphical document into the document box (its RTF read, the
// paper under underlines that stand above inverse lines set, the first
// layout) for 64 KB and 1 MB of lines of a few words, every other line
// underlined above an inverse one; kept:0 is the box without the paper, the
// reference. Counters: cpu_us_per_kb = processor time of this thread per KB
// of RTF (flat across the sizes when the cost grows linearly), spaced = the
// paragraphs given paper.
#include "bench_util.h"

#include "core/preview/preview_document.h"
#include "platform/rich_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <ctime>

using vorn::platform::RichTextBox;

namespace {

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

QByteArray styledDocument(qsizetype bytes) {
    QByteArray text;
    while (text.size() < bytes)
        text += "plain words and an underline\r\nthen an inverse line below it\r\n";
    RichTextBox box;
    box.setText(text);
    QTextDocument& doc = *box.document();
    bool under = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), under = !under) {
        if (b.length() < 12) continue;
        QTextCursor run(b);
        run.setPosition(b.position() + 6);
        run.setPosition(b.position() + 11, QTextCursor::KeepAnchor);
        QTextCharFormat face;
        face.setFontFamilies(QStringList{under ? "VORNUnderline" : "VORNInverse"});
        run.mergeCharFormat(face);
    }
    return box.TextRTF();
}

int countSpaced(const QTextDocument& document) {
    int spaced = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().lineHeightType() == QTextBlockFormat::LineDistanceHeight) ++spaced;
    return spaced;
}

void BM_OpenGraphicalDocument(benchmark::State& state) {
    const QByteArray rtf = styledDocument(state.range(0));
    RichTextBox box;
    box.resize(800, 600);
    if (state.range(1)) box.keepUnderlinesClear(vorn::preview::kUnderlinePaperAtAnyScale);
    box.show();
    double cpu = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        box.setTextRTF(rtf);
        box.document()->documentLayout()->documentSize(); // laid out, as shown
        cpu += threadCpuSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["cpu_us_per_kb"] = cpu / n * 1e6 / (double(rtf.size()) / 1024);
    state.counters["spaced"] = countSpaced(*box.document());
}

} // namespace

BENCHMARK(BM_OpenGraphicalDocument)
    ->ArgNames({"bytes", "kept"})
    ->ArgsProduct({{64 << 10, 1 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
