#include "platform/window_stacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef VORN_HAVE_XCB
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace vorn::platform {

namespace {

#ifdef VORN_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// A mapped window's state belongs to the window manager: it hears of a change
// through a client message to the root window (the property alone is read at
// map time only).
void askWindowManager(QWindow& native, bool above) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto window = xcb_window_t(native.winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return;
    const xcb_window_t root = tree->root;
    free(tree);

    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(c, "_NET_WM_STATE");
    event.data.data32[0] = above ? 1 : 0; // add or remove
    event.data.data32[1] = internAtom(c, "_NET_WM_STATE_ABOVE");
    event.data.data32[2] = internAtom(c, "_NET_WM_STATE_STAYS_ON_TOP");
    event.data.data32[3] = 1; // asked by an application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}
#endif

} // namespace

void setKeptAbove(QWidget& window, bool above) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    QWindow* native = window.windowHandle();
    if (!native || !native->handle()) {
        // No native window yet: nothing to re-create.
        window.setWindowFlags(flags);
        return;
    }
    // The widget and its native window learn the flag without a new native
    // window; the platform applies it to the window as it stands (and at its
    // next map).
    window.overrideWindowFlags(flags);
    native->setFlags(flags);
#ifdef VORN_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && native->isVisible())
        askWindowManager(*native, above);
#endif
}

} // namespace vorn::platform
