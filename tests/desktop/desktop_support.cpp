/*
 * Gives desktop tests their means of acting on a real X display under a window manager. It sends
 * fake keys, clicks and close requests through the XTEST extension and the root window, and reads
 * back where the X server and window manager placed each window and which window holds the
 * keyboard, so tests can wait until Qt and X agree. windowManagerCaughtUp is the shared barrier:
 * keyboardReady, click and AccessibleMenu go through it so that window-manager work already queued
 * is done before input is sent. DesktopTest prepares the main frame before each test and closes
 * documents, pop-ups and bars after it, and the reader functions run the test program again under
 * a private session bus and accessibility bus, with an event listener registered.
 */
#include "desktop_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFrame>
#include <QGuiApplication>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test::desktop {

namespace {

// Null when Qt does not run on X11; callers that check it return false rather than touch X.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root window of the first screen, where window-manager requests and pointer moves are
// addressed.
xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// only_if_exists is 0, so the server creates the atom if it is new; NONE is returned only when the
// request fails.
xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection(),
                              xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// XCB_NONE stands for "no answer" as well as for "no focus".
xcb_window_t inputFocus() {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr),
        &std::free);
    return reply ? reply->focus : xcb_window_t(XCB_NONE);
}

// The key that types a keysym without a modifier.
xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(
            connection(),
            xcb_get_keyboard_mapping(connection(), setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!reply || reply->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // The reply lists keysyms_per_keycode keysyms per keycode, so index i belongs to keycode
    // min_keycode + i / keysyms_per_keycode.
    for (int i = 0; i < length; i += reply->keysyms_per_keycode)
        if (syms[i] == keysym)
            return xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
    return 0;
}

// Only a motion event uses the root window and the coordinates, which are in X pixels; for key and
// button events the coordinates are passed but ignored.
void fakeInput(uint8_t type, uint8_t detail, QPoint at = {}) {
    xcb_test_fake_input(connection(), type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? rootWindow() : xcb_window_t(XCB_NONE),
                        int16_t(at.x()), int16_t(at.y()), 0);
}

// Used in failure messages: a window title in quotes, or else the class name, and for a child
// widget the title of its window.
QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    QString name = w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                              : '"' + w->windowTitle() + '"';
    if (!w->isWindow()) name += QStringLiteral(" in \"%1\"").arg(w->window()->windowTitle());
    return name;
}

// Counts the window manager's answers to the frame extents asked of a
// window of the tests' own that it never maps: a window manager must answer
// that request by setting the property, and handles requests in turn.
class WindowManagerAnswers : public QAbstractNativeEventFilter {
public:
    // The unmapped input-only window whose frame extents are asked for.
    xcb_window_t asker = XCB_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
    // Counts extents property changes on asker; compared against windowManagerCaughtUp's count of
    // requests sent.
    unsigned answered = 0;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event sent with SendEvent; masking it off counts
        // the property change however it was delivered.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
            if (p->window == asker && p->atom == extents) ++answered;
        }
        // false lets Qt go on handling the event as usual.
        return false;
    }
};

// Looks on PATH first and only then in the given folders, where such helpers often live outside
// PATH.
QString tool(const QString& name, const QStringList& folders = {}) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty() && !folders.isEmpty())
        found = QStandardPaths::findExecutable(name, folders);
    return found;
}

// Reads the first line a process writes, within a bound.
QString firstLine(QProcess& process) {
    // Polls in 50 ms steps up to kWaitMs, stopping early once the process has ended with nothing
    // more to read.
    for (int waited = 0; waited < kWaitMs && !process.canReadLine(); waited += 50)
        if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning) break;
    return QString::fromLatin1(process.readLine()).trimmed();
}

// Asks the process to end, and kills it only if it has not ended within kWaitMs.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
}

} // namespace

// The asking window, the event filter and the count of requests persist for the whole process and
// are set up on the first call. Each call sends one more request; because the window manager
// handles requests in order, answered reaching asked means everything sent before this call has
// been handled. Without a window manager there is nothing to wait for, so it returns true.
bool windowManagerCaughtUp() {
    static WindowManagerAnswers* answers = nullptr;
    static unsigned asked = 0;
    xcb_connection_t* c = connection();
    if (!c) return false;
    if (!windowManagerRuns()) return true;
    if (!answers) {
        answers = new WindowManagerAnswers;
        answers->extents = atom("_NET_FRAME_EXTENTS");
        answers->asker = xcb_generate_id(c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Placed off screen at -10,-10, 1x1, input only and never mapped, so the window cannot
        // take focus or clicks; its event mask asks for property changes.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, answers->asker, rootWindow(), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        qApp->installNativeEventFilter(answers);
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = answers->asker;
    event.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, the way window-manager requests are
    // addressed.
    xcb_send_event(c, 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    ++asked;
    // A timeout does not reset the counts: a late answer still raises answered, so later calls
    // wait on the same running totals.
    return waitFor([] { return answers->answered >= asked; });
}

bool waitFor(const std::function<bool()>& done, int ms) {
    // qWaitFor keeps processing events while it waits, which is what lets the native filter see
    // the window manager's answers.
    return QTest::qWaitFor(done, ms);
}

// A window manager that follows the standard sets _NET_SUPPORTING_WM_CHECK on the root window to
// one window id, 4 bytes, that is not NONE.
bool windowManagerRuns() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, rootWindow(), check, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return reply && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get())) != XCB_NONE;
}

QWidget* xFocusWindow() {
    const xcb_window_t focus = inputFocus();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == focus) return w;
    return nullptr;
}

// True only when the X server, Qt's active window and Qt's focus widget all point to this widget;
// any one alone can run ahead of the others.
bool keyboardIn(const QWidget* widget) {
    return widget && xFocusWindow() == widget->window() &&
           QApplication::activeWindow() == widget->window() &&
           QApplication::focusWidget() == widget;
}

// Some visible window of this program holds the X focus and Qt takes it as the active window too;
// it names no particular widget.
bool keyboardSettled() {
    const QWidget* holder = xFocusWindow();
    return holder && holder->isVisible() && QApplication::activeWindow() == holder;
}

std::string keyboardReport() {
    return QStringLiteral("keyboard with the X server: %1; Qt's active window: %2; Qt's focus: %3")
        .arg(describe(xFocusWindow()), describe(QApplication::activeWindow()),
             describe(QApplication::focusWidget()))
        .toStdString();
}

bool xViewable(const QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return false;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(window.internalWinId())), nullptr),
        &std::free);
    // Viewable means the window and all its ancestors are mapped, which is stricter than Qt's
    // isVisible.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

namespace {

// The window's inner area in X pixels and the frame extents (left, right,
// top, bottom) the window manager set on it; no extents before it framed it.
bool xPlace(const QWidget& window, QRect& inner, std::optional<QMargins>& frame) {
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return false;
    const auto id = xcb_window_t(window.internalWinId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> extents(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> corner(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(), 0, 0),
                                        nullptr),
        &std::free);
    if (!size || !corner) return false;
    // Translating the window's origin to root coordinates gives the inner top-left on the screen;
    // the geometry reply supplies the size.
    inner = QRect(corner->dst_x, corner->dst_y, size->width, size->height);
    frame.reset();
    // The property holds four 32-bit values, 16 bytes, in the order left, right, top, bottom;
    // QMargins takes left, top, right, bottom, hence e[0], e[2], e[1], e[3]. For extents 2, 2, 30,
    // 2 the result is QMargins(2, 30, 2, 2).
    if (extents && xcb_get_property_value_length(extents.get()) == 16) {
        const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
        frame = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    }
    return true;
}

QRect inLogicalPixels(const QRect& r, qreal ratio) {
    // Each value is divided by the ratio and rounded on its own: at ratio 2, the rect 101,200
    // 300x400 becomes 51,100 150x200, as qRound(50.5) is 51.
    return QRect(QPoint(qRound(r.x() / ratio), qRound(r.y() / ratio)),
                 QSize(qRound(r.width() / ratio), qRound(r.height() / ratio)));
}

} // namespace

QRect xFrameGeometry(const QWidget& window) {
    QRect inner;
    std::optional<QMargins> frame;
    // An empty rect until the window manager has framed the window, so settled stays false until
    // then.
    if (!xPlace(window, inner, frame) || !frame) return {};
    return inLogicalPixels(inner.marginsAdded(*frame), window.devicePixelRatio());
}

QRect xGeometry(const QWidget& window) {
    QRect inner;
    std::optional<QMargins> frame;
    if (!xPlace(window, inner, frame)) return {};
    return inLogicalPixels(inner, window.devicePixelRatio());
}

// Formats a rect as "x,y wxh" for failure messages.
std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Settled means Qt's frame geometry matches the frame the window manager reports, which needs the
// extents to be set.
bool settled(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed() &&
           xFrameGeometry(*window) == window->frameGeometry();
}

// Diagnostic text: the primary screen's free area, then each window's frame as Qt and as X see it;
// null entries are skipped.
std::string frames(std::initializer_list<const QWidget*> windows) {
    std::string out = "free area " + text(QGuiApplication::primaryScreen()->availableGeometry());
    for (const QWidget* w : windows) {
        if (!w) continue;
        out += "; \"" + w->windowTitle().toStdString() + "\" Qt " + text(w->frameGeometry()) +
               ", X " + text(xFrameGeometry(*w)) + (w->isVisible() ? "" : " (hidden)");
    }
    return out;
}

// Compares only the inner area, so it holds even before the window manager has set the frame
// extents.
bool placed(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed() && xGeometry(*window) == window->geometry();
}

bool click(const QWidget& target, QPoint at, int button) {
    // Qt finds the widget under a click from the click's place on the screen
    // and where it takes the window to be, and while the window manager or
    // the program still places a window Qt may be behind the X server or
    // ahead of it. So the click goes only while both agree, with the other
    // clients held off until it is in. The window manager holds a click on a
    // window until it has handled the events before it, and then delivers
    // it where the pointer is on the window by then: a move it still owes
    // the window shifts the click. So it first handles what it owes, and the
    // window must stand still meanwhile.
    const QWidget* window = target.window();
    // The point is kept relative to the window, so it stays right if the window moves before the
    // click goes.
    const QPoint within = target.mapTo(window, at);
    const bool clicked = waitFor([&] {
        if (!placed(window)) return false;
        // The geometry is taken before the barrier and compared after it under the grab, so a move
        // the window manager made meanwhile sends the loop round again.
        const QRect before = window->geometry();
        if (!windowManagerCaughtUp()) return false;
        xcb_connection_t* c = connection();
        // The server grab holds off every other client, the window manager included, between the
        // check and the fake events, so the window cannot move between them.
        xcb_grab_server(c);
        const bool agree = window->geometry() == before && xGeometry(*window) == window->geometry();
        if (agree) {
            const QPoint global = window->geometry().topLeft() + within;
            const qreal ratio = window->devicePixelRatio();
            // The point is turned from logical into X pixels by the device pixel ratio; motion
            // goes first so the press lands at that point.
            fakeInput(XCB_MOTION_NOTIFY, 0,
                      QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio)));
            fakeInput(XCB_BUTTON_PRESS, uint8_t(button));
            fakeInput(XCB_BUTTON_RELEASE, uint8_t(button));
        }
        // The grab is released on every pass, agreed or not, and flushed so the fake events reach
        // the server.
        xcb_ungrab_server(c);
        xcb_flush(c);
        return agree;
    });
    if (!clicked)
        ADD_FAILURE() << "no click: Qt and the X server do not agree where the window is: "
                      << text(window->geometry()) << " and " << text(xGeometry(*window));
    return clicked;
}

namespace {

// Keys go to the window with the X server's focus when they are sent: the
// window manager first handles what it owes, such as moving the focus away
// and back as a closed window leaves it, so that no key falls in between.
bool keyboardReady() {
    // Fails the test, with a report of where the keyboard is, when it does not settle.
    if (windowManagerCaughtUp() && waitFor(keyboardSettled)) return true;
    ADD_FAILURE() << "the keyboard did not settle: " << keyboardReport();
    return false;
}

} // namespace

// Letter keysyms match Latin-1 code points, so the letter's code serves as the keysym; a letter
// with no unmodified key stops the test.
void typeLetters(const QString& letters) {
    if (!keyboardReady()) return;
    for (QChar letter : letters) {
        const xcb_keycode_t key = keycodeOf(letter.unicode());
        ASSERT_NE(key, 0) << "no key types " << letter.toLatin1();
        fakeInput(XCB_KEY_PRESS, key);
        fakeInput(XCB_KEY_RELEASE, key);
    }
    // Events are buffered until this flush, so all letters reach the server together, in order.
    xcb_flush(connection());
}

// Asks the window manager to close the window, as its close button would. winId creates the native
// window when there is none yet.
void closeByWindowManager(const QWidget& window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // on the user's behalf
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Keys not in the table, other than A to Z, give keysym 0 and stop the test.
    static const std::pair<Qt::Key, xcb_keysym_t> keysyms[] = {
        {Qt::Key_Escape, 0xff1b}, {Qt::Key_Tab, 0xff09},   {Qt::Key_Return, 0xff0d},
        {Qt::Key_Space, 0x0020},  {Qt::Key_Menu, 0xff67},  {Qt::Key_F10, 0xffc7},
        {Qt::Key_Home, 0xff50},   {Qt::Key_Up, 0xff52},    {Qt::Key_Down, 0xff54},
        {Qt::Key_Left, 0xff51},   {Qt::Key_Right, 0xff53}, {Qt::Key_Enter, 0xff8d}, // keypad
        {Qt::Key_F6, 0xffc3},     {Qt::Key_Alt, 0xffe9},
    };
    xcb_keysym_t keysym = 0;
    for (const auto& [k, sym] : keysyms)
        if (k == key) keysym = sym;
    // Letters use the lowercase keysyms, which their keys type without Shift; Shift is added only
    // through the modifiers.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) keysym = 'a' + (key - Qt::Key_A);
    const xcb_keycode_t code = keysym ? keycodeOf(keysym) : 0;
    ASSERT_NE(code, 0) << "no key for " << key;
    // The keysyms of the left Shift and left Alt keys.
    const xcb_keycode_t shift = keycodeOf(0xffe1), alt = keycodeOf(0xffe9);
    const bool shifted = modifiers.testFlag(Qt::ShiftModifier);
    const bool alted = modifiers.testFlag(Qt::AltModifier);
    // The keys are checked before anything is sent, so a missing key sends no partial key stroke.
    ASSERT_TRUE(!shifted || shift != 0) << "no Shift key";
    ASSERT_TRUE(!alted || alt != 0) << "no Alt key";
    if (!keyboardReady()) return;
    // Modifiers go down before the key and come up after it, in reverse order.
    if (shifted) fakeInput(XCB_KEY_PRESS, shift);
    if (alted) fakeInput(XCB_KEY_PRESS, alt);
    fakeInput(XCB_KEY_PRESS, code);
    fakeInput(XCB_KEY_RELEASE, code);
    if (alted) fakeInput(XCB_KEY_RELEASE, alt);
    if (shifted) fakeInput(XCB_KEY_RELEASE, shift);
    xcb_flush(connection());
}

// Searches only the direct children, by accessible name; the first match wins.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->text(QAccessible::Name) == name) return child;
    }
    return nullptr;
}

// Walks level by level from the application's accessible root for up to 40 levels, gathering at
// most 50000 nodes into each next level. Invisible nodes below the root are skipped together with
// their subtrees, so the target counts only if it can be reached through visible nodes, matched by
// interface or by the object behind it.
bool reachableFromApplication(const QAccessibleInterface* target) {
    if (!target) return false;
    // Breadth first, bounded: a cycle or a runaway tree ends the walk.
    std::vector<QAccessibleInterface*> level{QAccessible::queryAccessibleInterface(qApp)};
    for (int depth = 0; depth < 40 && !level.empty(); ++depth) {
        std::vector<QAccessibleInterface*> next;
        for (QAccessibleInterface* node : level) {
            if (!node || !node->isValid() || (depth > 0 && node->state().invisible)) continue;
            if (node == target || (node->object() && node->object() == target->object()))
                return true;
            for (int i = 0; i < node->childCount() && next.size() < 50000; ++i)
                next.push_back(node->child(i));
        }
        level.swap(next);
    }
    return false;
}

// Finds the bar's item by title, which must have an action and exactly one child, its menu, and
// then opens it through the accessibility action, as a reader would; failures are recorded, not
// thrown.
AccessibleMenu::AccessibleMenu(QMenuBar& bar, const QString& title) {
    item_ = childNamed(QAccessible::queryAccessibleInterface(&bar), title);
    if (!item_ || !item_->actionInterface() || item_->childCount() != 1) {
        ADD_FAILURE() << "no menu " << title.toStdString() << " in the bar";
        return;
    }
    // Qt closes an open menu when the keyboard moves to another window: the
    // window manager first ends moving it, after a window closed, say, as
    // it does before a key.
    if (!keyboardReady()) return;
    menu_ = qobject_cast<QMenu*>(item_->child(0)->object());
    item_->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // A menu that does not come up within kWaitMs is dropped, so isOpen, press and close treat it
    // as closed.
    if (!menu_ || !QTest::qWaitForWindowExposed(menu_, kWaitMs)) {
        ADD_FAILURE() << "menu " << title.toStdString() << " did not open";
        menu_ = nullptr;
    }
}

AccessibleMenu::~AccessibleMenu() {
    close();
}

bool AccessibleMenu::isOpen() const {
    return menu_ && menu_->isVisible();
}

// Rows are found among the menu's accessible children by name; with no open menu the search is
// skipped and the assertion fails.
void AccessibleMenu::press(const QString& row) {
    QAccessibleInterface* r = menu_ ? childNamed(item_->child(0), row) : nullptr;
    ASSERT_TRUE(r && r->actionInterface()) << "no row " << row.toStdString();
    r->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Does nothing when the menu is already closed, so the destructor is harmless after a row press
// has closed it.
void AccessibleMenu::close() {
    if (!isOpen()) return;
    // ShowMenu on an open menu closes it.
    item_->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(waitFor([this] { return !menu_->isVisible(); })) << "the menu stayed open";
}

QStringList closePopups() {
    // More than any test nests; a pop-up that refuses to close, or opens
    // another as it closes, must not hold the run.
    constexpr int kMostCloses = 20;
    // Each pass closes the active pop-up, and the list of names is built only when pop-ups remain
    // after 20 passes.
    for (int i = 0; i < kMostCloses; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return {};
        popup->close();
    }
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::Popup && w->isVisible()) open << describe(w);
    return open;
}

// Each test starts from a reset document state, the text edition, and the main frame active both
// for the X server and for Qt.
void DesktopTest::SetUp() {
    UiTest::SetUp();
    resetDocumentState();
    gEditionType = 0;
    MDIFrm& frame = MDIFrm::instance();
    frame.Show();
    frame.activateWindow();
    ASSERT_TRUE(waitFor([&] {
        return xFocusWindow() == &frame && QApplication::activeWindow() == &frame;
    })) << keyboardReport();
}

// Tear-down order: pop-ups, the preview window, the documents, then the docked bars; deferred
// deletions run before the settings reset so nothing deleted late sees the defaults.
void DesktopTest::TearDown() {
    const QStringList open = closePopups();
    EXPECT_TRUE(open.isEmpty()) << "pop-ups that did not close: "
                                << open.join(QStringLiteral(", ")).toStdString();
    // Hidden all the same, so that the next test starts without them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::Popup && w->isVisible()) w->hide();
    if (auto* compiler = EditGraphPreviewFrm::loaded()) compiler->unload();
    closeDocument();
    MDIFrm& frame = MDIFrm::instance();
    // Both docked bar areas are hidden so the next test starts with neither showing.
    frame.Picture3->setVisible(false);
    frame.Picture4->setVisible(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetDefaultSettings();
    gEditionType = 0;
    UiTest::TearDown();
}

// Edition 1 opens the text editor, any other value the graphic editor. Text is set only into a
// plain text box and only when it is not empty. Returns nullptr, after recording a failure, when
// the box does not get the keyboard.
QWidget* DesktopTest::openDocument(int edition, const QByteArray& text) {
    QWidget* box = edition == 1 ? static_cast<QWidget*>(EditTextFrm::showWindow().boxInUse())
                                : EditGraphFrm::showWindow().box();
    if (auto* textual = qobject_cast<platform::TextBox*>(box); textual && !text.isEmpty())
        textual->setText(text);
    box->setFocus();
    if (waitFor([box] { return keyboardIn(box); })) return box;
    ADD_FAILURE() << "no keyboard in the new document: " << keyboardReport();
    return nullptr;
}

// Empty for any widget that is neither of the two box kinds.
QByteArray DesktopTest::textOf(const QWidget* box) {
    if (auto* text = qobject_cast<const platform::TextBox*>(box)) return text->Text();
    if (auto* rich = qobject_cast<const platform::RichTextBox*>(box)) return rich->Text();
    return QByteArray();
}

// The character table and bar go first; the save prompt is suppressed around the unloads so no
// question blocks the tear-down.
void DesktopTest::closeDocument() {
    if (auto* table = CaracterTableFrm::loaded()) table->unloadNow();
    if (auto* bar = CaracterToolbarFrm::loaded()) bar->unloadNow();
    gSuppressSavePrompt = 1;
    if (EditTextFrm* w = EditTextFrm::loaded()) w->unload();
    if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
    gSuppressSavePrompt = 0;
    // The documents' exit loads both again, hidden: the next test loads them
    // afresh, at the places it stores.
    if (auto* table = CaracterTableFrm::loaded()) table->unloadNow();
    if (auto* bar = CaracterToolbarFrm::loaded()) bar->unloadNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The connection a reader's registrations are made on.
const QString kReaderConnection = QStringLiteral("vorn-reader");

// Asks the session bus for the accessibility bus's address, connects there under a named
// connection, and registers for each event class with the registry, as an assistive reader would.
// Any error fails the test and returns false; the connection stays open until stopListening.
bool listenAsAReader() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask);
    if (!address.isValid()) {
        ADD_FAILURE() << "no accessibility bus: " << address.error().message().toStdString();
        return false;
    }
    QDBusConnection reader = QDBusConnection::connectToBus(address.value(), kReaderConnection);
    for (const char* event : {"object:state-changed", "object:property-change",
                              "object:text-changed", "object:value-changed", "focus:", "window:"}) {
        QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registration << QString::fromLatin1(event);
        const QDBusMessage answer = reader.call(registration);
        if (answer.type() == QDBusMessage::ErrorMessage) {
            ADD_FAILURE() << "the registry refused " << event << ": "
                          << answer.errorMessage().toStdString();
            return false;
        }
    }
    return true;
}

void stopListening() {
    QDBusConnection::disconnectFromBus(kReaderConnection);
}

// Starts a private session bus and accessibility bus, then runs this same test program again with
// the given filter, with the variable named childVariable set to 1, and checks that the child
// passed exactly tests tests. The caller waits up to 90 seconds for the child.
void runWhileAReaderListens(const char* childVariable, const QString& filter, int tests) {
    const QString daemon = tool(QStringLiteral("dbus-daemon"));
    const QString launcher =
        tool(QStringLiteral("at-spi-bus-launcher"),
             {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")});
    ASSERT_FALSE(daemon.isEmpty()) << "no dbus-daemon (scripts/test installs dbus-daemon)";
    ASSERT_FALSE(launcher.isEmpty())
        << "no at-spi-bus-launcher (scripts/test installs at-spi2-core)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Runtime, config, data and cache folders all lie in the temporary folder, so the buses and
    // the child touch nothing of the user's.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    // Removed so that the launcher and the child find the accessibility bus through the private
    // session bus, not an inherited address.
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));

    QProcess bus;
    bus.setProcessEnvironment(env);
    bus.setProcessChannelMode(QProcess::SeparateChannels);
    // --print-address=1 writes the bus address on standard output, read here as the daemon's first
    // line.
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    const QString address = firstLine(bus);
    ASSERT_FALSE(address.isEmpty())
        << "dbus-daemon did not start: " << bus.readAllStandardError().toStdString();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

    QProcess accessibility;
    accessibility.setProcessEnvironment(env);
    accessibility.setProcessChannelMode(QProcess::MergedChannels);
    accessibility.start(launcher, {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(accessibility.waitForStarted(kWaitMs));
    QDBusConnection session =
        QDBusConnection::connectToBus(address, QStringLiteral("vorn-session"));
    // The accessibility bus is up once org.a11y.Bus is registered on the private session bus; the
    // separate connection used to check is closed right after.
    const bool busUp = waitFor([&] {
        return session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("vorn-session"));

    if (busUp) {
        QProcess child;
        env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        // Makes Qt in the child turn accessibility on without waiting for an assistive tool to
        // ask.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
        const bool finished = child.waitForFinished(90'000);
        if (!finished) stop(child);
        const std::string output = child.readAll().toStdString();
        EXPECT_TRUE(finished) << "the child ran too long:\n" << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        // A zero exit alone would also pass when the filter matches nothing; the summary line must
        // state the count, e.g. "[  PASSED  ] 1 test." for tests == 1.
        const std::string passed =
            "[  PASSED  ] " + std::to_string(tests) + (tests == 1 ? " test." : " tests.");
        EXPECT_NE(output.find(passed), std::string::npos) << output;
    } else {
        ADD_FAILURE() << "the accessibility bus did not start: "
                      << accessibility.readAll().toStdString();
    }
    // The accessibility launcher is stopped before the bus it runs on.
    stop(accessibility);
    stop(bus);
}

} // namespace vorn::test::desktop
