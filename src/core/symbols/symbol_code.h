#pragma once
// A symbol's code and its 4 x 6 pixels. Pixel (c, r), column 1-4 from the
// left and row 1-6 from the top, is bit c - 1 of the row's digit, character
// r + 1 of the code; pixel index (r - 1) * 4 + (c - 1) in the arrays here.

#include <QByteArray>
#include <QPoint>
#include <array>
#include <vector>

namespace vorn {

using SymbolPixels = std::array<bool, 24>;

// The value of an upper-case hexadecimal digit "1"-"9", "A"-"F"; 0 for
// anything else ("0", lower case, other characters).
int symbolDigitValue(char c);

// The code drawn for editing: the characters at places 2 to 7, whatever the
// first is; a row whose character is not a non-zero upper-case digit (or is
// missing) stays clear.
SymbolPixels symbolCodePixels(const QByteArray& code);

// The code of a drawing: Chr(158) and one upper-case digit per row.
QByteArray symbolPixelsCode(const SymbolPixels& pixels);

// The dots of the list's thumbnail, as (c, r): the text's hexadecimal digits
// in order wherever they stand, "0" moving down a row without a dot, other
// characters skipped. Rows past 6 are drawn too (the picture clips them).
std::vector<QPoint> symbolThumbnailDots(const QByteArray& text);

} // namespace vorn
