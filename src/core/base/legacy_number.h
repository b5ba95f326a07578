#pragma once
// The number rules that stored values and dialogs rely on, in one place:
// rounding half to even into 16- and 32-bit integers with a range check,
// strict parsing of a whole text as a number, and reading the number that a
// text begins with. Decimal point is always "."; no locale is consulted.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

// Rounds to the nearest whole number; an exact half goes to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Rounds half to even, then checks the range: nullopt when the result lies
// outside the type's range or the value is not a number (NaN, infinity).
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);

// The whole text as a number: optional blanks (space, tab) around, an
// optional sign, digits with an optional "." and fraction (at least one
// digit), an optional exponent ("E" or "D", either case, optional sign,
// digits). Anything else, the empty text included, is not a number.
std::optional<double> parseNumber(QStringView text);
std::optional<double> parseNumber(std::string_view text);

// The number that the text begins with: leading blanks (space, tab, line
// feed) skipped, then as much of sign, digits, "." and exponent as forms a
// number; reading stops at the first character that cannot continue it.
// No number gives 0. A number too large for a double gives +-infinity.
double leadingNumber(QStringView text);
double leadingNumber(std::string_view text);

// Decimal text of a number, without a leading blank: whole numbers below
// 1E+15 in plain digits, others with up to 15 significant digits ("1E+20").
QString numberText(double value);

// Shorthands for the common compositions.
inline std::optional<int16_t> parseInt16(QStringView text) {
    auto v = parseNumber(text);
    return v ? toInt16(*v) : std::nullopt;
}

} // namespace vorn
