/*
 * Converts page margins between the stored integer (centimetres times 576) and the text of a
 * margin box, rounding a half to the even value both ways through one integer helper. formatMargin
 * rounds to tenths of a centimetre. parseMargin gathers the typed digits into one integer mantissa
 * with a count of decimals and divides once, so no floating point enters the result.
 */
#include "core/print/page_margins.h"

#include <cstdint>
#include <limits>

namespace vorn::print {

namespace {

// numerator / denominator rounded to the nearest integer, a half to the even
// one; `beyond` says the true numerator is a little larger than given.
int64_t roundHalfEven(int64_t numerator, int64_t denominator, bool beyond = false) {
    // Works on the magnitude, so rounding is symmetric: 5/2 gives q=2 with twice equal to the
    // denominator and q even, so it stays 2; 7/2 gives q=3, odd, so 4.
    const bool negative = numerator < 0;
    const int64_t n = negative ? -numerator : numerator;
    int64_t q = n / denominator;
    const int64_t twice = 2 * (n % denominator);
    // `beyond` turns an exact tie into a round-up, since the dropped digits put the true value
    // just above the half.
    if (twice > denominator || (twice == denominator && (beyond || q % 2 == 1))) ++q;
    return negative ? -q : q;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QString formatMargin(int stored, QChar decimalSeparator) {
    // Example: 1440*10/576 is exactly 25, giving whole 2 and digit 5, "2.5"; 1728 gives 30, digit
    // 0, so "3" with no separator.
    const int64_t tenths = roundHalfEven(int64_t(stored) * 10, kMarginUnitsPerCm);
    const int64_t whole = (tenths < 0 ? -tenths : tenths) / 10;
    const int64_t digit = (tenths < 0 ? -tenths : tenths) % 10;
    QString out = tenths < 0 ? QStringLiteral("-") : QString();
    out += QString::number(whole);
    if (digit != 0) out += decimalSeparator + QString::number(digit);
    return out;
}

std::optional<int> parseMargin(const QString& text) {
    if (text.size() > kMaxMarginTextLength) return std::nullopt;
    // Any value of 57 cm or more is out of range: whole parts beyond this
    // stop being accumulated, fraction digits beyond 12 only break ties.
    constexpr int64_t kWholeLimit = 1000;
    constexpr int kMaxFractionDigits = 12;
    bool negative = false, signSeen = false, separatorSeen = false, tooLarge = false;
    bool beyond = false, digitsSeen = false;
    int64_t mantissa = 0;
    int fractionDigits = 0;
    for (const QChar c : text) {
        if (isBlank(c)) continue;
        // A sign counts only before any digit or separator, so "1-2" stops at the minus and reads
        // 1.
        if (!signSeen && !digitsSeen && !separatorSeen && (c == u'-' || c == u'+')) {
            signSeen = true;
            negative = c == u'-';
            continue;
        }
        if (!separatorSeen && (c == u'.' || c == u',')) {
            separatorSeen = true;
            continue;
        }
        // Any other character ends the number and what was read stands; text with no digits leaves
        // mantissa 0 and reads as 0.
        if (c < u'0' || c > u'9') break;
        digitsSeen = true;
        const int d = c.unicode() - u'0';
        if (!separatorSeen) {
            // Once the whole part reaches 1000, any further digit marks it too large instead of
            // growing the mantissa.
            if (mantissa >= kWholeLimit)
                tooLarge = true;
            else
                mantissa = mantissa * 10 + d;
        } else if (fractionDigits < kMaxFractionDigits) {
            mantissa = mantissa * 10 + d;
            ++fractionDigits;
        } else if (d != 0) {
            // Nonzero digits past twelve decimals only record that the value lies above what was
            // kept, which matters only on an exact tie.
            beyond = true;
        }
    }
    if (tooLarge) return std::nullopt;
    int64_t scale = 1;
    for (int i = 0; i < fractionDigits; ++i)
        scale *= 10;
    // Example: "2,5" gives mantissa 25 and scale 10, so 25*576/10 = 1440.
    const int64_t magnitude = roundHalfEven(mantissa * kMarginUnitsPerCm, scale, beyond);
    const int64_t value = negative ? -magnitude : magnitude;
    // The range is checked after the sign is applied, so the bound is the signed 16-bit range on
    // both sides.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int(value);
}

} // namespace vorn::print
