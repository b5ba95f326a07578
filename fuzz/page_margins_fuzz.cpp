// libFuzzer target: the margin boxes' reader. Whatever it accepts shows as a
// text that reads back within half a tenth of a centimetre of it.
// Build and run (from the repository root):
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -Isrc \
//     $(pkg-config --cflags Qt6Gui) fuzz/page_margins_fuzz.cpp src/core/print/page_margins.cpp \
//     $(pkg-config --libs Qt6Gui) -o build-fuzz/page_margins_fuzz
//   build-fuzz/page_margins_fuzz -max_total_time=60 -max_len=64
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
