#pragma once
// A top-level window placed and sized as a whole, frame included, also
// before the window manager has framed it.
//
// A workaround of Qt (6.4) and the X11 window manager: the window manager
// frames a shown window some time after it is mapped, and until then Qt
// takes a place or a size as the inner area's. A place or a size asked for
// meanwhile is held, read back as asked, and applied once the frame is
// known. It relies on, and a Qt upgrade should check:
// - QWindow::frameMargins() being null until the window manager has framed
//   the window, and reaching inwards while it is still reparenting it;
// - Qt reading the frame again only when the window system reports a move
//   or a resize of the window: no event says that the frame came, so the
//   watch looks for a while and then waits for the Move, Resize, Show and
//   activation events that Qt does send;
// - QWindow::setFramePosition() on a created window without a frame placing
//   the frame's corner once the window manager frames it;
// - QWidget::move() and QWidget::setFixedSize() on a shown top-level window
//   sending its Move and Resize events before they return.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace vorn::platform {

// Where the whole window stands, or was last asked to stand while its frame
// is not known yet; and its whole size the same way.
QPoint framePosition(const QWidget& window);
QSize frameSize(const QWidget& window);
// The whole window as it stands or as it was asked for; before the window
// manager has framed it, its inner area with the frame it will likely get.
QRect estimatedFrame(const QWidget& window);

// The frame's corner at `at`, then the window kept on its screen if it is
// to be (keepWhollyOnScreen).
void placeWindowFrame(QWidget& window, QPoint at);
// Fixes the client size so that the whole window is `outer`, then the
// window kept on its screen if it is to be.
void setWindowFrameSize(QWidget& window, QSize outer);

// From now on the whole window lies on the screen it is on each time it is
// shown, and each time the functions above place or size it while it shows;
// where the user drags it is the user's choice.
void keepWhollyOnScreen(QWidget& window);
// Moves the window the least so that it leaves `clear` (a rectangle of the
// screen) uncovered, on its screen.
void moveClearOf(QWidget& window, const QRect& clear);

// True while the window is still taking the place and size asked of it:
// shown and waiting for its frame, or being placed as its frame came. Once
// that is done, a move or a resize of the window is someone else's.
bool frameSettling(const QWidget& window);

// What tests replace: how the frame is read (null: from Qt), and how long a
// shown window waits for its frame before it is placed as if it had none,
// how often it looks meanwhile, and then, while the frame is late, how
// soon it looks again (each time twice as long) and how many times.
using FrameReader = std::function<std::optional<QMargins>(const QWidget& window)>;
void setFrameReader(FrameReader reader);
struct FrameWatchTimes {
    int waitMs = 3000;
    int lookMs = 50;
    int firstLateLookMs = 250;
    int lateLooks = 6;
};
void setFrameWatchTimes(const FrameWatchTimes& times);

} // namespace vorn::platform
