// The character windows under each desktop palette: the quick bar's keys,
// the character table's glyphs and the symbol previews stand plainly from
// what they are drawn on.

#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "common/symbol_model.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "text/edit_text_fixture.h"

#include "palettes.h"
#include "reading_contrast.h"
#include "symbol_window_fixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using vorn::test::NamedPalette;
using vorn::test::readingContrast;

namespace {

class CharsetPaletteTest : public vorn::test::PerPalette<vorn::test::SymbolWindowTest> {};

} // namespace

TEST_P(CharsetPaletteTest, QuickBarKeysAndTableGlyphsRead) {
    CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
    bar.show();
    QPushButton& key = *bar.Command1[3];
    const vorn::test::Reading onKey = readingContrast(key.grab().toImage());
    EXPECT_GE(onKey.contrast, 4.5)
        << onKey.ink.name().toStdString() << " on " << onKey.ground.name().toStdString();

    CaracterTableFrm& table = CaracterTableFrm::instance();
    table.show();
    QTableWidget& grid = *table.Grid1;
    // "A", away from the current cell.
    const QRect cell = grid.visualItemRect(grid.item(2, 5));
    const vorn::test::Reading glyph = readingContrast(grid.viewport()->grab(cell).toImage());
    EXPECT_GE(glyph.contrast, 4.5)
        << glyph.ink.name().toStdString() << " on " << glyph.ground.name().toStdString();
}

TEST_P(CharsetPaletteTest, SymbolPreviewsShowTheirPixels) {
    vorn::test::writeFile(gDefltSmb, " 1 \r\nBox\r\n\x9e"
                                     "F9999F\r\n");
    SymbolFrm& w = SymbolFrm::instance();
    w.show();
    // The list's thumbnail of the symbol.
    EXPECT_GE(readingContrast(w.Picture29->grab().toImage()).contrast, 3.0);
    // The editor's preview: one pixel set, and the code read back from it.
    w.SSTab1->setCurrentIndex(1);
    w.Command5_Click();
    w.Picture_MouseUp(1);
    const vorn::test::Reading drawn = readingContrast(w.Picture26->grab().toImage());
    EXPECT_GE(drawn.contrast, 3.0)
        << drawn.ink.name().toStdString() << " on " << drawn.ground.name().toStdString();
    EXPECT_EQ(w.Text3->Text(), QByteArray("\x9e"
                                          "100000"));
}

INSTANTIATE_TEST_SUITE_P(Palettes, CharsetPaletteTest,
                         ::testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());
