/*
 * Checks the conversions between doubles and text done by the legacy number helpers. toInt16 and
 * toInt32 round half to even and then refuse anything outside the target range, including NaN and
 * infinities. parseNumber must accept the whole text or nothing, while leadingNumber reads only
 * the number a text begins with and gives 0 when there is none. Both are checked through the
 * QString and std::string_view overloads, which must agree. numberText writes a double back as
 * decimal text.
 */
#include "core/base/legacy_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorn;

TEST(LegacyNumber, RoundsHalfToEvenIntoSixteenBitsWithRangeCheck) {
    struct Case {
        double in;
        std::optional<int16_t> out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes before the range check. 32767.5 rounds to the even 32768 and is refused.
    // -32768.5 rounds to the even -32768 and is kept. 32767.4 rounds down and is kept.
    const Case cases[] = {
        {2.5, 2},         {3.5, 4},      {-2.5, -2},  {-3.5, -4},       {0.5, 0},
        {1.5, 2},         {2.4999, 2},   {2.5001, 3}, {-0.4, 0},        {32767, 32767},
        {32767.4, 32767}, {32767.5, {}}, {32768, {}}, {-32768, -32768}, {-32768.5, -32768},
        {-32769, {}},     {1e10, {}},    {inf, {}},   {-inf, {}},       {std::nan(""), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toInt16(c.in), c.out) << c.in;
}

TEST(LegacyNumber, ThirtyTwoBitRange) {
    EXPECT_EQ(toInt32(-2147483640.0), -2147483640);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_EQ(toInt32(2147483648.0), std::nullopt);
    // -2147483648.5 rounds half to even to -2147483648, the lowest int32 value, so it is accepted.
    EXPECT_EQ(toInt32(-2147483648.5), -2147483648LL);
    EXPECT_EQ(toInt32(-2147483649.0), std::nullopt);
}

TEST(LegacyNumber, ParsesAWholeTextStrictly) {
    struct Case {
        const char* in;
        std::optional<double> out;
    };
    // Blanks and tabs around the number are allowed, as are a sign, a leading or trailing point,
    // and an exponent written with E or D ('1D2' is 100). Any other character, a second sign, an
    // empty exponent, a thousands comma or a hex prefix makes the whole text invalid.
    const Case cases[] = {
        {"0", 0},      {"12", 12},   {" 12 ", 12},    {"\t-7\t", -7}, {"+3", 3},     {"2.5", 2.5},
        {".5", 0.5},   {"5.", 5},    {"-.25", -0.25}, {"1e3", 1000},  {"1E+2", 100}, {"25e-1", 2.5},
        {"1D2", 100},  {"007", 7},   {"", {}},        {"   ", {}},    {"abc", {}},   {"12pt", {}},
        {"1 2", {}},   {".", {}},    {"-", {}},       {"+-1", {}},    {"1e", {}},    {"1e+", {}},
        {"1,000", {}}, {"&H10", {}}, {"- 5", {}},     {"1.2.3", {}},  {"0x10", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumber(QString::fromLatin1(c.in)), c.out) << '"' << c.in << '"';
        EXPECT_EQ(parseNumber(std::string_view(c.in)), c.out) << '"' << c.in << '"';
    }
    // Overflow is not an error: an exponent too large gives infinity, and one too small gives 0.
    EXPECT_EQ(parseNumber(QStringLiteral("1e999")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNumber(QStringLiteral("1e-999")), 0.0);
    // Characters outside Latin-1 never pass as digits.
    EXPECT_EQ(parseNumber(QStringLiteral("１２")), std::nullopt);
}

TEST(LegacyNumber, ReadsTheNumberATextBeginsWith) {
    struct Case {
        const char* in;
        double out;
    };
    // The longest valid prefix is read and the rest is ignored. '12e' and '12e+' stop before the
    // incomplete exponent and give 12. '1.2.3' stops at the second point. A lone sign or '--5'
    // gives 0. Leading blanks, tabs and newlines are skipped.
    const Case cases[] = {
        {"12pt", 12},
        {"abc", 0},
        {"", 0},
        {"  \t\n42x", 42},
        {"-3.75cm", -3.75},
        {".5", 0.5},
        {"+8", 8},
        {"1e3", 1000},
        {"12e", 12},
        {"12e+", 12},
        {"2E-1z", 0.2},
        {"1d2", 100},
        {"1.2.3", 1.2},
        {"-", 0},
        {".", 0},
        {"--5", 0},
        {"1 2", 1},
        {"-2147483640", -2147483640.0},
        {"16777215", 16777215},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.in)), c.out) << '"' << c.in << '"';
        EXPECT_EQ(leadingNumber(std::string_view(c.in)), c.out) << '"' << c.in << '"';
    }
    EXPECT_TRUE(std::isinf(leadingNumber(QStringLiteral("9e999"))));
}

TEST(LegacyNumber, WritesNumbersAsDecimalTextWithoutLeadingBlank) {
    // Negative zero prints as '0', integers of up to 15 digits print in full, and 1e20 switches to
    // exponent form with a capital E and a sign.
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(12), "12");
    EXPECT_EQ(numberText(-2147483640.0), "-2147483640");
    EXPECT_EQ(numberText(12.5), "12.5");
    EXPECT_EQ(numberText(1e20), "1E+20");
    EXPECT_EQ(numberText(123456789012345.0), "123456789012345");
}
