/*
 * Parses and formats numbers with "." as the decimal point and no locale. scanNumber collects the
 * accepted mantissa and exponent into a C-form string and converts it with std::from_chars.
 * parseWhole demands that the number fill the text apart from blanks, while readLeading takes
 * whatever prefix forms a number. qAt and bAt let QStringView and byte strings share these
 * templates. toChecked rounds half to even and then checks the integer range.
 */
#include "core/base/legacy_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vorn {

namespace {

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool isExponentMark(char32_t c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Scans a number at `pos` of `text`. On success returns the number's value,
// advances `pos` past it and leaves the text after it alone. The exponent is
// taken only when digits follow it, so "12e" reads as 12 and stops at "e".
template <typename Text, typename At>
std::optional<double> scanNumber(const Text& text, std::size_t& pos, At at) {
    const std::size_t n = text.size();
    std::size_t i = pos;
    bool negative = false;
    // The sign is kept apart and applied at the end, so the string handed to from_chars holds only
    // the magnitude.
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    std::string digits; // mantissa in C form, then exponent
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < n && isDigit(at(i))) {
        digits += char(at(i++));
        ++intDigits;
    }
    if (i < n && at(i) == '.') {
        std::size_t j = i + 1;
        std::string frac;
        while (j < n && isDigit(at(j))) {
            frac += char(at(j++));
            ++fracDigits;
        }
        // The "." is taken only when a digit stands on either side of it. "5." reads as 5 with the
        // dot consumed, while "." or "+." alone is not a number.
        if (intDigits + fracDigits > 0) {
            if (!frac.empty()) digits += '.' + frac;
            i = j;
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    // A fraction without integer digits gets a leading zero: ".5" becomes "0.5".
    if (intDigits == 0) digits.insert(digits.begin(), '0');
    bool exponentNegative = false;
    // "d" and "D" are accepted as exponent marks; the string always gets "e". "1e+" reads as 1 and
    // stops at the "e", because no digit follows.
    if (i < n && isExponentMark(at(i))) {
        std::size_t j = i + 1;
        bool expNeg = false;
        if (j < n && (at(j) == '+' || at(j) == '-')) {
            expNeg = at(j) == '-';
            ++j;
        }
        if (j < n && isDigit(at(j))) {
            digits += 'e';
            if (expNeg) digits += '-';
            while (j < n && isDigit(at(j)))
                digits += char(at(j++));
            exponentNegative = expNeg;
            i = j;
        }
    }
    double value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The exponent's sign picks the result, and the sign applied at the end still holds: "1e400"
    // gives infinity, "-1e400" gives minus infinity, and "1e-400" gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large overflows.
        value = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    // pos moves only on success; every failure above returns with pos where it was.
    pos = i;
    return negative ? -value : value;
}

template <typename Text, typename At> std::optional<double> parseWhole(const Text& text, At at) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Only space and tab count as blanks here, while readLeading also skips line feeds.
    while (i < n && (at(i) == ' ' || at(i) == '\t'))
        ++i;
    auto value = scanNumber(text, i, at);
    if (!value) return std::nullopt;
    while (i < n && (at(i) == ' ' || at(i) == '\t'))
        ++i;
    if (i != n) return std::nullopt;
    return value;
}

template <typename Text, typename At> double readLeading(const Text& text, At at) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && (at(i) == ' ' || at(i) == '\t' || at(i) == '\n'))
        ++i;
    // When no number is found, the result is 0.
    return scanNumber(text, i, at).value_or(0.0);
}

auto qAt(QStringView text) {
    return [text](std::size_t i) { return char32_t(text[qsizetype(i)].unicode()); };
}
auto bAt(std::string_view text) {
    return [text](std::size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
}

template <typename Int> std::optional<Int> toChecked(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding comes before the range check: 32767.4 fits int16 as 32767, but 32767.5 rounds to
    // the even 32768 and is rejected.
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

} // namespace

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    // An exact half goes to whichever neighbour is even: -2.5 has floor -3 (odd), so it gives -2,
    // while -3.5 has floor -4 (even) and stays -4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<int16_t> toInt16(double value) {
    return toChecked<int16_t>(value);
}
std::optional<int32_t> toInt32(double value) {
    return toChecked<int32_t>(value);
}

std::optional<double> parseNumber(QStringView text) {
    return parseWhole(text, qAt(text));
}
std::optional<double> parseNumber(std::string_view text) {
    return parseWhole(text, bAt(text));
}

double leadingNumber(QStringView text) {
    return readLeading(text, qAt(text));
}
double leadingNumber(std::string_view text) {
    return readLeading(text, bAt(text));
}

QString numberText(double value) {
    // The comparison is also true for -0, so it prints "0" without a sign.
    if (value == 0) return QStringLiteral("0"); // also -0
    // Whole values below 1e15 are printed as integer digits, so 1234.0 gives "1234". 1e15 itself
    // goes to the 'g' format below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    QString s = QString::number(value, 'g', 15);
    // Exponent as "E+20" / "E-07", not "e+20".
    const qsizetype e = s.indexOf('e');
    // Only the first "e" is changed, so "1e+20" becomes "1E+20".
    if (e >= 0) s[e] = 'E';
    return s;
}

} // namespace vorn
