// libFuzzer target for the text preview compiler. The first byte chooses
// line breaks and a picture budget; the rest is the handed-over text. Line
// breaking gives what the rescan it replaced gave and loses nothing;
// the compiled text has a face for every character, valid pictures within
// the budget, and headings in order.

#include "core/preview/preview_compiler.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn::preview;

namespace {

// Line breaking with the double-width look-ahead rescanning every time.
QByteArray breakLinesByRescan(const QByteArray& s) {
    const qint64 n = s.size();
    auto at = [&](qint64 p) -> int { return p >= 1 && p <= n ? uchar(s[p - 1]) : -1; };
    auto lineEndAt = [&](qint64 p) { return at(p) == '\r' && at(p + 1) == '\n'; };
    auto append = [&](QByteArray& out, qint64 p, qint64 count) {
        if (count <= 0 || p > n) return;
        out.append(s.constData() + (p - 1), std::min(count, n - p + 1));
    };
    QByteArray out;
    qint64 p = 1, k = 1;
    for (;;) {
        if (at(p) == 158) k -= 7;
        if (lineEndAt(p)) k = -1;
        if (at(p) == 11) {
            const int c = at(p + 1);
            if (c == 'V' || c == 'B' || c == '|' || c == '/' || c == 'U' || c == 'E' || c == 'I')
                k -= 2;
        }
        if (at(p) == 11 && at(p + 1) == 'D') {
            bool lineEndsSoon = false;
            for (qint64 j = p; j <= p + 18 - k; ++j)
                if (lineEndAt(j)) {
                    lineEndsSoon = true;
                    break;
                }
            if (!lineEndsSoon) {
                const qint64 count = k > 18 ? 0 : 19 - k;
                append(out, p, count);
                out.append("\r\n");
                p += count;
            }
        }
        if (k == 33 && at(p + 1) == '\r') k -= 2;
        if (k == 33) {
            append(out, p, 1);
            out.append("\r\n");
            k = 1;
            ++p;
        }
        ++k;
        append(out, p, 1);
        ++p;
        if (p >= n) break;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool lineBreaks = data[0] & 1;
    CompileHooks hooks;
    if (data[0] & 2) hooks.pictureBudgetBytes = qint64(data[0] >> 2) * 4096;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const QByteArray working = stripStringQuotes(text) + "\r\n";
    const std::optional<QByteArray> broken = breakLines(working, hooks);
    if (!broken) std::abort();
    if (working.size() <= 4096 && *broken != breakLinesByRescan(working)) std::abort();
    // Nothing is lost: at most the last byte (the LF of the added line end).
    if (broken->size() < working.size() - 1) std::abort();

    const CompileOutcome o = compileTextPreview(text, lineBreaks, hooks);
    if (o.end == CompileEnd::Cancelled) std::abort();
    const CompiledPreview& p = o.preview;
    qint64 drawnBytes = 0;
    for (const CellPicture& pic : p.pictures) {
        if (pic.image.isNull() || pic.width <= 0 || pic.height <= 0) std::abort();
        drawnBytes += pic.image.sizeInBytes();
    }
    // Each placeholder may pass the budget by its own small image.
    if (drawnBytes > hooks.pictureBudgetBytes + qint64(p.pictures.size()) * 32 * 32 * 4)
        std::abort();
    for (const PreviewChar& c : p.text) {
        if (c.face == Face::None) std::abort();
        if (c.picture >= qint64(p.pictures.size())) std::abort();
    }
    int lastLine = 0;
    const PreviewPositions positions(p.text);
    for (const PreviewHeading& h : p.headings) {
        if (h.line <= lastLine || h.line > positions.lineEndCount() + 1) std::abort();
        if (h.title.size() > 34) std::abort();
        lastLine = h.line;
    }
    return 0;
}
