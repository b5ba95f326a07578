#include "core/text/optimise_cells.h"

#include "core/images/graphic_cell.h"

#include <algorithm>
#include <cstring>

namespace vorn {

namespace {

bool isCellFiller(char c) {
    return c == kCellLead || c == '0';
}

// One line [begin, end) to o: the part before its tail of lead bytes and
// zeros is kept; in the tail, blank cells are dropped as a left-to-right scan
// meets them, and what the scan passes stays (so "0" + cell leaves "0").
char* copyLineWithoutTrailingCells(char* o, const char* d, qsizetype begin, qsizetype end) {
    qsizetype tail = end;
    while (tail > begin && isCellFiller(d[tail - 1]))
        --tail;
    std::memcpy(o, d + begin, size_t(tail - begin));
    o += tail - begin;
    qsizetype k = tail;
    while (k < end) {
        if (isBlankCellAt(d, end, k)) {
            k += kCellChars;
            continue;
        }
        *o++ = d[k++];
    }
    return o;
}

// The end of the line that starts at begin: its CR LF, or the end of the text.
qsizetype lineEnd(const char* d, qsizetype n, qsizetype begin) {
    qsizetype at = begin;
    while (at < n) {
        const void* cr = std::memchr(d + at, '\r', size_t(n - at));
        if (!cr) return n;
        at = static_cast<const char*>(cr) - d;
        if (at + 1 < n && d[at + 1] == '\n') return at;
        ++at;
    }
    return n;
}

} // namespace

// Both passes only shorten the text, so they write into one buffer of the
// input's size and cut it to what was written.
QByteArray removeTrailingBlankCells(const QByteArray& text) {
    const char* d = text.constData();
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char* o = out.data();
    qsizetype begin = 0;
    while (true) {
        const qsizetype end = lineEnd(d, n, begin);
        o = copyLineWithoutTrailingCells(o, d, begin, end);
        if (end >= n) break;
        *o++ = '\r';
        *o++ = '\n';
        begin = end + 2;
    }
    out.truncate(o - out.constData());
    return out;
}

QByteArray blankCellsToSpaces(const QByteArray& text) {
    const char* d = text.constData();
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char* o = out.data();
    for (qsizetype k = 0; k < n;) {
        if (d[k] == kCellLead && isBlankCellAt(d, n, k)) {
            *o++ = ' ';
            k += kCellChars;
        } else {
            *o++ = d[k++];
        }
    }
    out.truncate(o - out.constData());
    return out;
}

std::optional<QByteArray> optimiseBlankCells(const QByteArray& text, int mode) {
    if (mode != kOptimizePartial && mode != kOptimizeTotal) return std::nullopt;
    QByteArray w = removeTrailingBlankCells(text);
    if (mode == kOptimizeTotal) w = blankCellsToSpaces(w);
    return w;
}

std::optional<SelectionOptimised> optimiseBlankCellsInSelection(const QByteArray& text,
                                                                int32_t selStart, int32_t selLength,
                                                                int mode) {
    const qsizetype n = text.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, n);
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, n - start);
    auto w = optimiseBlankCells(text.mid(start, length), mode);
    if (!w) return std::nullopt;
    SelectionOptimised out;
    out.caret = int32_t(start + w->size());
    out.text.reserve(n);
    out.text.append(text.constData(), start);
    out.text.append(*w);
    out.text.append(text.constData() + start + length, n - start - length);
    return out;
}

} // namespace vorn
