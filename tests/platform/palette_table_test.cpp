// The palettes the windows are tried under are what the application shows
// while a test runs under them, the style's own included, though the table
// is made before the application exists.
#include "palettes.h"
#include "platform/readable_colour.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class PaletteTableTest : public vorn::test::PerPalette<::testing::Test> {};

TEST_P(PaletteTableTest, ATestReadsTheColoursTheWindowsShow) {
    const QPalette tried = GetParam().palette();
    const QPalette shown = QApplication::palette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(tried.color(QPalette::Active, role).name().toStdString(),
                  shown.color(QPalette::Active, role).name().toStdString())
            << int(role);
    const bool darkText =
        vorn::platform::contrastRatio(tried.color(QPalette::WindowText), Qt::black) < 4.5;
    EXPECT_EQ(GetParam().dark, !darkText);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTableTest, ::testing::ValuesIn(vorn::test::allPalettes()),
                         vorn::test::PaletteName());

} // namespace
