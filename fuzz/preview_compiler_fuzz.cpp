// libFuzzer target for the text preview compiler. The first byte chooses
// line breaks and a picture budget; the rest is the handed-over text. Line
// breaking gives what the rescan it replaced gave and loses nothing;
// the compiled text has a face for every character, valid pictures within
// the budget that each read as something, ends with the added line end, and
// has its headings in order.

#include "core/preview/preview_compiler.h"
#include "line_breaking_reference.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn::preview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool lineBreaks = data[0] & 1;
    CompileHooks hooks;
    if (data[0] & 2) hooks.pictureBudgetBytes = qint64(data[0] >> 2) * 4096;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const QByteArray working = stripStringQuotes(text) + "\r\n";
    const std::optional<QByteArray> broken = breakLines(working, hooks);
    if (!broken) std::abort();
    if (working.size() <= 4096 && *broken != vorn::fuzz::breakLinesByRescan(working)) std::abort();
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
    for (size_t i = 0; i < p.text.size(); ++i) {
        const PreviewChar& c = p.text[i];
        if (c.face == Face::None) std::abort();
        if (c.picture >= qint64(p.pictures.size())) std::abort();
        // A picture reads as at least its cell mark.
        if (c.picture >= 0 && pictureReading(p, i).isEmpty()) std::abort();
    }
    // The added line end closes the text, outside every picture.
    if (o.end == CompileEnd::Completed) {
        const QByteArray lineEnd = lineBreaks ? "\r" : "\r\n";
        if (p.text.size() < size_t(lineEnd.size())) std::abort();
        for (qsizetype i = 0; i < lineEnd.size(); ++i) {
            const PreviewChar& c = p.text[p.text.size() - size_t(lineEnd.size() - i)];
            if (c.picture >= 0 || c.byte != uchar(lineEnd[i])) std::abort();
        }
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
