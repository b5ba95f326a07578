// libFuzzer target for the RTF reader. Any input must end in a clean result;
// what reads must write, and what we write must read back to the same bytes.

#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    if (!vorn::platform::readRtf(input, doc, &error)) {
        if (error.isEmpty()) std::abort(); // a failure always says why
        return 0;
    }
    const QByteArray first = vorn::platform::writeRtf(doc);
    QTextDocument again;
    if (!vorn::platform::readRtf(first, again)) std::abort();
    if (vorn::platform::writeRtf(again) != first) std::abort();
    return 0;
}
