// The symbol window by keys alone, through the X server: Return on a symbol
// inserts it, and the drawing grid is one Tab stop whose cells the arrows
// go through, Space sets and a ring shows.
#include "desktop_support.h"

#include "charset/SymbolFrm.h"
#include "common/settings_record.h"
#include "platform/text_box.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>

using namespace vorn::test::desktop;

namespace {

const QByteArray kMark(1, char(158));

class SymbolKeysTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        gDefltSmb = path("Default.vns");
        vorn::test::writeFile(gDefltSmb, " 1 \r\nBox\r\n" + kMark + "F9999F\r\n");
    }
    void TearDown() override {
        if (SymbolFrm* w = SymbolFrm::loaded()) w->unloadNow();
        DesktopTest::TearDown();
    }
};

TEST_F(SymbolKeysTest, ReturnOnASymbolInsertsItAndKeepsTheKeyboardOnTheList) {
    QWidget* box = openDocument(1, "ab");
    ASSERT_TRUE(box);
    MostrarSymbolFrm(0);
    SymbolFrm* w = SymbolFrm::loaded();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(w->List1); })) << keyboardReport();
    ASSERT_EQ(w->List1->currentRow(), 0);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return textOf(box) == kMark + "F9999Fab"; })) << textOf(box).data();
    EXPECT_TRUE(SymbolFrm::isLoaded());
    EXPECT_TRUE(waitFor([&] { return keyboardIn(w->List1); })) << keyboardReport();
}

TEST_F(SymbolKeysTest, TheGridIsOneTabStopWalkedByArrowsAndSetBySpace) {
    ASSERT_TRUE(openDocument(1));
    MostrarSymbolFrm(1);
    SymbolFrm* w = SymbolFrm::loaded();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(w->Picture[0]); })) << keyboardReport();
    w->Command5_Click();
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    SymbolCell* cell = w->Picture[5]; // row 2, column 2
    ASSERT_TRUE(waitFor([&] { return keyboardIn(cell); })) << keyboardReport();
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return w->Text3->Text() == kMark + "020000"; }));

    // The ring, in the highlight colour, on the set (black) cell.
    const QImage shown = cell->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), cell->palette().color(QPalette::Highlight));
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::black));

    // Tab leaves the grid for the button after it; Shift+Tab comes back to
    // the cell last used, not to the grid's first.
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(w->Command5); })) << keyboardReport();
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(cell); })) << keyboardReport();
}

} // namespace
