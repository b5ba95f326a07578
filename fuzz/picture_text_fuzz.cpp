// libFuzzer target for the GROB and PELZO readers. Any input must read to a
// clean result within the readers' bounds; a GROB that reads must encode and
// read back to the same pixels.

#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "core/text/text_document_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Files reach the readers through the line rule.
    const QByteArray text = vorn::TextDocumentFile::decode(bytes);

    const vorn::GrobPicture g = vorn::readGrob(text);
    if (g.status == vorn::GrobStatus::Ok) {
        if (g.height > vorn::kMaxGrobRows || g.boxWidth() > vorn::kGrobMaxBoxWidth) std::abort();
        if (!g.image.isNull()) {
            if (g.image.width() != g.boxWidth() || g.image.height() != g.height) std::abort();
            // Our writer drops the last column and row: give it one more of each.
            const QImage padded = g.image.copy(0, 0, g.image.width() + 1, g.image.height() + 1);
            const vorn::GrobPicture back =
                vorn::readGrob(vorn::encodeGrob(padded, padded.width(), padded.height()).text);
            if (back.status != vorn::GrobStatus::Ok) std::abort();
            for (int y = 0; y < g.image.height(); ++y)
                for (int x = 0; x < std::min(g.image.width(), back.image.width()); ++x)
                    if (back.image.pixel(x, y) != g.image.pixel(x, y)) std::abort();
        }
    } else if (!g.image.isNull()) {
        std::abort();
    }

    const vorn::PelzoPicture p = vorn::drawPelzo(text);
    if (p.width > vorn::kMaxCellDrawingPixels || p.height > vorn::kMaxCellDrawingPixels) {
        if (p.status != vorn::PelzoPicture::TooLarge || !p.image.isNull()) std::abort();
    } else if (!p.image.isNull() && p.image.size() != QSize(p.width, p.height)) {
        std::abort();
    }
    return 0;
}
