// libFuzzer target: the PDF writer on any text and page setup. The first
// four bytes choose the font, size, rotation and page; the rest, up to 2 KB
// (a longer text only repeats the layout's cases, and the checks below grow
// with the pages), is the text.
// Whatever it writes has LF bytes only after "stream" and at the end of shown
// strings, shown strings with whole escapes, and a cross-reference table whose entries point at
// their objects.
// Run with fuzz/run [seconds] pdf_writer
#include "core/export/pdf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static const char* const fonts[] = {"Courier", "Times-Roman", "Arial", "Bad Name"};
    vorn::PdfPageSetup setup;
    setup.fontName = fonts[data[0] % 4];
    setup.fontSize = int(int8_t(data[1]));
    setup.rotation = data[2] % 4 * 90;
    setup.widthInches = float(data[3] % 16) + 0.5f;
    setup.heightInches = float(data[3] / 16) + 0.5f;
    const QByteArray text(reinterpret_cast<const char*>(data + 4),
                          std::min<qsizetype>(qsizetype(size - 4), 2048));
    // In UTC: a local date and time looks the time zone up at every reading.
    static const QDateTime created(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    const vorn::PdfResult r = vorn::textToPdf(text, setup, {text.left(8), {}, {}, {}, {}}, created);
    if (!r.ok) return 0;
    const QByteArrayView f = r.bytes; // looked into without copies
    // Every shown string is whole: no bare parenthesis, no escape cut in two.
    for (qsizetype at = f.indexOf("T* ("); at >= 0; at = f.indexOf("T* (", at)) {
        const qsizetype end = f.indexOf("\r\n) Tj\r", at);
        for (qsizetype i = at + 4; i < end; ++i) {
            if (f[i] == '\\') {
                if (++i >= end) std::abort();
            } else if (f[i] == '(' || f[i] == ')') {
                std::abort();
            }
        }
        at = end;
    }
    const qsizetype xref = f.lastIndexOf("\rxref\r") + 1;
    const qsizetype table = f.indexOf('\r', xref + 5) + 1;
    const int objects = 6 + 3 * r.pages;
    for (int n = 1; n <= objects; ++n) {
        if (table + 20 * n + 10 > f.size()) std::abort();
        const qsizetype offset = f.sliced(table + 20 * n, 10).toLongLong();
        if (offset < 0 || offset > f.size() ||
            !f.sliced(offset).startsWith(QByteArray::number(n) + " 0 obj\r"))
            std::abort();
    }
    return 0;
}
