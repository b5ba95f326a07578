// Typing goes where the user expects after a command that a screen reader
// ran through the accessibility interface: there the menu stays open while
// the command runs, and the window manager moves the keyboard meanwhile,
// which Qt does not follow while a menu is open.
#include "desktop_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "platform/twips.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>

using namespace vorn::test::desktop;
using vorn::platform::twipsToPixels;

namespace {

class KeyboardFocusTest : public DesktopTest {
protected:
    static QMenuBar& menuBar() { return *MDIFrm::instance().currentMenuBar(); }
    // The X server and Qt agree that `window` has the keyboard.
    static bool holdsKeyboard(const QWidget* window) {
        return xFocusWindow() == window && QApplication::activeWindow() == window;
    }
};

TEST_F(KeyboardFocusTest, CharacterTableRunAccessiblyThenACellClickLeavesTypingInTheDocument) {
    for (int edition : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "edition " << edition);
        QWidget* box = openDocument(edition);
        ASSERT_TRUE(box);
        {
            AccessibleMenu view(menuBar(), "View");
            ASSERT_TRUE(view.isOpen());
            view.press("Character table");
            ASSERT_TRUE(CaracterTableFrm::loaded());
            // The window manager gives the new table the keyboard while the
            // menu is open; the screen reader then closes the menu.
            ASSERT_TRUE(waitFor([] { return xFocusWindow() == CaracterTableFrm::loaded(); }))
                << keyboardReport();
        }
        EXPECT_TRUE(waitFor([] { return holdsKeyboard(CaracterTableFrm::loaded()); }))
            << keyboardReport();

        // Where and as large as the program means the table to be: once the
        // window manager has framed it, the program sizes the frame and
        // places it, and the window manager may move it a frame's width.
        const CaracterTableFrm* table = CaracterTableFrm::loaded();
        ASSERT_TRUE(waitFor([table] {
            const QRect meant(twipsToPixels(table->Left()), twipsToPixels(table->Top()),
                              twipsToPixels(table->Width()), twipsToPixels(table->Height()));
            return settled(table) && table->frameGeometry() == meant;
        })) << frames({table});

        // "A", then "B": a second click on the same cell would be a double click.
        const char letter = char('A' + edition - 1);
        QTableWidget* grid = table->Grid1;
        const QRect cell = grid->visualRect(grid->model()->index(2, 4 + edition));
        ASSERT_TRUE(click(*grid->viewport(), cell.center()));
        ASSERT_TRUE(waitFor([&] { return textOf(box).contains(letter); })) << textOf(box).data();
        EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
        typeLetters("z");
        EXPECT_TRUE(waitFor([&] { return textOf(box).contains(QByteArray(1, letter) + 'z'); }))
            << textOf(box).data();
        closeDocument();
    }
}

// The window held the main window, which disables the menu bar and so the
// open menu: the screen reader can no longer close it, and it kept the keys.
TEST_F(KeyboardFocusTest, PreviewSourceRunAccessiblyThenFormatClosedByItsCloseBoxLeavesTyping) {
    QWidget* box = openDocument(2);
    ASSERT_TRUE(box);
    QPointer<EditGraphPreviewFrm> format;
    {
        AccessibleMenu view(menuBar(), "View");
        ASSERT_TRUE(view.isOpen());
        view.press("Preview source-code");
        format = EditGraphPreviewFrm::loaded();
        ASSERT_TRUE(format);
        EXPECT_TRUE(waitFor([&] { return !view.isOpen() && holdsKeyboard(format); }))
            << keyboardReport();
    }
    closeByWindowManager(*format);
    ASSERT_TRUE(waitFor([&] { return !format || !format->isVisible(); }));

    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] { return textOf(box).contains('z'); })) << textOf(box).data();
}

} // namespace
