#pragma once
// A window's place in the stacking order of the desktop.
//
// A workaround of Qt (6.4) and the X11 window manager. It relies on, and a
// Qt upgrade should check:
// - QWidget::setWindowFlags() re-creating a widget's native window, while
//   QWidget::overrideWindowFlags() with QWindow::setFlags() keep it;
// - on xcb, QWindow::setFlags() on a mapped window only writing its
//   _NET_WM_STATE property, which the window manager reads when it maps the
//   window, so the change is asked for by a client message to the root
//   window, on the connection that QNativeInterface::QX11Application gives.

class QWidget;

namespace vorn::platform {

// Keeps the window above other programs' windows, or no longer. A shown
// window keeps its native window (Qt re-creates it when a window flag
// changes): the tool windows and dialogs that it owns still point at it and
// stay above it. Where the window system needs to be told (X11), the window
// manager's "above" state is asked for.
void setKeptAbove(QWidget& window, bool above);

} // namespace vorn::platform
