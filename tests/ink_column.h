#pragma once
// The marks down one column of a picture, read from its pixels: each run of
// rows that is not paper is one mark a reader sees (an underline, an inverse
// box), with the darkest colour it has and the colours of the rows just
// above and below it. Marks that touch merge into one run.

#include "platform/readable_colour.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorn::test {

struct InkRun {
    int top = 0, bottom = 0; // rows, inclusive
    QColor darkest, above, below;
};

// Not paper: anything a reader could tell from it.
inline bool isInk(const QColor& colour, const QColor& paper) {
    return platform::contrastRatio(colour, paper) >= 1.1;
}

// The runs down column x from row `from` to row `to` (exclusive).
inline std::vector<InkRun> inkRuns(const QImage& picture, int x, int from, int to,
                                   const QColor& paper) {
    std::vector<InkRun> runs;
    auto at = [&](int y) {
        return 0 <= y && y < picture.height() ? picture.pixelColor(x, y) : paper;
    };
    for (int y = from; y < to; ++y) {
        if (!isInk(at(y), paper)) continue;
        InkRun run{y, y, at(y), at(y - 1), {}};
        while (y + 1 < to && isInk(at(y + 1), paper)) {
            ++y;
            if (at(y).lightnessF() < run.darkest.lightnessF()) run.darkest = at(y);
        }
        run.bottom = y;
        run.below = at(y + 1);
        runs.push_back(run);
    }
    return runs;
}

// The first and last columns of a picture that hold ink; last < first on
// a blank picture.
inline std::pair<int, int> inkColumns(const QImage& picture, const QColor& paper) {
    int first = picture.width(), last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isInk(picture.pixelColor(x, y), paper)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The plainer of the two contrasts a run's darkest row has with the rows
// just outside it.
inline double plainestEdge(const InkRun& run) {
    return qMin(platform::contrastRatio(run.darkest, run.above),
                platform::contrastRatio(run.darkest, run.below));
}

// Page `page` of a PDF file as a picture at `dpi`, through pdftoppm; null
// when it is not installed or fails.
inline QImage pdfPagePicture(const QString& pdf, int page, int dpi, const QString& stem) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) return {};
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", "-png", pdf, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(stem + ".png");
}

} // namespace vorn::test
