// libFuzzer target for the RTF reader. Any input must end in a clean result
// with its pictures within the shown limits, and the check made before a save
// must agree with it; what reads must write, and what we write must read back
// to the same bytes; the height check made on a document agrees with it.

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rtf_reader_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    const bool reads = vorn::readRtf(input, doc, &error);
    // The check before a save finds what the read found, without decoding
    // pictures: only a picture that does not decode can escape it.
    const QString measured = vorn::rtfOpenRefusal(input);
    if (reads ? !measured.isEmpty()
              : measured != error && error != "The rich text holds a picture too large to read.")
        std::abort();
    if (!reads) {
        if (error.isEmpty()) std::abort(); // a failure always says why
        return 0;
    }
    // Every picture is shown within the largest side, and all of them within
    // the document's height (each shrunk one at least a few pixels a side).
    double height = 0;
    qint64 pictures = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QTextImageFormat image = f.toImageFormat();
            if (!(image.width() <= vorn::kMaxShownPictureSide) ||
                !(image.height() <= vorn::kMaxShownPictureSide))
                std::abort();
            height += image.height() * it.fragment().length();
            pictures += it.fragment().length();
        }
    if (height > vorn::kMaxShownDocumentHeight + 8.0 * double(pictures)) std::abort();
    // A document that reads is no taller than the box lays out: each of its
    // paragraphs takes at least a line of its largest text, 0.8 pixels a
    // half-point, and those lines alone stay within the height.
    double lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        double largest = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().charFormat().isImageFormat())
                largest = std::max(largest, it.fragment().charFormat().fontPointSize());
        lines += largest * 2 * 0.8;
    }
    if (lines > vorn::kMaxShownDocumentHeight + 1) std::abort();
    const QByteArray first = vorn::writeRtf(doc);
    QTextDocument again;
    if (!vorn::readRtf(first, again)) std::abort();
    if (vorn::writeRtf(again) != first) std::abort();
    // The size box's check, made on the document, finds what a read of its
    // RTF finds: as read, and with all its text made large.
    if (vorn::richTextTooTall(doc)) std::abort();
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextCharFormat large;
    large.setFontPointSize(1638); // the largest a read takes
    all.mergeCharFormat(large);
    if (vorn::richTextTooTall(doc) !=
        (vorn::rtfOpenRefusal(vorn::writeRtf(doc)) == vorn::kDocumentTooTallMessage))
        std::abort();
    return 0;
}
