/*
 * Removes blank graphic cells from the end of each CR LF line, and in total mode turns the
 * remaining blank cells into single spaces. optimiseBlankCellsInSelection runs the same work on
 * one clamped range and rebuilds the full text around it.
 */
#include "text/optimise_cells.h"

#include "images/graphic_cell.h"

#include <algorithm>
#include <cstring>

namespace vorn {

namespace {

// A line's tail is any run of lead bytes and zeros at its end, whether or not they form whole
// cells.
bool isCellFiller(char c) {
    return c == kCellLead || c == '0';
}

// One line [begin, end): the part before its tail of lead bytes and zeros is
// kept; in the tail, blank cells are dropped as a left-to-right scan meets
// them, and what the scan passes stays (so "0" + cell leaves "0").
void appendLineWithoutTrailingCells(QByteArray& out, const char* d, qsizetype begin,
                                    qsizetype end) {
    // Walks back from the line's end over filler bytes; everything before that point is copied
    // unchanged.
    qsizetype tail = end;
    while (tail > begin && isCellFiller(d[tail - 1]))
        --tail;
    out.append(d + begin, tail - begin);
    qsizetype k = tail;
    // In the tail, each whole blank cell is skipped at once and every other byte is copied one at
    // a time, so the scan realigns after a stray zero.
    while (k < end) {
        if (isBlankCellAt(d, end, k)) {
            k += kCellChars;
            continue;
        }
        out.append(d[k]);
        ++k;
    }
}

} // namespace

QByteArray removeTrailingBlankCells(const QByteArray& text) {
    const char* d = text.constData();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    qsizetype begin = 0;
    while (true) {
        // The next CR LF, or the end of the text, ends this line.
        qsizetype end = begin;
        // A CR without an LF after it stays inside the line, and the search goes on past it.
        while (end < n) {
            const void* cr = std::memchr(d + end, '\r', size_t(n - end));
            if (!cr) {
                end = n;
                break;
            }
            end = static_cast<const char*>(cr) - d;
            if (end + 1 < n && d[end + 1] == '\n') break;
            ++end;
        }
        appendLineWithoutTrailingCells(out, d, begin, std::min(end, n));
        // The last piece gets no CR LF. Text ending in CR LF therefore ends with an empty piece,
        // and the output keeps its final CR LF.
        if (end >= n) break;
        out.append("\r\n", 2);
        begin = end + 2;
    }
    return out;
}

QByteArray blankCellsToSpaces(const QByteArray& text) {
    const char* d = text.constData();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    qsizetype k = 0;
    while (k < n) {
        // memchr jumps straight to the next lead byte; the bytes before it are copied in one
        // append.
        const void* lead = std::memchr(d + k, kCellLead, size_t(n - k));
        const qsizetype at = lead ? static_cast<const char*>(lead) - d : n;
        out.append(d + k, at - k);
        if (at >= n) break;
        // A blank cell becomes one space, while a lead byte that does not start a blank cell is
        // copied and the scan moves on one byte.
        if (isBlankCellAt(d, n, at)) {
            out.append(' ');
            k = at + kCellChars;
        } else {
            out.append(d[at]);
            k = at + 1;
        }
    }
    return out;
}

std::optional<QByteArray> optimiseBlankCells(const QByteArray& text, int mode) {
    // Any mode other than partial or total returns nothing, and the callers then leave the text
    // unchanged.
    if (mode != kOptimizePartial && mode != kOptimizeTotal) return std::nullopt;
    QByteArray w = removeTrailingBlankCells(text);
    if (mode == kOptimizeTotal) w = blankCellsToSpaces(w);
    return w;
}

std::optional<SelectionOptimised> optimiseBlankCellsInSelection(const QByteArray& text,
                                                                int32_t selStart, int32_t selLength,
                                                                int mode) {
    const qsizetype n = text.size();
    // The range is clamped to the text: with 100 bytes, start 90 and length 50, the length becomes
    // 10.
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, n);
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, n - start);
    auto w = optimiseBlankCells(text.mid(start, length), mode);
    if (!w) return std::nullopt;
    SelectionOptimised out;
    // The caret stands just after the optimised selection in the rebuilt text.
    out.caret = int32_t(start + w->size());
    out.text.reserve(n);
    out.text.append(text.constData(), start);
    out.text.append(*w);
    out.text.append(text.constData() + start + length, n - start - length);
    return out;
}

} // namespace vorn
