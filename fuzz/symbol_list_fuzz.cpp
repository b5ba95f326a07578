// libFuzzer target: the symbol list reader and writer. A file the reader
// refuses gets a reason; a list it reads keeps within the limits, and either
// writes back to a file that reads as the very same list, titles and codes,
// or is refused by the writer with a reason.
#include "core/symbols/symbol_list.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const auto list = vorn::readSymbolList(bytes, &why);
    if (!list) {
        if (why.isEmpty()) std::abort();
        return 0;
    }
    if (list->titles.size() != list->codes.size() || list->count() < 0 ||
        list->count() > vorn::kMaxSymbols)
        std::abort();
    for (int k = 1; k <= list->count(); ++k)
        if (list->titles[k].size() > vorn::kMaxSymbolTitleBytes ||
            list->codes[k].size() > vorn::kMaxSymbolCodeBytes)
            std::abort();
    why.clear();
    const auto written = vorn::writeSymbolList(*list, &why);
    if (!written) {
        if (why.isEmpty()) std::abort();
        return 0;
    }
    const auto again = vorn::readSymbolList(*written);
    if (!again || again->titles != list->titles || again->codes != list->codes) std::abort();
    // What was written once is written again byte for byte.
    if (vorn::writeSymbolList(*again) != written) std::abort();
    return 0;
}
