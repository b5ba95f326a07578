// libFuzzer target for pasting outside clipboard data into a rich-text box:
// the first byte chooses what the data holds (RTF under one of its types,
// the raw document bytes, Unicode text, a picture file, or nothing that
// reads), the rest is its content. A paste either inserts and leaves a
// document that still writes as RTF, or changes nothing.
// fuzz-sources: src/platform/paste_reader.cpp
// Seeds: the RTF reader's seeds, raw bytes with markup, Unicode text and the
// picture target's 1-bit PNG, each after its choosing byte.
// Run with fuzz/run [seconds] paste_reader

#include "core/rtf/rtf_writer.h"
#include "platform/clipboard.h"
#include "platform/paste_reader.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace vorn::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.gui.imageio=false");
        static int argc = 1;
        static char name[] = "paste_reader_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    if (size < 1) return 0;
    const QByteArray content(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QMimeData mime;
    switch (data[0] % 7) {
    case 0:
    case 1:
    case 2:
        mime.setData(pastedRtfMimeTypes()[data[0] % 3], content);
        break;
    case 3:
        mime.setData(kRawBytesMimeType, content);
        break;
    case 4:
        mime.setText(QString::fromUtf8(content));
        break;
    case 5:
        mime.setImageData(QImage::fromData(content));
        break;
    default:
        mime.setData(QStringLiteral("text/html"), content);
    }

    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("before after"));
    cursor.setPosition(7);
    cursor.setPosition(9, QTextCursor::KeepAnchor); // pasting replaces "af"
    const QString old = doc.toPlainText();
    if (!insertPastedData(cursor, mime, QTextCharFormat())) {
        if (doc.toPlainText() != old) std::abort();
        return 0;
    }
    const QString now = doc.toPlainText();
    if (!now.startsWith(QStringLiteral("before ")) || !now.endsWith(QStringLiteral("ter")))
        std::abort();
    vorn::writeRtf(doc);
    return 0;
}
