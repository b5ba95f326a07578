#pragma once
// Searching document bytes (Windows-1252) for a text, with or without
// regard to case. Without it both sides are compared in capitals by the
// code page's own letter pairs: a-z, the accented letters, and the pairs
// outside the Latin-1 range (0x9A/0x8A, 0x9C/0x8C, 0x9E/0x8E, 0xFF/0x9F).
// The sharp s, the micro sign and the florin have no capital here and
// match only themselves.

#include <QByteArray>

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

} // namespace vorn
