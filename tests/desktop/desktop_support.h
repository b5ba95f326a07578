#pragma once
// What the desktop tests do as a user or a screen reader does, on the real X
// display that scripts/desktop starts with a window manager: keys and clicks
// go through the X server (XTEST), so the window manager sees them and the
// keys reach the window that has the X server's focus; a window is closed by
// its close box, through the window manager; menu rows run through the
// accessibility interface. Every wait is for a condition, bounded.

#include "test_support.h"

#include <QAccessibleInterface>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>

class QMenu;
class QMenuBar;
class QWidget;

namespace vorn::test::desktop {

// How long a test waits for the window manager or the X server at most.
constexpr int kWaitMs = 5000;

// Waits, handling events, until `done` holds or `ms` passed; returns done().
bool waitFor(const std::function<bool()>& done, int ms = kWaitMs);

// True when a window manager runs on the display.
bool windowManagerRuns();
// Waits, handling events, until the window manager has handled what this
// program asked of it and what the X server told it so far (it answers
// requests in turn), and Qt has read what came of it; false when it did not
// answer in time. On a busy machine it may run late: a window it has yet
// to refocus or to place as asked takes the keyboard away or moves later.
bool windowManagerCaughtUp();

// The top-level widget whose window has the X server's keyboard focus, or
// nullptr.
QWidget* xFocusWindow();
// True when the X server, Qt's active window and Qt's focus widget all put
// the keyboard in `widget`.
bool keyboardIn(const QWidget* widget);
// True when a shown window of this program has the X server's keyboard and
// is Qt's active window: both sides agree where the keyboard is.
bool keyboardSettled();
// A one-line account of where each side puts the keyboard, for messages.
std::string keyboardReport();

// The whole window, frame included, as the X server has it: the inner
// window's place on the screen grown by the frame extents the window
// manager set on it. Null before the window manager has framed the window.
QRect xFrameGeometry(const QWidget& window);
// The window's inner area on the screen as the X server has it.
QRect xGeometry(const QWidget& window);

// True when the X server shows the window (mapped, and its parents too).
bool xViewable(const QWidget& window);

// "x,y wxh", for messages.
std::string text(const QRect& r);
// Shown, framed by the window manager, and where Qt takes the frame to be is
// where the X server has it.
bool settled(const QWidget* window);
// The free area of the screen and each window's frame as Qt and as the X
// server have it, for messages.
std::string frames(std::initializer_list<const QWidget*> windows);

// Shown, and where Qt takes the window's inner area to be is where the X
// server has it. Unlike settled() this holds also while Qt's frame margins
// lag behind the window manager's, which Qt reads again only at the window's
// next move or resize.
bool placed(const QWidget* window);

// A left (1) or right (3) click at a point of `target`, once its window is
// placed; false (a failure is added) when it was not. A window that the
// window manager or the program may still move (one just opened, say) is
// to be waited for first: Qt maps the click to a widget only once it
// handles it, by where it takes the window to be then.
bool click(const QWidget& target, QPoint at, int button = 1);
// Presses and releases the keys of lowercase letters, one after another.
void typeLetters(const QString& letters);
// Asks the window manager to close the window, as its close box does.
void closeByWindowManager(const QWidget& window);
// Presses and releases one key (Escape, Tab, Return, Space, Menu, F10, Home,
// an arrow, Alt alone or a letter), with Shift or Alt held when asked.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A menu of a menu bar opened as a screen reader opens it: its bar item's
// ShowMenu action; it stays open after a row's Press, as it does then, until
// close() runs ShowMenu again.
class AccessibleMenu {
public:
    AccessibleMenu(QMenuBar& bar, const QString& title);
    ~AccessibleMenu();
    // False when the menu did not open (a failure is added).
    bool isOpen() const;
    // Runs the row's Press action while the menu stays open.
    void press(const QString& row);
    void close();

private:
    QAccessibleInterface* item_ = nullptr;
    QMenu* menu_ = nullptr;
};

// The child of `parent` with the accessible name, or nullptr.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name);
// True when `target` is found below the application's accessible root,
// going down through children that show, as an accessibility client walks
// the tree.
bool reachableFromApplication(const QAccessibleInterface* target);

// Qt's bridge works only in a program started on a session bus that has an
// accessibility bus. runWhileAReaderListens starts a private pair
// (dbus-daemon and at-spi-bus-launcher) and runs the tests `filter` names in
// another copy of this program on them, with Qt's bridge on and
// `childVariable` set; a failure is added unless `tests` of them ran and
// passed. The child's tests skip without that variable, and the tests
// that start a child skip with it.
void runWhileAReaderListens(const char* childVariable, const QString& filter, int tests);
// Registers with the accessibility registry for what a screen reader
// listens to, on a connection of its own as a reader's is; false (a failure
// is added) when the bus or the registry is not there. stopListening()
// drops that connection.
bool listenAsAReader();
void stopListening();

// Closes the open pop-ups, the innermost first, within a bound; returns
// those still open then, described.
QStringList closePopups();

// Fresh settings, the main window shown with the keyboard, a scripted UI;
// afterwards no menu open and every window of these tests unloaded.
class DesktopTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new document window of the edition (1 textual, 2 graphical) with the
    // keyboard in its box in use, which it returns; nullptr (a failure is
    // added) when the keyboard did not get there. A textual one holds `text`.
    static QWidget* openDocument(int edition, const QByteArray& text = {});
    // A string with two headings, "*One" and "*Two", for the previews.
    static constexpr char kTwoHeadings[] = "\"top\r\n*One\r\nx\r\n*Two\r\ny\"";
    // The preview that `command` of a textual document of two headings
    // opens, once the keyboard is in its text; nullptr (a failure is added)
    // otherwise. `box` is the document's box.
    template <class Preview, class Document>
    static Preview* openPreview(void (Document::*command)(), QWidget*& box) {
        box = openDocument(1, kTwoHeadings);
        if (!box) return nullptr;
        (Document::loaded()->*command)();
        Preview* preview = Preview::loaded();
        if (preview && waitFor([preview] { return keyboardIn(preview->Text4); })) return preview;
        ADD_FAILURE() << "no keyboard in the preview's text: " << keyboardReport();
        return nullptr;
    }
    static QByteArray textOf(const QWidget* box);
    // Closes the tool windows and the document without a save question, and
    // leaves no tool window loaded.
    static void closeDocument();
};

} // namespace vorn::test::desktop
