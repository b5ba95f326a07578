// libFuzzer target for find and replace's search: any text, any find text,
// any start, with and without regard to case. The first byte chooses the
// case rule, the second the start, the third how long the find text is;
// findText agrees with a plain scan by matchesAt, which agrees with
// comparing capitals byte by byte.
// Run with fuzz/run [seconds] byte_search

#include "core/text/byte_search.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool matchCase = data[0] & 1;
    const QByteArray rest(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const qsizetype findLength = std::min<qsizetype>(data[2] % 9, rest.size());
    const QByteArray find = rest.left(findLength);
    const QByteArray text = rest.mid(findLength);
    const qsizetype from = qsizetype(data[1]) - 8; // before the start too

    auto at = [&](qsizetype pos) {
        if (pos < 0 || pos + find.size() > text.size()) return false;
        for (qsizetype i = 0; i < find.size(); ++i) {
            const auto a = static_cast<unsigned char>(text[pos + i]);
            const auto b = static_cast<unsigned char>(find[i]);
            if (matchCase ? a != b : searchCapital(a) != searchCapital(b)) return false;
        }
        return true;
    };
    qsizetype expected = -1;
    for (qsizetype pos = std::max<qsizetype>(from, 0); pos <= text.size(); ++pos) {
        if (matchesAt(text, pos, find, matchCase) != at(pos)) std::abort();
        if (expected < 0 && at(pos)) expected = pos;
    }
    if (findText(text, find, from, matchCase) != expected) std::abort();
    if (sameText(text, find, matchCase) != (text.size() == find.size() && at(0))) std::abort();
    return 0;
}
