// The character windows under each desktop palette: the quick bar's keys,
// the character table's glyphs and the symbol previews stand plainly from
// what they are drawn on.

#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "common/symbol_model.h"
#include "platform/focus_mark.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "text/edit_text_fixture.h"

#include "focus_mark_check.h"
#include "palettes.h"
#include "reading_contrast.h"
#include "symbol_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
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

// The current cell shows as chosen, in the highlight, and its glyph reads on
// it (the desktop's selected text stands 3.69:1 on the style's own blue, and
// 2.43:1 under the mid-grey dark scheme), whether the table has the keyboard
// or not.
TEST_P(CharsetPaletteTest, TheCurrentCellsGlyphReadsOnTheHighlight) {
    CaracterTableFrm& table = CaracterTableFrm::instance();
    table.show();
    QTableWidget& grid = *table.Grid1;
    grid.setCurrentCell(2, 5); // "A"
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    for (const bool keyboard : {true, false}) {
        QApplication::setActiveWindow(&table);
        (keyboard ? static_cast<QWidget*>(&grid) : table.Combo1)->setFocus();
        QApplication::processEvents();
        // Inside the ring that marks the cell while the table has the keyboard.
        const int ring = vorn::platform::focusMarkWidth() + 1;
        const QRect cell = grid.visualItemRect(grid.item(2, 5)).adjusted(ring, ring, -ring, -ring);
        const vorn::test::Reading glyph = readingContrast(grid.viewport()->grab(cell).toImage());
        const std::string what = keyboard ? "with the keyboard" : "without it";
        EXPECT_EQ(glyph.ground.name().toStdString(), highlight.name().toStdString()) << what;
        EXPECT_GE(glyph.contrast, 4.5) << what << ": " << glyph.ink.name().toStdString() << " on "
                                       << glyph.ground.name().toStdString();
    }
}

TEST_P(CharsetPaletteTest, SymbolPreviewsShowTheirPixels) {
    vorn::test::writeFile(gDefltSmb, " 1 \r\nBox\r\n\x9e"
                                     "F9999F\r\n");
    SymbolFrm& w = SymbolFrm::instance();
    w.show();
    // Both previews show the symbol as printed, black on white: the list's
    // thumbnail of it, and the editor's preview with one pixel set, whose
    // code is read back from it.
    const QImage listed = w.Picture29->grab().toImage();
    // The box's corner set, the pixel within it clear.
    EXPECT_EQ(w.Picture29->Point(1, 1), 0);
    EXPECT_EQ(w.Picture29->Point(2, 2), 0xFFFFFF);
    w.SSTab1->setCurrentIndex(1);
    w.Command5_Click();
    w.Picture_MouseUp(1);
    const QImage drawn = w.Picture26->grab().toImage();
    EXPECT_EQ(w.Picture26->Point(1, 1), 0);
    EXPECT_EQ(w.Picture26->Point(2, 2), 0xFFFFFF);
    for (const QImage& preview : {listed, drawn}) {
        QStringList colours;
        for (const QRgb colour : vorn::test::colourCounts(preview).keys())
            colours << QColor(colour).name();
        colours.sort();
        EXPECT_EQ(colours, QStringList({"#000000", "#ffffff"})) << colours.join(' ').toStdString();
    }
    EXPECT_EQ(w.Text3->Text(), QByteArray("\x9e"
                                          "100000"));
}

// On a first day the symbol list is empty: while it has the keyboard, as the
// window opens and after its Open dialog is cancelled, a ring shows round
// its inside, plain under every palette.
TEST_P(CharsetPaletteTest, TheEmptySymbolListShowsThatItHasTheKeyboard) {
    MostrarSymbolFrm(0);
    SymbolFrm* w = SymbolFrm::loaded();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->List1->count(), 0);
    vorn::test::expectPlainFocusMarkAtOpening(*w->List1, *w->Command12, "at opening");
    ui_->expect(vorn::platform::UiAnswer::cancelled(vorn::platform::UiKind::OpenFile));
    w->Command12->setFocus();
    w->Command12_Click();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->List1));
    const QImage on = vorn::test::grabAround(*w->List1);
    const QImage off = vorn::test::renderAround(*w->List1, *w->Command12, Qt::TabFocusReason);
    EXPECT_NE(on, off);
    vorn::test::expectPlainSides(vorn::test::readFocusMark(on, off), "after a cancelled Open");
}

INSTANTIATE_TEST_SUITE_P(Palettes, CharsetPaletteTest,
                         ::testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());
