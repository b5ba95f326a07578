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
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

using namespace vorn::test::desktop;

namespace {

// The X keysyms of the keys pressed here.
constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kEscape = 0xff1b;
constexpr xcb_keysym_t kLeft = 0xff51;
constexpr xcb_keysym_t kUp = 0xff52;
constexpr xcb_keysym_t kRight = 0xff53;
constexpr xcb_keysym_t kDown = 0xff54;
constexpr xcb_keysym_t kKeypadEnter = 0xff8d;
constexpr xcb_keysym_t kF6 = 0xffc3;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Presses and releases the key of a keysym through the X server, so that it
// goes where the window manager has put the keyboard.
void press(xcb_keysym_t keysym, int times = 1) {
    xcb_connection_t* c = connection();
    ASSERT_TRUE(c);
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    ASSERT_TRUE(map && map->keysyms_per_keycode > 0);
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
    xcb_keycode_t key = 0;
    for (int i = 0; i < length && !key; i += map->keysyms_per_keycode)
        if (syms[i] == keysym)
            key = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    ASSERT_NE(key, 0) << "no key for keysym " << keysym;
    for (int i = 0; i < times; ++i) {
        xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_flush(c);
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
    press(kDown, 7);
    press(kRight, 10);
    ASSERT_TRUE(waitFor([t] { return currentCellIs(*t, 140); }));
    EXPECT_EQ(gChrTbFnt, font);
    press(kReturn);
    EXPECT_TRUE(waitFor([box] { return textOf(box) == bytes({140}); }))
        << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // The angle, 128, by keypad Enter, then the blank by Space.
    t = openTable();
    ASSERT_TRUE(t);
    ASSERT_TRUE(currentCellIs(*t, 140));
    press(kUp);
    press(kRight, 2);
    ASSERT_TRUE(waitFor([t] { return currentCellIs(*t, 128); }));
    press(kKeypadEnter);
    EXPECT_TRUE(waitFor([box] {
        return textOf(box) == bytes({140, 128});
    })) << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    t = openTable();
    ASSERT_TRUE(t);
    t->Grid1->setCurrentCell(0, 0);
    press(kSpace);
    EXPECT_TRUE(waitFor([box] {
        return textOf(box) == bytes({140, 128, 32});
    })) << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // Escape closes the table; typing goes on in the document.
    ASSERT_TRUE(openTable());
    press(kEscape);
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
    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kRight);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[1]); })) << keyboardReport();
    press(kDown);
    press(kLeft);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[24]); })) << keyboardReport();
    press(kSpace);
    const int angle = vorn::kQuickBarCodes[24];
    EXPECT_TRUE(waitFor([&] { return typed(box).endsWith(bytes({angle})); }))
        << typed(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // F6 lands on the first key every time; Return presses it.
    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kReturn);
    EXPECT_TRUE(waitFor([&] {
        return typed(box).endsWith(bytes({angle, 140}));
    })) << typed(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    // Escape, or F6 again, leaves the bar.
    for (xcb_keysym_t leave : {kEscape, kF6}) {
        press(kF6);
        ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
        press(leave);
        EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    }

    // The layout key "Docked at the right", past the last key of the first
    // row: the bar moves and the keyboard goes back to the document.
    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kRight, 23);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[23]); })) << keyboardReport();
    press(kRight);
    press(kDown, 2);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[74]); })) << keyboardReport();
    press(kSpace);
    ASSERT_TRUE(waitFor([&] { return f.Picture4->isVisible() && !f.Picture3->isVisible(); }));
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    press(kF6);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[78]); })) << keyboardReport();
    press(kEscape);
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

    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kDown);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(keys[18]); })) << keyboardReport();
    press(kReturn);
    const int delta = vorn::kQuickBarCodes[18];
    EXPECT_TRUE(waitFor([&] { return textOf(box) == bytes({delta}); }))
        << textOf(box).toHex().data();
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();

    // F6 there and back; the bar stays.
    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kF6);
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    EXPECT_TRUE(bar->isVisible());

    // Escape closes the bar, as its close box does.
    press(kF6);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(keys[0]); })) << keyboardReport();
    press(kEscape);
    EXPECT_TRUE(waitFor([] { return !CaracterToolbarFrm::isLoaded(); }));
    EXPECT_TRUE(waitFor([box] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] {
        return textOf(box) == bytes({delta, 'z'});
    })) << textOf(box).toHex().data();
}

} // namespace
