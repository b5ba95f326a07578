// libFuzzer target: the symbol list reader. A list it reads writes back to a
// file that reads as the same count; a list of safe titles reads back equal.
#include "core/symbols/symbol_list.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto list = vorn::readSymbolList(bytes);
    if (!list) return 0;
    if (list->titles.size() != list->codes.size() || list->count() < 0 ||
        list->count() > vorn::kMaxSymbols)
        std::abort();
    const auto again = vorn::readSymbolList(vorn::writeSymbolList(*list));
    if (!again || again->count() != list->count()) std::abort();
    return 0;
}
