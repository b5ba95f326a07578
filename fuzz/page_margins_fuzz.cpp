// libFuzzer target: the margin boxes' reader. Whatever it accepts shows as a
// text that reads back within half a tenth of a centimetre of it.
// Run with fuzz/run [seconds] page_margins
#include "core/print/page_margins.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto value = vorn::print::parseMargin(text);
    if (!value) return 0;
    if (*value < -32768 || *value > 32767) std::abort();
    for (QChar separator : {QChar(u'.'), QChar(u',')}) {
        const auto again = vorn::print::parseMargin(vorn::print::formatMargin(*value, separator));
        // 56.9 cm, the shown form of the largest margins, is itself too large.
        if (!again) {
            if (*value < 32746 && *value > -32746) std::abort();
            continue;
        }
        if (std::abs(*again - *value) > 29) std::abort();
    }
    return 0;
}
