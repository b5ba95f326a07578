// libFuzzer target: the symbol list reader. A file it refuses gets a reason;
// a list it reads keeps within the limits and writes back to a file that
// reads as the same count.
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
    const auto again = vorn::readSymbolList(vorn::writeSymbolList(*list));
    if (!again || again->count() != list->count()) std::abort();
    return 0;
}
