#include "platform/active_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef VORN_HAVE_XCB
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace vorn::platform {

QWidget* windowWithKeyboard() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == focus) return w;
    return nullptr;
}

namespace {

bool gLastStepWasClick = false;

#ifdef VORN_HAVE_XCB
xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

QWidget* xKeyboardHolder(xcb_connection_t* c) {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    if (!reply) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == reply->focus) return w;
    return nullptr;
}
#endif

// The top-level window of this program that has the X server's keyboard
// focus, or nullptr (another program's has it, or no X server runs).
QWidget* xKeyboardHolder() {
#ifdef VORN_HAVE_XCB
    if (xcb_connection_t* c = xConnection()) return xKeyboardHolder(c);
#endif
    return nullptr;
}

// Qt takes a window for the one with the keyboard as soon as the window
// manager announces that it activates it, before the X server has moved the
// keyboard there. A window that closes in between (a dialog closed at once)
// leaves Qt's record on it while hidden; once destroyed, Qt takes the
// program for inactive when its own time limit passes, unless the X server
// tells it of a window that got the keyboard meanwhile. The keyboard never
// left the window that had it, so no word comes: shortcuts and menu letters
// then do nothing, and a menu opened meanwhile closes at once. So when a
// window goes, the window of this program that has the X server's keyboard
// is told so again, as the X server tells it when the keyboard arrives.
void confirmKeyboardHolder(const QWindow* leaving) {
#ifdef VORN_HAVE_XCB
    xcb_connection_t* c = xConnection();
    if (!c) return;
    // No other client may move the keyboard between the question and the word.
    xcb_grab_server(c);
    QWidget* holder = xKeyboardHolder(c);
    if (holder && holder->windowHandle() != leaving && holder->isVisible() &&
        holder->windowType() != Qt::Popup) {
        union {
            xcb_focus_in_event_t event;
            char wire[32]; // what the X server reads of an event sent
        } focusIn{};
        focusIn.event.response_type = XCB_FOCUS_IN;
        focusIn.event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focusIn.event.mode = XCB_NOTIFY_MODE_NORMAL;
        focusIn.event.event = xcb_window_t(holder->internalWinId());
        xcb_send_event(c, 0, focusIn.event.event, XCB_EVENT_MASK_FOCUS_CHANGE, focusIn.wire);
    }
    xcb_ungrab_server(c);
    xcb_flush(c);
#else
    (void)leaving;
#endif
}

// A window of this program that the window manager may have activated:
// top-level and not a menu or a tip, which never hold the keyboard.
bool mayHoldKeyboard(const QWindow& window) {
    return window.isTopLevel() && window.type() != Qt::Popup && window.type() != Qt::ToolTip;
}

#ifdef VORN_HAVE_XCB
xcb_atom_t activeWindowAtom() {
    static const xcb_atom_t atom = [] {
        xcb_connection_t* c = xConnection();
        if (!c) return xcb_atom_t(XCB_ATOM_NONE);
        static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}
#endif

// How long a window just shown waits for the keyboard from the window
// manager at most: it takes milliseconds, seconds on a busy machine.
constexpr int kExpectedKeyboardMs = 3000;

class ActiveWindowKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ActiveWindowKeeper(QObject* parent) : QObject(parent) {
        expiry_.setSingleShot(true);
        expiry_.setInterval(kExpectedKeyboardMs);
        connect(&expiry_, &QTimer::timeout, this, [this] { stopExpecting(); });
    }

    void expect(QWidget& window) {
#ifdef VORN_HAVE_XCB
        // Only the X server's word is ever out of date.
        if (!xConnection()) return;
#else
        return;
#endif
        if (expected_ != &window) {
            QObject::disconnect(gone_);
            // A window that goes without showing leaves the keyboard where it is.
            gone_ = connect(&window, &QObject::destroyed, this, [this] { stopExpecting(); });
        }
        expected_ = &window;
        expiry_.start();
    }

    QPointer<QWidget> afterBoxes; // KeyboardAfterBoxes' window

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef VORN_HAVE_XCB
        if (!expected_ || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_NONE;
        bool arrived = false; // the keyboard, where the X server has it
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN: {
            const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
            // Qt passes over these itself: the pointer's, not the keyboard's.
            if (focusIn->detail != XCB_NOTIFY_DETAIL_POINTER) window = focusIn->event;
            arrived = true;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            // A request to activate a window, this program's own included,
            // which Qt takes for the window manager's word that it did.
            const auto* request = static_cast<const xcb_client_message_event_t*>(message);
            if (request->type == activeWindowAtom()) window = request->window;
            break;
        }
        default:
            break;
        }
        if (window == XCB_NONE) return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->testAttribute(Qt::WA_WState_Created) || w->internalWinId() != window) continue;
            if (w == expected_) {
                if (arrived) {
                    expected_ = nullptr;
                    expiry_.stop();
                }
                return false;
            }
            return w->windowType() != Qt::Popup;
        }
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (expected_ && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const bool otherShows = event->type() == QEvent::Show && w != expected_ &&
                                    w->isWindow() && w->windowType() != Qt::Popup &&
                                    w->windowType() != Qt::ToolTip;
            if (otherShows || (event->type() == QEvent::Hide && w == expected_)) stopExpecting();
        }
        // As it hides, before the event loop hears of the keyboard's move.
        if (event->type() == QEvent::Hide && afterBoxes && !afterBoxes->isVisible() &&
            watched->isWidgetType()) {
            auto* box = static_cast<QWidget*>(watched);
            if (box->isWindow() && box->isModal() && box != afterBoxes) expect(*afterBoxes);
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            gLastStepWasClick = true;
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            gLastStepWasClick = false;
            break;
        default:
            break;
        }
        if (watched->isWindowType()) {
            const auto* window = static_cast<QWindow*>(watched);
            const bool leaving = event->type() == QEvent::Hide ||
                                 (event->type() == QEvent::PlatformSurface &&
                                  static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                                      QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed);
            if (leaving && mayHoldKeyboard(*window)) confirmKeyboardHolder(window);
            return false;
        }
        if (!watched->isWidgetType()) return false;
        if (event->type() == QEvent::WindowDeactivate && static_cast<QWidget*>(watched)->isWindow())
            // After the events that came with it, which may activate another.
            QTimer::singleShot(0, this, [this] { recover(); });
        auto* popup = static_cast<QWidget*>(watched);
        if (popup->windowType() != Qt::Popup) return false;
        if (event->type() == QEvent::Hide) {
            // After the events of the closing, when no menu is open any more.
            QTimer::singleShot(0, this, [this] { agree(); });
        } else if (event->type() == QEvent::EnabledChange && popup->isVisible() &&
                   !popup->isEnabled()) {
            QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Qt may lose track of the keyboard while the window manager is slow:
    // it takes a window that lost the keyboard for inactive when it hears
    // of no window that got it within its own time limit, and a window
    // that got it before, or that the window system never told it of,
    // stays unheard of, as no event comes for a keyboard that stays where
    // it is. The window then looks active but takes no keys (no
    // shortcut, no focus mark) until the keyboard moves again. So with no
    // active window and no menu open, the window that has the X server's
    // keyboard becomes Qt's active one.
    void recover() {
        if (QApplication::activeWindow() || QApplication::activePopupWidget()) return;
        QWidget* holder = xKeyboardHolder();
        if (!holder || !holder->isVisible() || holder->windowType() == Qt::Popup) return;
        // Another window's turn is over: the one expected comes, or the
        // wait's end puts Qt right.
        if (expected_ && holder != expected_) return;
        // A window a modal dialog holds gets no keys; the dialog gets them back
        // from the window system.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != holder) return;
        makeActive(holder);
    }

    void agree() {
        if (QApplication::activePopupWidget()) return;
        QWidget* holder = windowWithKeyboard();
        if (!holder || holder == QApplication::activeWindow()) return;
        if (expected_ && holder != expected_) return;
        makeActive(holder);
    }

    // Qt hears again where the keyboard is, what was passed over included.
    void stopExpecting() {
        if (!expected_ && !expiry_.isActive()) return;
        QObject::disconnect(gone_);
        expected_ = nullptr;
        expiry_.stop();
        confirmKeyboardHolder(nullptr);
        recover();
    }

    // What Qt does itself when the window system moves the keyboard while
    // no menu is open.
    static void makeActive(QWidget* window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }

    QPointer<QWidget> expected_;
    QMetaObject::Connection gone_;
    QTimer expiry_;
};

QPointer<ActiveWindowKeeper> gKeeper;

} // namespace

void keepActiveWindowWithKeyboard() {
    if (gKeeper) return;
    gKeeper = new ActiveWindowKeeper(qApp);
    qApp->installEventFilter(gKeeper);
    qApp->installNativeEventFilter(gKeeper);
}

void expectKeyboardIn(QWidget& window) {
    if (gKeeper && &window != QApplication::activeWindow()) gKeeper->expect(window);
}

KeyboardAfterBoxes::KeyboardAfterBoxes(QWidget& window) {
    if (!gKeeper) return;
    previous_ = gKeeper->afterBoxes;
    gKeeper->afterBoxes = &window;
}

KeyboardAfterBoxes::~KeyboardAfterBoxes() {
    if (gKeeper) gKeeper->afterBoxes = previous_;
}

bool lastStepWasClick() {
    return gLastStepWasClick;
}

} // namespace vorn::platform
