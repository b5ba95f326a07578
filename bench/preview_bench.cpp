// Compiling a text preview and building its document, per line of text, for
// 10k, 20k and 40k lines; beside it, the same document built by setHtml.
// Both should grow linearly: the time per line stays flat.

#include "bench_util.h"

#include "core/base/byte_text.h"
#include "core/preview/preview_compiler.h"
#include "core/preview/preview_document.h"
#include "core/preview/preview_faces.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

using namespace vorn::preview;

namespace {

QString htmlEscape(const std::vector<PreviewChar>& text, size_t from, size_t to) {
    QString s;
    for (size_t i = from; i < to; ++i)
        s.append(QChar(vorn::displayCharOf(text[i].byte)));
    return s.toHtmlEscaped();
}

// The compiled document as HTML, the way a literal port would hand it over.
QString toHtml(const CompiledPreview& p) {
    QString html = "<html><body style=\"font-family:VORN\"><p>";
    size_t i = 0;
    while (i < p.text.size()) {
        const PreviewChar& c = p.text[i];
        if (c.picture >= 0) {
            const CellPicture& pic = p.pictures[size_t(c.picture)];
            html += QString("<img src=\"vorn-cells:%1\" width=\"%2\" height=\"%3\">")
                        .arg(c.picture)
                        .arg(pic.width * 2)
                        .arg(pic.height * 2);
            ++i;
            continue;
        }
        if (c.byte == '\r' && i + 1 < p.text.size() && p.text[i + 1].byte == '\n') {
            html += "</p><p>";
            i += 2;
            continue;
        }
        size_t j = i;
        while (j < p.text.size() && p.text[j].face == c.face && p.text[j].picture < 0 &&
               p.text[j].byte != '\r')
            ++j;
        if (j == i) j = i + 1;
        html += "<span style=\"font-family:" + faceName(c.face) + "\">" + htmlEscape(p.text, i, j) +
                "</span>";
        i = j;
    }
    return html + "</p></body></html>";
}

void perLine(benchmark::State& state, int lines) {
    state.counters["per_line"] = benchmark::Counter(
        lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CompileAndBuild(benchmark::State& state) {
    const int lines = int(state.range(0));
    const QByteArray doc = vorn::bench::previewSample(lines);
    const PreviewFaces faces = PreviewFaces::detect();
    for (auto _ : state) {
        CompileOutcome o = compileTextPreview(doc, true, {});
        auto built = buildPreviewDocument(o.preview, faces, Qt::white, Qt::black);
        benchmark::DoNotOptimize(built.get());
    }
    perLine(state, lines);
}

void BM_SetHtml(benchmark::State& state) {
    const int lines = int(state.range(0));
    const CompileOutcome o = compileTextPreview(vorn::bench::previewSample(lines), true, {});
    const QString html = toHtml(o.preview);
    for (auto _ : state) {
        QTextDocument d;
        d.setUndoRedoEnabled(false);
        for (size_t i = 0; i < o.preview.pictures.size(); ++i)
            d.addResource(QTextDocument::ImageResource, QUrl(QString("vorn-cells:%1").arg(i)),
                          o.preview.pictures[i].image);
        d.setHtml(html);
        benchmark::DoNotOptimize(d.characterCount());
    }
    perLine(state, lines);
}

// Line breaking of cell lines: a sixth of the text is Chr(158) lead bytes,
// the rest double-width runs, and one line end closes it all. Every lead
// byte takes 7 columns off the count, so the look-ahead of every run after
// them reaches that line end: the rescan this replaced was quadratic here
// (60 KB 0.3 s, 600 KB about 30 s). The reference is one pass over the same
// bytes looking for a line end, as linear as the breaking can be; the ratio
// must stay flat from size to size.
QByteArray cellLines(qsizetype bytes) {
    QByteArray out(bytes / 6, '\x9e');
    out.reserve(bytes + 8);
    while (out.size() < bytes - 2)
        out += "\x0b"
               "Dxx\x0b"
               "D ";
    out.truncate(bytes - 2);
    return out + "\r\n";
}

void BM_BreakCellLines(benchmark::State& state) {
    const QByteArray text = cellLines(state.range(0));
    // Reference: the best of five scans for CR LF, byte by byte.
    double reference = 1e30;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        qint64 ends = 0;
        const char* d = text.constData();
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            ends += d[i] == '\r' && d[i + 1] == '\n';
        benchmark::DoNotOptimize(ends);
        reference = std::min(reference, double(t.nsecsElapsed()));
    }
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        std::optional<QByteArray> out = breakLines(text, {});
        total += double(t.nsecsElapsed());
        benchmark::DoNotOptimize(out->size());
    }
    const double mean = total / double(state.iterations());
    state.counters["reference_ms"] = reference / 1e6;
    state.counters["ratio"] = mean / reference;
    state.counters["ns_per_byte"] = mean / double(text.size());
}

// The normal preview's box takes the built document as RTF: written, then
// read into the box's document.
void BM_NormalPreviewRtfHandover(benchmark::State& state) {
    const int lines = int(state.range(0));
    const CompileOutcome o = compileTextPreview(vorn::bench::previewSample(lines), false, {});
    const auto built =
        buildPreviewDocument(o.preview, PreviewFaces::detect(), Qt::white, Qt::black);
    for (auto _ : state) {
        QTextDocument box;
        vorn::readRtf(vorn::writeRtf(*built), box);
        benchmark::DoNotOptimize(box.characterCount());
    }
    perLine(state, lines);
}

} // namespace

BENCHMARK(BM_BreakCellLines)
    ->Arg(60 << 10)
    ->Arg(600 << 10)
    ->Arg(6 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalPreviewRtfHandover)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileAndBuild)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetHtml)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return vorn::bench::runBenchmarks(argc, argv);
}
