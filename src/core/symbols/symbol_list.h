#pragma once
// Symbol lists: a count and, per symbol, a title and a code (one graphic
// cell), as the symbol window keeps them, and the *.vns file that stores
// them. Titles and codes are document bytes (Windows-1252), never checked.

#include "core/base/limits.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace vorn {

// kMaxSymbols, kMaxSymbolFileBytes, kMaxSymbolTitleBytes and
// kMaxSymbolCodeBytes: core/base/limits.h.

struct SymbolList {
    // Index 0 of both is a spare slot, never listed nor stored; symbol k
    // (1-based) is titles[k], codes[k]. Both always have count() + 1 entries.
    std::vector<QByteArray> titles{QByteArray()};
    std::vector<QByteArray> codes{QByteArray()};
    int count() const { return int(titles.size()) - 1; }
};

// The file's bytes: " n " CR LF, then each title and code on a line of its
// own, every line ended by CR LF. A value that would not read back bare (a
// comma, a line break, a blank at either end, a double quote first) is
// written between double quotes; any other as it is. nullopt when the list
// cannot be written so that readSymbolList gives it back whole (a value
// that needs quotes and holds a double quote, one that begins with a double
// quote, a value past its limit, a file past kMaxSymbolFileBytes); `why` then
// says which, as the end of a sentence.
std::optional<QByteArray> writeSymbolList(const SymbolList& list, QString* why = nullptr);

// Reads the symbols a file holds: the count, then each title and code as a
// field of comma-separated list input (so a comma in a title cuts it). The
// count must be a whole number from 0 to kMaxSymbols, and no title or code may
// be longer than its limit. nullopt when the file is not such a
// symbol list or ends before its last symbol; `why` then says which, as the
// end of a sentence ("it ends after 2 of its 3 symbols.").
std::optional<SymbolList> readSymbolList(const QByteArray& bytes, QString* why = nullptr);

// A title the user types must be one writeSymbolList can write: no longer
// than kMaxSymbolTitleBytes, and no double quote that the file cannot keep.
bool isStorableSymbolTitle(const QByteArray& title);

// Reads one field of comma-separated list input at `pos` and moves past its
// end (the comma or the line end). nullopt at the end of the input.
std::optional<QByteArray> readListField(const QByteArray& bytes, qsizetype& pos);

} // namespace vorn
