#include "core/text/byte_search.h"

#include <array>

namespace vorn {

namespace {

constexpr std::array<unsigned char, 256> makeCapitals() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 32);
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9E] = 0x8E;
    t[0xFF] = 0x9F;
    return t;
}

constexpr std::array<unsigned char, 256> kCapitals = makeCapitals();

} // namespace

unsigned char searchCapital(unsigned char byte) {
    return kCapitals[byte];
}

bool matchesAt(const QByteArray& text, qsizetype pos, const QByteArray& find, bool matchCase) {
    if (pos < 0 || pos > text.size() || find.size() > text.size() - pos) return false;
    const auto* t = reinterpret_cast<const unsigned char*>(text.constData()) + pos;
    const auto* f = reinterpret_cast<const unsigned char*>(find.constData());
    const qsizetype n = find.size();
    if (matchCase) {
        for (qsizetype i = 0; i < n; ++i)
            if (t[i] != f[i]) return false;
        return true;
    }
    for (qsizetype i = 0; i < n; ++i)
        if (kCapitals[t[i]] != kCapitals[f[i]]) return false;
    return true;
}

bool sameText(const QByteArray& a, const QByteArray& b, bool matchCase) {
    return a.size() == b.size() && matchesAt(a, 0, b, matchCase);
}

qsizetype findText(const QByteArray& text, const QByteArray& find, qsizetype from, bool matchCase) {
    if (from < 0) from = 0;
    for (qsizetype pos = from; pos + find.size() <= text.size(); ++pos)
        if (matchesAt(text, pos, find, matchCase)) return pos;
    return -1;
}

} // namespace vorn
