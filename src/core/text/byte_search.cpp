/*
 * Byte searches over document text, exact or with case folded through a 256-entry capitals table,
 * and a replace-all pass built on them. findReplacements walks the text in stretches of pauseEvery
 * bytes, asking the pause callback before each, and records each hit as position, removed and
 * inserted length, with all inserted bytes kept end to end in one array. appendReplaced rebuilds
 * text from the original and those records, which replaceAll does for the whole text.
 */
#include "core/text/byte_search.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorn {

namespace {

// Each byte maps to itself unless a loop or assignment below changes it; case-insensitive matching
// compares bytes only after this mapping.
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
    // A match must fit whole inside text, so a pos past the end or too close to it gives false.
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
    return findTextBefore(text, find, from, text.size() + 1, matchCase);
}

qsizetype findTextBefore(const QByteArray& text, const QByteArray& find, qsizetype from,
                         qsizetype before, bool matchCase) {
    if (from < 0) from = 0;
    // Starts past this cannot hold the whole find text.
    const qsizetype last = std::min(before - 1, text.size() - find.size());
    // For text "abcabc", find "bc" and before 4, last is min(3, 4) = 3: the hit at 1 is found, the
    // one at 4 is not. A match must start before `before` but may end past it.
    if (from > last) return -1;
    if (find.isEmpty()) return from;
    const auto* t = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* f = reinterpret_cast<const unsigned char*>(find.constData());
    const qsizetype n = find.size();
    if (matchCase) {
        for (qsizetype pos = from; pos <= last;) {
            // memchr jumps to the next byte equal to the first find byte among the allowed starts;
            // memcmp then checks the remaining n - 1 bytes.
            const void* at = std::memchr(t + pos, f[0], size_t(last - pos + 1));
            if (!at) return -1;
            pos = static_cast<const unsigned char*>(at) - t;
            if (std::memcmp(t + pos + 1, f + 1, size_t(n - 1)) == 0) return pos;
            ++pos;
        }
        return -1;
    }
    const unsigned char first = kCapitals[f[0]];
    for (qsizetype pos = from; pos <= last; ++pos) {
        if (kCapitals[t[pos]] != first) continue;
        qsizetype i = 1;
        while (i < n && kCapitals[t[pos + i]] == kCapitals[f[i]])
            ++i;
        if (i == n) return pos;
    }
    return -1;
}

ReplaceAllPass findReplacements(const QByteArray& text, const QByteArray& find,
                                const QByteArray& with, bool matchCase, qsizetype maxBytes,
                                const std::function<bool(qsizetype)>& pause, qsizetype pauseEvery) {
    ReplaceAllPass r;
    const qsizetype n = text.size();
    // With pauseEvery 0 each stretch would be empty and pos would never advance.
    pauseEvery = std::max<qsizetype>(pauseEvery, 1);
    qsizetype pos = 0;       // where the search goes on
    qsizetype nextPause = 0; // where the next stretch starts
    qsizetype grown = 0;     // the result's size less the original's
    while (pos < n) {
        if (pos >= nextPause) {
            // The callback can end the pass early, keeping the hits so far; an empty find text
            // also stops here, since its hits would never move pos forward.
            if ((pause && !pause(pos)) || find.isEmpty()) {
                r.end = ReplaceAllPass::End::Stopped;
                r.stoppedAt = pos;
                break;
            }
            nextPause = pos + pauseEvery;
        }
        // Searching only to the stretch end makes the pause be asked at regular steps even in a
        // long text with few hits.
        const qsizetype before = std::min(n, nextPause);
        const qsizetype hit = findTextBefore(text, find, pos, before, matchCase);
        if (hit < 0) {
            pos = before;
            continue;
        }
        // Text "aaa", find "a", with "bb", maxBytes 5: the first two hits bring the size to 4 and
        // 5, the third would make 6, so every hit is dropped and only TooLarge is returned.
        const qsizetype add = with.size() - find.size();
        // Only growth can pass the limit (a text already past it may shrink).
        if (add > 0 && n + grown + add > maxBytes) {
            r = {};
            r.end = ReplaceAllPass::End::TooLarge;
            return r;
        }
        r.inserted.append(with);
        r.hits.push_back({int32_t(hit), int32_t(find.size()), int32_t(with.size())});
        grown += add;
        pos = hit + find.size();
        // Reflects the latest hit only, so it is true when the last hit recorded ends the text.
        r.lastEndsText = pos == n;
    }
    return r;
}

ReplaceAllPass replaceAll(const QByteArray& text, const QByteArray& find, const QByteArray& with,
                          bool matchCase, qsizetype maxBytes,
                          const std::function<bool(qsizetype)>& pause, qsizetype pauseEvery) {
    ReplaceAllPass r = findReplacements(text, find, with, matchCase, maxBytes, pause, pauseEvery);
    if (r.end == ReplaceAllPass::End::TooLarge) return r;
    qsizetype size = text.size();
    for (const ReplaceAllPass::Hit& h : r.hits)
        size += h.inserted - h.removed;
    r.text.reserve(size);
    // After a stop the hits cover only the part searched, and the rest is copied unchanged.
    appendReplaced(r.text, text, r, 0, r.hits.size(), 0, 0, text.size());
    return r;
}

void appendReplaced(QByteArray& out, const QByteArray& original, const ReplaceAllPass& pass,
                    size_t firstHit, size_t hitCount, qsizetype firstInserted, qsizetype from,
                    qsizetype to) {
    // firstInserted must be where firstHit's bytes start in pass.inserted, the sum of the inserted
    // sizes of earlier hits, and the hits given must lie in order between from and to.
    qsizetype at = from, taken = firstInserted;
    for (size_t i = firstHit; i < firstHit + hitCount; ++i) {
        const ReplaceAllPass::Hit& h = pass.hits[i];
        out.append(original.constData() + at, h.at - at);
        out.append(pass.inserted.constData() + taken, h.inserted);
        at = qsizetype(h.at) + h.removed;
        taken += h.inserted;
    }
    out.append(original.constData() + at, to - at);
}

} // namespace vorn
