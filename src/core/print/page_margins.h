#pragma once
// Page margins as the settings keep them: centimetres x 576, in a 16-bit
// field. Printing uses the stored numbers as twips unchanged.

#include <QChar>
#include <QString>
#include <optional>

namespace vorn::print {

constexpr int kMarginUnitsPerCm = 576;
constexpr int kDefaultTopMargin = 1440; // 2.5 cm
constexpr int kDefaultBottomMargin = 1440;
constexpr int kDefaultLeftMargin = 1728; // 3 cm
constexpr int kDefaultRightMargin = 1728;
// Longest margin text read; a longer one is refused like an oversized number.
constexpr qsizetype kMaxMarginTextLength = 1024;

// The stored value in centimetres, rounded to one decimal (a half to the even
// digit), without trailing zeros: 1440 -> "2.5", 1728 -> "3".
QString formatMargin(int stored, QChar decimalSeparator);

// Reads a margin box: blanks are skipped, the number runs from the start of
// the text to the first character that cannot continue it, "." and "," both
// separate the decimals, and a text that does not begin with a number reads
// as 0. Returns the centimetres x 576 rounded to the nearest integer (a half
// to the even one), or nullopt when that does not fit 16 bits.
std::optional<int> parseMargin(const QString& text);

} // namespace vorn::print
