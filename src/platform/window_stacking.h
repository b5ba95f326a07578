#pragma once
// A window's place in the stacking order of the desktop.

class QWidget;

namespace vorn::platform {

// Keeps the window above other programs' windows, or no longer. A shown
// window keeps its native window (Qt re-creates it when a window flag
// changes): the tool windows and dialogs that it owns still point at it and
// stay above it. Where the window system needs to be told (X11), the window
// manager's "above" state is asked for.
void setKeptAbove(QWidget& window, bool above);

} // namespace vorn::platform
