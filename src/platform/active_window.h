#pragma once
// Which window has the keyboard. The window system decides, and Qt's active
// window follows it, except while a menu is open: Qt then keeps the window
// that was active before. A screen reader runs a menu row through the
// accessibility interface while the menu stays open, so a window the command
// opens gets the keyboard from the window system while Qt's active window
// stays where it was, and keys and focus requests go astray.
//
// A workaround of Qt (6.4). It relies on, and a Qt upgrade should check:
// - QGuiApplication::focusWindow() following the window system while a menu
//   is open, when QApplication::activeWindow() does not;
// - QApplication::setActiveWindow(), deprecated from Qt 6.5: it is what Qt
//   does itself when the keyboard moves, while the replacement Qt names,
//   QWidget::activateWindow(), asks the window system for the keyboard
//   instead of setting Qt's own record;
// - the Hide and EnabledChange events of a Qt::Popup widget passing the
//   application's event filters, and QApplication::activePopupWidget() being
//   null once the last menu's Hide has been handled;
// - a menu disabled while open staying open in Qt;
// - a key bound to a shortcut reaching the application's event filters as a
//   ShortcutOverride event only, never as a KeyPress;
// - Qt's X11 plugin taking a window that lost the keyboard for inactive when
//   it hears of no window that got it within a time limit of its own, and
//   never correcting that while the keyboard stays where the X server has it
//   (a window manager that runs late); keys to a window that is not Qt's
//   active one passing no shortcut and showing no focus mark;
// - Qt's X11 plugin taking a window for the one with the keyboard when the
//   window manager announces its activation (_NET_ACTIVE_WINDOW), starting
//   that time limit when such a window is destroyed, and ending it, with the
//   keyboard in the window told, on a FocusIn event, sent ones included;
// - Qt's X11 plugin handing each X event to the native event filters before
//   it acts on it, and making a window active only on a FocusIn event or a
//   _NET_ACTIVE_WINDOW client message (its own requests come back so) for
//   it: one passed over leaves the window as it was until the next.

#include <QPointer>
#include <QWidget>

namespace vorn::platform {

// The top-level window that has the keyboard as the window system last said,
// whatever Qt's active window is; nullptr when none of this program's has.
QWidget* windowWithKeyboard();

// From now on, once the last open menu closes, Qt's active window is the one
// that has the keyboard; whenever Qt takes no window for active while one of
// this program's has the X server's keyboard, that one is; when a window
// closes or hides, Qt hears again which one has the X server's keyboard; and
// a menu that is disabled while open (its window held by a dialog, its menus
// locked) closes, as a modal window closes menus, since nothing can run or
// close it any more. Installed once at start-up.
void keepActiveWindowWithKeyboard();

// The window, just shown, is to get the keyboard, which the window manager
// gives it on its own time. Until it has it, word that another window of
// this program got the keyboard is passed over: it comes from before (the
// window manager handing the keyboard to the main window, and the program
// asking it to, as a file dialog that the window's load asked with closed),
// and Qt would make that window active in passing, so that a screen reader
// speaks its control (the document box) before the new window's. The wait
// ends once the window has the keyboard, hides, or another window shows, or
// after a time limit; Qt then hears again which window has the X server's
// keyboard.
void expectKeyboardIn(QWidget& window);

// While it lives, a modal box or dialog that closes hands the keyboard on to
// the window, as long as that is yet to show (a box its load asks with):
// the keyboard is expected there as from expectKeyboardIn(), from the moment
// the box hides, so that the main window the window manager hands it to
// meanwhile is passed over. If the window never shows, the wait ends as it
// goes. Nests: the innermost lives.
class KeyboardAfterBoxes {
public:
    explicit KeyboardAfterBoxes(QWidget& window);
    ~KeyboardAfterBoxes();
    KeyboardAfterBoxes(const KeyboardAfterBoxes&) = delete;
    KeyboardAfterBoxes& operator=(const KeyboardAfterBoxes&) = delete;

private:
    QPointer<QWidget> previous_;
};

// True when the user's latest step was a click rather than a key: the window
// manager gives a clicked window the keyboard on its own time, while a key
// goes to the window that has it. Known once keepActiveWindowWithKeyboard()
// has run; false before any click.
bool lastStepWasClick();

} // namespace vorn::platform
