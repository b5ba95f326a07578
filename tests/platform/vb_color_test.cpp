/*
 * Checks the conversion between stored colour numbers and QColor. A packed value keeps red in its
 * lowest byte, green next and blue above it, and a few values just above INT32_MIN pick a role
 * from the given palette; the other values tested give an invalid colour. colorFromVbText reads
 * settings text, and vbColorValue and vbColorText turn a colour back into its number.
 */
#include "platform/vb_color.h"

#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

// Each role gets a distinct colour, so a wrong role shows up as a wrong colour; grey text comes
// from the Disabled group, not Active.
QPalette testPalette() {
    QPalette p;
    p.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    p.setColor(QPalette::Active, QPalette::Base, QColor(250, 251, 252));
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
    p.setColor(QPalette::Active, QPalette::Button, QColor(40, 50, 60));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 129, 130));
    return p;
}

} // namespace

TEST(VbColor, RgbValuesAreBlueGreenRed) {
    const QPalette p = testPalette();
    EXPECT_EQ(colorFromVb(0, p), QColor(0, 0, 0));
    EXPECT_EQ(colorFromVb(255, p), QColor(255, 0, 0));
    EXPECT_EQ(colorFromVb(0x00FF00, p), QColor(0, 255, 0));
    EXPECT_EQ(colorFromVb(16777215, p), QColor(255, 255, 255));
    // 0x123456: low byte 0x56 is red, 0x34 green, high byte 0x12 blue.
    EXPECT_EQ(colorFromVb(0x123456, p), QColor(0x56, 0x34, 0x12));
}

TEST(VbColor, SystemColoursFollowThePalette) {
    const QPalette p = testPalette();
    // -2147483640 is INT32_MIN + 8 and gives the same colour as kVbWindowText, the palette's Text.
    EXPECT_EQ(colorFromVb(-2147483640, p), QColor(1, 2, 3)); // window text
    EXPECT_EQ(colorFromVb(kVbWindowText, p), QColor(1, 2, 3));
    EXPECT_EQ(colorFromVb(kVbWindowBackground, p), QColor(250, 251, 252));
    EXPECT_EQ(colorFromVb(INT32_MIN + 13, p), QColor(10, 20, 30));    // highlight
    EXPECT_EQ(colorFromVb(INT32_MIN + 15, p), QColor(40, 50, 60));    // button face
    EXPECT_EQ(colorFromVb(INT32_MIN + 17, p), QColor(128, 129, 130)); // grey text
}

TEST(VbColor, OtherValuesAreNoColour) {
    const QPalette p = testPalette();
    for (int64_t v : {int64_t(16777216), int64_t(-1), int64_t(INT32_MIN + 25),
                      int64_t(INT32_MIN + 31), int64_t(INT32_MIN) - 1})
        EXPECT_FALSE(colorFromVb(v, p).isValid()) << v;
}

TEST(VbColor, StoredTextReadsLikeTheSettingsFile) {
    const QPalette p = testPalette();
    EXPECT_EQ(colorFromVbText("-2147483640", p), QColor(1, 2, 3));
    EXPECT_EQ(colorFromVbText(" 255", p), QColor(255, 0, 0));
    EXPECT_EQ(colorFromVbText("254.5", p), QColor(254, 0, 0)); // half to even
    // Text that is not a number reads as 0, black, not as an invalid colour.
    EXPECT_EQ(colorFromVbText("abc", p), QColor(0, 0, 0));
    // 1e20 lies far beyond the packed values, so the colour is invalid.
    EXPECT_FALSE(colorFromVbText("1e20", p).isValid());
}

TEST(VbColor, ColourBackToStoredValue) {
    EXPECT_EQ(vbColorValue(QColor(255, 0, 0)), 255);
    EXPECT_EQ(vbColorValue(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(vbColorText(QColor(255, 255, 255)), "16777215");
    EXPECT_EQ(vbColorText(QColor(0, 0, 0, 0)), "0"); // alpha dropped
    // A round trip over packed values needs no system colour, so an empty palette will do.
    for (int v : {0, 1, 0x00FF00, 0xABCDEF, 16777215})
        EXPECT_EQ(vbColorValue(colorFromVb(v, QPalette())), v);
}
