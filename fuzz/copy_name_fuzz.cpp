// libFuzzer target: the reader of kept copies' names, which come from
// folder listings that anyone who may write the folder fills. It reads no
// further than the longest name and one byte, and what it accepts is spelt
// back by the name it came from.
#include "core/base/save_road.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The longest name read: ".vorn-", two numbers, a life, a path hash, a place, a suffix.
constexpr size_t kLongest = 6 + 2 * 17 + 26 + 32 + 2 + 4;

bool hexOf(const QByteArray& digits, qsizetype length) {
    if (digits.size() != length) return false;
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray name(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto parsed = vorn::save::parseCopyName(name.constData());

    // Handed only the first bytes, with no end where the name is longer:
    // the sanitiser stops any read past them, and the answer is the same.
    const size_t kept = std::min(size, kLongest + 1);
    const auto bounded = std::make_unique<char[]>(size > kLongest ? kept : kept + 1);
    std::memcpy(bounded.get(), data, kept);
    if (size <= kLongest) bounded[kept] = '\0';
    const auto again = vorn::save::parseCopyName(bounded.get());
    if (parsed.has_value() != again.has_value()) std::abort();
    if (!parsed) return 0;

    const QByteArray text(name.constData()); // up to the first zero byte, as the system's names
    if (text.size() > qsizetype(kLongest)) std::abort();
    if (!hexOf(parsed->device, 16) || !hexOf(parsed->inode, 16) || !hexOf(parsed->hash, 32))
        std::abort();
    if (!text.startsWith(".vorn-" + parsed->device + '-' + parsed->inode + '-' + parsed->life))
        std::abort();
    if (!parsed->life.isEmpty() &&
        (parsed->life.size() != 25 || !std::strchr("bgn", parsed->life[0]) ||
         !hexOf(parsed->life.mid(1), 24) || !text.contains('-' + parsed->hash + '-')))
        std::abort();
    if (parsed->life.isEmpty() &&
        !text.endsWith(parsed->hash + (parsed->complete ? ".old" : ".bak")))
        std::abort();
    if (!text.endsWith(parsed->complete ? ".old" : ".bak")) std::abort();
    return 0;
}
