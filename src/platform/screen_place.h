#pragma once
// Where a window may stand on the desktop: rules on rectangles in pixels,
// free of any window so that they can be tried alone, and the desktop's
// screens they are applied to.
//
// A workaround of Qt (6.4) and the window system: Qt puts a window wherever
// it is asked, on a screen or not. It relies on, and a Qt upgrade should
// check: QScreen::geometry() of every screen in the coordinates of a
// window's frameGeometry(), and QScreen::availableGeometry() being its
// screen less the panels and docks (on X11 Qt takes it from the window
// manager's work area).

#include <QList>
#include <QRect>

namespace vorn::platform {

// The frame moved the least so that it lies wholly within `area`. A frame
// larger than the area keeps its top-left corner, with its title and close
// box, inside it.
QRect keptWithin(QRect frame, const QRect& area);

// Of screens given by their geometries, the index of the one a frame is on:
// the one holding most of it, else the nearest; -1 when there are none.
int screenHolding(const QRect& frame, const QList<QRect>& screens);

// The frame moved the least so that it leaves `clear` uncovered and lies
// within `area`: beside, below, before or above it. A frame that covers
// nothing stays; one with no room on any side is only kept within the area.
QRect movedClearOf(const QRect& frame, const QRect& clear, const QRect& area);

// The part of the desktop left to windows (panels and docks excluded) on
// the screen a frame is on; empty with no screen.
QRect availableAreaFor(const QRect& frame);

} // namespace vorn::platform
