// Colours taken from the desktop give way where they would not read on what
// they stand on; colours the user chose are shown as chosen.
#include "palettes.h"
#include "platform/readable_colour.h"
#include "platform/vb_color.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

TEST(ContrastRatioTest, IsTheGuidelinesOne) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::white, Qt::black, 21.0},
        {Qt::black, Qt::white, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x30, 0x8c, 0xc6), Qt::white, 3.69},
        {QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005)
            << c.a.name().toStdString() << " " << c.b.name().toStdString();
}

TEST(ReadableOnTest, KeepsWhatStandsAndGivesWayToInkOnPaperElse) {
    const struct {
        QColor colour, ground;
        double ratio;
        QColor shown;
    } cases[] = {
        {Qt::black, Qt::white, kTextContrast, Qt::black},
        {Qt::white, Qt::white, kTextContrast, Qt::black},                // a dark desktop's text
        {Qt::white, QColor(0x3d, 0x3d, 0x3d), kTextContrast, Qt::white}, // on its own ground
        {QColor(0x76, 0x76, 0x76), Qt::white, kTextContrast, QColor(0x76, 0x76, 0x76)}, // 4.54
        {QColor(0x77, 0x77, 0x77), Qt::white, kTextContrast, Qt::black},                // 4.48
        {QColor(0x77, 0x77, 0x77), Qt::white, kMarkContrast, QColor(0x77, 0x77, 0x77)},
        {QColor(0x28, 0x28, 0x28), QColor(0x22, 0x20, 0x20), kMarkContrast, Qt::white},
        {QColor(0x10, 0x10, 0x10), Qt::black, kTextContrast, Qt::white},
        {Qt::white, QColor(255, 224, 192), kTextContrast, Qt::black}, // on a light tint
        {QColor(0x3c, 0x60, 0x3d), QColor(0x3c, 0x60, 0x3d), kMarkContrast, Qt::white},
        {QColor(10, 20, 30, 0), Qt::white, kTextContrast, QColor(10, 20, 30)}, // alpha dropped
    };
    for (const auto& c : cases) {
        const QColor shown = readableOn(c.colour, c.ground, c.ratio);
        EXPECT_EQ(shown, c.shown) << c.colour.name().toStdString() << " on "
                                  << c.ground.name().toStdString();
        EXPECT_EQ(shown.alpha(), 255);
    }
    // Whatever the ground, what it gives stands out as text.
    for (int grey = 0; grey < 256; grey += 5) {
        const QColor ground(grey, grey, grey);
        EXPECT_GE(contrastRatio(readableOn(ground, ground, kTextContrast), ground), kTextContrast)
            << grey;
    }
}

TEST(ReadableOnTest, ShadedOnKeepsTheHueUntilItReads) {
    for (const QColor& ground : {QColor(Qt::white), QColor(0x3d, 0x3d, 0x3d), QColor(Qt::black),
                                 QColor(0xc0, 0xc0, 0xc0)}) {
        const QColor red = shadedOn(QColor(255, 0, 0), ground);
        EXPECT_GE(contrastRatio(red, ground), 4.5) << ground.name().toStdString();
        EXPECT_EQ(red.hue(), 0) << red.name().toStdString(); // still red
    }
    EXPECT_EQ(shadedOn(QColor(255, 0, 0), Qt::white), QColor(230, 0, 0));
    EXPECT_EQ(shadedOn(QColor(255, 0, 0), Qt::black), QColor(255, 0, 0)); // 5.3:1 already
}

// The one search for a colour that keeps its hue: it stands from every
// ground it is given, tries the other way where the first fails, and where
// nothing stands gives what stands furthest from the nearest ground.
TEST(ShadeStandingTest, KeepsTheHueAndStandsFromEveryGround) {
    const struct {
        const char* name;
        QColor colour;
        QList<QColor> grounds;
        double ratio;
    } cases[] = {
        {"highlight on a light window", QColor(0x30, 0x8c, 0xc6), {QColor(0xef, 0xef, 0xef)}, 4.5},
        {"highlight on window and face",
         QColor(0x30, 0x8c, 0xc6),
         {QColor(0xef, 0xef, 0xef), Qt::white, QColor(0xaa, 0xaa, 0xaa)},
         4.5},
        {"highlight on a dark window", QColor(0x12, 0x60, 0x8a), {QColor(0x22, 0x20, 0x20)}, 4.5},
        {"navy beside grey and black: only lighter stands",
         QColor(0, 0, 139),
         {QColor(0x80, 0x80, 0x80), Qt::black},
         3.0},
        {"green under black ink", QColor(61, 96, 60), {Qt::black}, 4.5},
    };
    for (const auto& c : cases) {
        const QColor shade = shadeStanding(c.colour, c.grounds, c.ratio);
        for (const QColor& ground : c.grounds)
            EXPECT_GE(contrastRatio(shade, ground), c.ratio)
                << c.name << ": " << shade.name().toStdString() << " on "
                << ground.name().toStdString();
        EXPECT_NEAR(shade.hsvHue(), c.colour.hsvHue(), 3) << c.name;
    }
    // No further than it takes: the green stands 4.5:1, not 6.3:1, under black.
    EXPECT_LT(contrastRatio(shadeStanding(QColor(61, 96, 60), {Qt::black}, 4.5), Qt::black), 5.0);
    // Red between black and white stands 4.0:1 at the least as it is; a
    // darker red stands further from the nearer of the two.
    const QColor red = shadeStanding(QColor(255, 0, 0), {Qt::black, Qt::white}, 4.5);
    EXPECT_GT(leastContrast(red, {Qt::black, Qt::white}), 4.3) << red.name().toStdString();
    EXPECT_EQ(red.hsvHue(), 0);
    // Nothing to stand from: the colour as it is, opaque.
    EXPECT_EQ(shadeStanding(QColor(10, 20, 30, 40), {}, 4.5), QColor(10, 20, 30));
}

// A colour the program pins shows as pinned under the style's own palette,
// though it stands under 4.5:1 there (pure red on white 4:1, black on the
// calculator's green 2.9:1); under any other it is kept where it reads, and
// shaded, its hue kept, just enough where it would not.
class PinnedColourTest : public vorn::test::PerPalette<::testing::Test> {};

TEST_P(PinnedColourTest, AsPinnedUnderTheStylesOwnPaletteElseReadable) {
    const bool own = GetParam().name == "Default";
    EXPECT_EQ(showsStylesOwnPalette(), own);
    const QPalette palette = GetParam().palette();
    const QColor red(255, 0, 0), green(61, 96, 60);
    const QColor base = palette.color(QPalette::Base), text = palette.color(QPalette::WindowText);
    const QColor ink = pinnedInk(red, base);
    const QColor ground = pinnedGround(green, text);
    if (own) {
        EXPECT_EQ(ink, red);
        EXPECT_EQ(ground, green);
        return;
    }
    if (contrastRatio(red, base) >= kTextContrast) {
        EXPECT_EQ(ink, red);
    } else {
        EXPECT_GE(contrastRatio(ink, base), kTextContrast) << ink.name().toStdString();
        EXPECT_EQ(ink.hsvHue(), 0) << ink.name().toStdString();
    }
    if (contrastRatio(green, text) >= kTextContrast) {
        EXPECT_EQ(ground, green);
    } else {
        EXPECT_GE(contrastRatio(ground, text), kTextContrast) << ground.name().toStdString();
        EXPECT_LT(contrastRatio(ground, text), 5.0) << ground.name().toStdString();
        EXPECT_NEAR(ground.hsvHue(), green.hsvHue(), 3) << ground.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PinnedColourTest, ::testing::ValuesIn(vorn::test::allPalettes()),
                         vorn::test::PaletteName());

QPalette documentPalette(const QColor& text, const QColor& base) {
    QPalette p;
    p.setColor(QPalette::Active, QPalette::Text, text);
    p.setColor(QPalette::Active, QPalette::Base, base);
    return p;
}

TEST(ShownColorsTest, SystemColoursReadOnTheirGroundChosenOnesAsChosen) {
    const QString windowText = QString::number(kVbWindowText);
    const QString windowBack = QString::number(kVbWindowBackground);
    const QPalette dark = documentPalette(Qt::white, QColor(0x3d, 0x3d, 0x3d));
    const QPalette light = documentPalette(Qt::black, Qt::white);
    const struct {
        const char* name;
        QString text, ground;
        QPalette palette;
        QColor shownText, shownGround;
    } cases[] = {
        {"system text on white, light desktop", windowText, "16777215", light, Qt::black,
         Qt::white},
        {"system text on white, dark desktop", windowText, "16777215", dark, Qt::black, Qt::white},
        {"system text on a chosen dark ground", windowText, "0", dark, Qt::white, Qt::black},
        {"both system, dark desktop", windowText, windowBack, dark, Qt::white,
         QColor(0x3d, 0x3d, 0x3d)},
        {"chosen text on the system ground", "16777215", windowBack, light, Qt::white, Qt::black},
        {"chosen text that reads on the system ground", "16711680", windowBack, light, Qt::blue,
         Qt::white},
        {"both chosen, shown as chosen though alike", "16777215", "16777215", dark, Qt::white,
         Qt::white},
        {"high contrast look", "8454016", "0", dark, QColor(128, 255, 128), Qt::black},
        {"no colour stands for the box's own", "-1", "16777216", dark, Qt::white,
         QColor(0x3d, 0x3d, 0x3d)},
    };
    for (const auto& c : cases) {
        const ShownColors shown = shownColors(c.text, c.ground, c.palette);
        EXPECT_EQ(shown.text, c.shownText) << c.name;
        EXPECT_EQ(shown.ground, c.shownGround) << c.name;
    }
}

TEST(ShownColorsTest, SystemValuesAreToldFromChosenOnes) {
    EXPECT_TRUE(isVbSystemColorText("-2147483640"));
    EXPECT_TRUE(isVbSystemColorText("-2147483643"));
    EXPECT_FALSE(isVbSystemColorText("16777215"));
    EXPECT_FALSE(isVbSystemColorText("0"));
    EXPECT_FALSE(isVbSystemColorText("-2147483623")); // index 25: no colour
    EXPECT_FALSE(isVbSystemColorText("abc"));
}

} // namespace
