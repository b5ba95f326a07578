#pragma once
// Searching document bytes (Windows-1252) for a text, with or without
// regard to case. Without it both sides are compared in capitals by the
// code page's own letter pairs: a-z, the accented letters, and the pairs
// outside the Latin-1 range (0x9A/0x8A, 0x9C/0x8C, 0x9E/0x8E, 0xFF/0x9F).
// The sharp s, the micro sign and the florin have no capital here and
// match only themselves.

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

// The capital that a byte is compared as when case does not matter.
unsigned char searchCapital(unsigned char byte);

// Whether `find` stands in `text` at byte offset `pos` (a find text that
// would run past the end does not). An empty find text stands everywhere
// from 0 to the text's length.
bool matchesAt(const QByteArray& text, qsizetype pos, const QByteArray& find, bool matchCase);

// Whether two texts are equal, with or without regard to case.
bool sameText(const QByteArray& a, const QByteArray& b, bool matchCase);

// The first offset at or after `from` where `find` stands, or -1.
// Linear in the length of the text for a find text of fixed length.
qsizetype findText(const QByteArray& text, const QByteArray& find, qsizetype from, bool matchCase);

// The first offset in [from, before) where `find` stands (it may run past
// `before`, not past the text's end), or -1. A few nanoseconds a byte.
qsizetype findTextBefore(const QByteArray& text, const QByteArray& find, qsizetype from,
                         qsizetype before, bool matchCase);

// Every match replaced, left to right, in one pass: each search starts just
// after the previous match, so no replacement is searched again.
struct ReplaceAllPass {
    enum class End {
        Done,     // the whole text was searched (or the last match ended it)
        Stopped,  // `pause` said stop: the matches before `stoppedAt` are replaced
        TooLarge, // the result would pass `maxBytes`: `text` and `hits` are empty
    };
    // One replacement: `removed` bytes at `at` of the original text became
    // `inserted` bytes.
    struct Hit {
        int32_t at;
        int32_t removed;
        int32_t inserted;
    };
    End end = End::Done;
    QByteArray text;           // the replaced text (the rest unchanged after a stop)
    std::vector<Hit> hits;     // in order
    QByteArray inserted;       // the bytes each hit became, one after another
    qsizetype stoppedAt = 0;   // where a stop left the search, in the original
    bool lastEndsText = false; // the last match ran to the end of the text
};

// `pause` runs before each stretch of `pauseEvery` positions (the first at
// 0) and returns false to stop. It may change `find` and `with`, which the
// pass reads afresh after it; an empty `find` stops the pass. A result longer
// than `maxBytes` is refused as soon as it would pass it.
inline constexpr qsizetype kReplacePauseBytes = 64 * 1024;
ReplaceAllPass replaceAll(const QByteArray& text, const QByteArray& find, const QByteArray& with,
                          bool matchCase, qsizetype maxBytes,
                          const std::function<bool(qsizetype at)>& pause = {},
                          qsizetype pauseEvery = kReplacePauseBytes);

// The same pass without building the replaced text (`text` stays empty),
// for a caller that applies the hits to its own copy.
ReplaceAllPass findReplacements(const QByteArray& text, const QByteArray& find,
                                const QByteArray& with, bool matchCase, qsizetype maxBytes,
                                const std::function<bool(qsizetype at)>& pause = {},
                                qsizetype pauseEvery = kReplacePauseBytes);

// Appends to `out` the original bytes from `from` to `to` with the pass's
// hits [firstHit, firstHit + hitCount), which lie within them, replaced;
// `firstInserted` is where the first of those hits' bytes start in
// `pass.inserted`.
void appendReplaced(QByteArray& out, const QByteArray& original, const ReplaceAllPass& pass,
                    size_t firstHit, size_t hitCount, qsizetype firstInserted, qsizetype from,
                    qsizetype to);

} // namespace vorn
