// libFuzzer target for the case commands on any selection after any text:
// the first byte chooses the command and where the selection starts (at most
// 7 bytes in, the context the command reads). A
// conversion keeps the length, leaves every style mark's letter and every
// graphic cell's digits alone, and equals converting the whole text and
// keeping the selection's part.
// Run with fuzz/run [seconds] case_convert

#include "core/text/case_convert.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto command = CaseCommand(data[0] % 4);
    const QByteArray whole(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The command reads at most 7 bytes before the selection.
    const qsizetype split = std::min<qsizetype>(data[0] / 4 % 8, whole.size());
    const QByteArray before = whole.left(split), selection = whole.mid(split);

    const QByteArray converted = convertCase(command, selection, before);
    if (converted.size() != selection.size()) std::abort();
    if (convertCase(command, whole).mid(split) != converted) std::abort();
    // Markup in the whole text, read from its start: the letter after
    // Chr(11) and the six bytes after Chr(158) are never changed.
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const auto b = static_cast<unsigned char>(whole[i]);
        const int keep = b == 0x0B ? 1 : b == 0x9E ? 6 : 0;
        for (qsizetype k = i + 1; k <= i + keep && k < whole.size(); ++k)
            if (k >= split && converted[k - split] != whole[k]) std::abort();
        i += keep;
    }
    return 0;
}
