#pragma once
// The case commands of the textual edition on document bytes (Windows-1252):
// capitals, small letters, inverted case and accent removal. They follow a
// fixed table of codes, never the locale, and map one byte to one byte, so a
// converted selection keeps its length (the sharp s stays one letter).
//
// Markup is left alone: the letter after a style mark's Chr(11) and the six
// hex digits after a graphic cell's Chr(158) are case-sensitive, and turning
// them into small letters would break the run or the cell.

#include <QByteArray>

namespace vorn {

enum class CaseCommand { Capitals, Small, Invert, RemoveAccents };

// One byte by the command's table, markup not considered.
unsigned char convertCaseByte(CaseCommand command, unsigned char byte);

// `text` converted. `before` is the text just before it (its last 7 bytes
// are enough): a selection that starts inside a mark or a cell leaves the
// rest of that mark or cell alone too.
QByteArray convertCase(CaseCommand command, const QByteArray& text,
                       const QByteArray& before = QByteArray());

} // namespace vorn
