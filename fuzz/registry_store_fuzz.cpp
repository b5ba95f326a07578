// libFuzzer target: the file-type store's reader. Whatever it accepts writes
// back to a file that reads as the same keys, and every line that holds a
// key gives it, whatever the other lines hold.
#include "core/base/registry_store.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto keys = vorn::parseRegistryStore(bytes);
    if (!keys) return 0;
    const auto again = vorn::parseRegistryStore(vorn::serialiseRegistryStore(*keys));
    // Keys and values with a line break never come out of a parse, and a key
    // holds no "=": the round trip is exact.
    if (!again || *again != *keys) std::abort();
    // A line without a key costs no other line its key.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !keys->contains(QString::fromUtf8(line.left(eq)))) std::abort();
    }
    return 0;
}
