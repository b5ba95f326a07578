// The calculator characters by keyboard under a window manager: the
// character table and the quick bar, docked and floating, reached, used and
// left with keys alone, and the keyboard back where typing goes on.
#include "desktop_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/quick_bar_codes.h"
#include "common/settings.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

using namespace vorn::test::desktop;

namespace {

void press(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i)
        pressKey(key);
}

QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (int code : codes)
        out += char(code);
    return out;
}

class CharacterKeysTest : public DesktopTest {
protected:
    // What the box holds, without the blank the graphical edition's box ends in.
    static QByteArray typed(const QWidget* box) { return textOf(box).trimmed(); }
    static bool currentCellIs(const CaracterTableFrm& t, int code) {
        return t.Grid1->currentRow() == (code - 32) / 14 &&
               t.Grid1->currentColumn() == (code - 32) % 14;
    }
    static CaracterTableFrm* openTable() {
        EditTextFrm::instance().VerTabeladecaracteres();
        CaracterTableFrm* t = CaracterTableFrm::loaded();
        if (t && waitFor([t] { return keyboardIn(t->Grid1); })) return t;
        ADD_FAILURE() << "no keyboard in the table's grid: " << keyboardReport();
        return nullptr;
    }
};

TEST_F(CharacterKeysTest, TheCharacterTableInsertsByKeysAndEscapeLeavesTypingInTheDocument) {
    QWidget* box = openDocument(1);
    ASSERT_TRUE(box);
    CaracterTableFrm* t = openTable();
    ASSERT_TRUE(t);
    const QString font = gChrTbFnt;

    // Alpha, 140: from the first cell, seven rows down and ten cells across.
    press(Qt::Key_Down, 7);
    press(Qt::Key_Right, 10);
    ASSERT_TRUE(waitFor([t] { return currentCellIs(*t, 140); }));
    EXPECT_EQ(gChrTbFnt, font);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitFor([box] { return textOf(box) == bytes({140}); }))
        << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // The angle, 128, by keypad Enter, then the blank by Space.
    t = openTable();
    ASSERT_TRUE(t);
    ASSERT_TRUE(currentCellIs(*t, 140));
    press(Qt::Key_Up);
    press(Qt::Key_Right, 2);
    ASSERT_TRUE(waitFor([t] { return currentCellIs(*t, 128); }));
    press(Qt::Key_Enter);
    EXPECT_TRUE(waitFor([box] {
        return textOf(box) == bytes({140, 128});
    })) << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    t = openTable();
    ASSERT_TRUE(t);
    t->Grid1->setCurrentCell(0, 0);
    press(Qt::Key_Space);
    EXPECT_TRUE(waitFor([box] {
        return textOf(box) == bytes({140, 128, 32});
    })) << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // Escape closes the table; typing goes on in the document.
    ASSERT_TRUE(openTable());
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([] { return !CaracterTableFrm::isLoaded(); }));
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([box] {
        return textOf(box) == bytes({140, 128, 32, 'z'});
    })) << textOf(box).toHex().data();
    EXPECT_EQ(gChrTbFnt, font);
}

TEST_F(CharacterKeysTest, F6ReachesTheDockedQuickBarWhoseKeysInsertAndGiveTheKeyboardBack) {
    QWidget* box = openDocument(2);
    ASSERT_TRUE(box);
    MDIFrm& f = MDIFrm::instance();
    ASSERT_TRUE(waitFor([&] { return f.Picture3->isVisible(); }));
    const auto& keys = *f.Command1;

    // A click inserts and leaves the keyboard in the document, as ever.
    ASSERT_TRUE(click(*keys[2], keys[2]->rect().center()));
    EXPECT_TRUE(waitFor([box] { return typed(box) == bytes({vorn::kQuickBarCodes[2]}); }))
        << typed(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // F6 puts the keyboard on the first key, alpha; the arrows move it.
    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_Right);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[1]); })) << keyboardReport();
    press(Qt::Key_Down);
    press(Qt::Key_Left);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[24]); })) << keyboardReport();
    press(Qt::Key_Space);
    const int angle = vorn::kQuickBarCodes[24];
    EXPECT_TRUE(waitFor([&] { return typed(box).endsWith(bytes({angle})); }))
        << typed(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // F6 lands on the first key every time; Return presses it.
    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        return typed(box).endsWith(bytes({angle, 140}));
    })) << typed(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    // Escape, or F6 again, leaves the bar.
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F6}) {
        press(Qt::Key_F6);
        ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
        press(leave);
        EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    }

    // The layout key "Docked at the right", past the last key of the first
    // row: the bar moves and the keyboard goes back to the document.
    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_Right, 23);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[23]); })) << keyboardReport();
    press(Qt::Key_Right);
    press(Qt::Key_Down, 2);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[74]); })) << keyboardReport();
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return f.Picture4->isVisible() && !f.Picture3->isVisible(); }));
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    press(Qt::Key_F6);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[78]); })) << keyboardReport();
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] {
        return typed(box).endsWith(bytes({140, 'z'}));
    })) << typed(box).toHex().data();
}

TEST_F(CharacterKeysTest, F6ReachesTheFloatingQuickBarAndEscapeClosesIt) {
    gCharTool = 2;
    QWidget* box = openDocument(1);
    ASSERT_TRUE(box);
    CaracterToolbarFrm* bar = CaracterToolbarFrm::loaded();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(waitFor([bar] { return xViewable(*bar); }));
    const auto& keys = bar->Command1;

    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[18]); })) << keyboardReport();
    press(Qt::Key_Return);
    const int delta = vorn::kQuickBarCodes[18];
    EXPECT_TRUE(waitFor([&] { return textOf(box) == bytes({delta}); }))
        << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // F6 there and back; the bar stays.
    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_F6);
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    EXPECT_TRUE(bar->isVisible());

    // Escape closes the bar, as its close box does.
    press(Qt::Key_F6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([] { return !CaracterToolbarFrm::isLoaded(); }));
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] {
        return textOf(box) == bytes({delta, 'z'});
    })) << textOf(box).toHex().data();
}

} // namespace
