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
#include <QGuiApplication>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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

// What the window manager sends a window it activates, before it moves the
// keyboard there.
void announceActivated(const QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const char name[] = "_NET_ACTIVE_WINDOW";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    ASSERT_TRUE(atom);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.internalWinId());
    message.type = atom->atom;
    message.data.data32[0] = 1;
    xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// A window that the window manager activates and that closes before the
// keyboard gets there (a dialog closed at once) leaves the keyboard where it
// was, for Qt as for the X server: no word of the keyboard comes then, and
// Qt took the program for inactive after a time limit of its own, so that
// shortcuts did nothing and a menu opened meanwhile closed at once.
TEST_F(KeyboardFocusTest, AWindowClosedBeforeTheKeyboardCameLeavesItWhereItWas) {
    QWidget* box = openDocument(1);
    ASSERT_TRUE(box);
    QWindow* main = box->window()->windowHandle();
    auto* dialog = new QWidget(nullptr, Qt::Dialog);
    dialog->winId(); // never shown: the keyboard cannot get there
    announceActivated(*dialog);
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }));
    delete dialog;
    // Past Qt's time limit (a tenth of a second), by a timer started after its own.
    bool past = false;
    QTimer::singleShot(500, Qt::PreciseTimer, [&] { past = true; });
    ASSERT_TRUE(waitFor([&] { return past; }));
    EXPECT_EQ(QGuiApplication::focusWindow(), main);
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_TRUE(keyboardIn(box)) << keyboardReport();
}

} // namespace
