// A text of 1, 2 and 4 MB to PDF (read from a file, written to a file), fit
// for linear growth, side by side with enscript piped into ps2pdf on the same
// 1 MB text where both tools are installed (a reference only: they lay the
// text out with real font metrics and PostScript in between).
#include "core/export/pdf_writer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Lines of 20 to 160 characters with parentheses, backslashes and break
// characters, so that escaping and wrapping both work.
QString textFile(int megabytes) {
    const QString path = folder().path() + QString("/text%1.txt").arg(megabytes);
    if (QFile::exists(path)) return path;
    QByteArray text;
    const qsizetype target = qsizetype(megabytes) << 20;
    unsigned seed = 7;
    while (text.size() < target) {
        seed = seed * 1103515245u + 12345u;
        const int len = 20 + int((seed >> 16) % 141);
        for (int i = 0; i < len; ++i) {
            const int k = (i * 7 + len) % 40;
            text.append(k == 0   ? ' '
                        : k == 1 ? '('
                        : k == 2 ? ')'
                        : k == 3 ? '\\'
                                 : char('a' + k % 26));
        }
        text.append("\r\n");
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) std::abort();
    return path;
}

void BM_TextToPdf(benchmark::State& state) {
    const QString input = textFile(int(state.range(0)));
    const QString output = folder().path() + "/out.pdf";
    const QDateTime when(QDate(2026, 1, 1), QTime(0, 0));
    for (auto _ : state) {
        if (!vorn::convertToPdf(input, output, {}, {}, when).isEmpty()) std::abort();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(input).size());
    state.SetComplexityN(QFile(input).size());
}
BENCHMARK(BM_TextToPdf)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReferenceEnscriptPs2pdf(benchmark::State& state) {
    if (QStandardPaths::findExecutable("enscript").isEmpty() ||
        QStandardPaths::findExecutable("ps2pdf").isEmpty()) {
        state.SkipWithError("enscript or ps2pdf not installed");
        return;
    }
    const QString input = textFile(1);
    const QString ps = folder().path() + "/ref.ps";
    const QString output = folder().path() + "/ref.pdf";
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (QProcess::execute("enscript", {"-q", "-B", "-f", "Times-Roman10", "-o", ps, input}) !=
                0 ||
            QProcess::execute("ps2pdf", {ps, output}) != 0)
            std::abort();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(input).size());
}
BENCHMARK(BM_ReferenceEnscriptPs2pdf)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
