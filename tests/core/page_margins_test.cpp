/*
 * Checks the conversion of stored margins, counted as centimetres times 576, to centimetre text
 * with one decimal, and the conversion of text back again. formatMargin takes the decimal
 * separator as an argument. parseMargin accepts either a point or a comma, and it refuses values
 * beyond the 16-bit range and overlong texts.
 */
#include "core/print/page_margins.h"

#include <gtest/gtest.h>

using vorn::print::formatMargin;
using vorn::print::parseMargin;

TEST(PageMarginsTest, StoredValuesShowInCentimetresWithOneDecimal) {
    const struct {
        int stored;
        const char* point;
        const char* comma;
    } cases[] = {
        {1440, "2.5", "2,5"},    {1728, "3", "3"},        {1463, "2.5", "2,5"},
        {1008, "1.8", "1,8"}, // 1.75: the half goes to the even digit
        {1066, "1.9", "1,9"},    {0, "0", "0"},           {-576, "-1", "-1"},
        {32767, "56.9", "56,9"}, {28, "0", "0"}, // 0.0486 cm
        {86, "0.1", "0,1"},      {-1008, "-1.8", "-1,8"},
    };
    // Each value is divided by 576 and rounded to one decimal. 1463 is 2.54 cm and shows as 2.5.
    // 1066 is 1.8507 cm and shows as 1.9. A whole result such as 1728 (3 cm) shows no decimal at
    // all.
    for (const auto& c : cases) {
        EXPECT_EQ(formatMargin(c.stored, u'.'), c.point) << c.stored;
        EXPECT_EQ(formatMargin(c.stored, u','), c.comma) << c.stored;
    }
}

TEST(PageMarginsTest, BoxTextsReadAsCentimetresTimes576) {
    const struct {
        const char* text;
        int stored;
    } cases[] = {
        {"2.5", 1440},
        {"2,5", 1440},
        {"3", 1728},
        {"2,54", 1463},
        {"abc", 0},
        {"", 0},
        {"-1", -576},
        {" 2 . 5 ", 1440},
        {"2.5cm", 1440},
        {"1,5.3", 864},
        {".5", 288},
        {"+1", 576},
        {"0.0625", 36},
        {"1.75", 1008},
        // Halves go to the even integer.
        {"0.0078125", 4},
        {"0,0234375", 14}, // 4.5 and 13.5 exactly
        {"0,000868055555555555", 0},
        {"0,0026041666666", 1}, // just below a half
        {"56,88", 32763},
        {"-56,88", -32763},
        {"00000000000000000001", 576},
        {"x2", 0},
        {"-", 0},
        {"--1", 0},
    };
    // Every text here gives a value, and unreadable text gives 0. Blanks anywhere are ignored.
    // Reading stops at the first character that cannot continue the number, so '1,5.3' reads as
    // 1.5, which is 864. The product with 576 rounds half to even.
    for (const auto& c : cases) {
        const auto value = parseMargin(QString::fromUtf8(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.stored) << c.text;
    }
}

TEST(PageMarginsTest, ValuesBeyondSixteenBitsAreRefused) {
    // 57 cm is 32832, and 56.89 cm rounds to 32769; both are above 32767.
    for (const char* text : {"57", "56.89", "-57", "999999999999999999999"})
        EXPECT_FALSE(parseMargin(QString::fromUtf8(text)).has_value()) << text;
    // A text longer than any margin needs is refused without being read.
    EXPECT_FALSE(parseMargin(QString(5000, u'1')).has_value());
    // 1000 blanks followed by one digit are still read, as 1 cm, so the length refusal does not
    // reject this text.
    EXPECT_EQ(parseMargin(QString(1000, u' ') + "1"), 576);
}
