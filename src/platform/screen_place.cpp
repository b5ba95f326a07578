/*
 * Rules for placing a window frame on the desktop, worked on plain rectangles. keptWithin clamps a
 * frame into an area, and screenHolding picks a screen by the area it shares with the frame, else
 * by distance. movedClearOf tries four spots around a rectangle to keep uncovered, clamping each
 * with keptWithin. availableAreaFor feeds Qt's screen geometries to screenHolding and returns that
 * screen's available area.
 */
#include "platform/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <climits>

namespace vorn::platform {

// With an area from 0 to 99 wide, a 30-wide frame at 90 moves to min(90, 70) = 70. A 150-wide
// frame at 20 gets min(20, -50) = -50, raised to 0 by the max.
QRect keptWithin(QRect frame, const QRect& area) {
    // The far edge first, then the near one, so that the near one wins.
    frame.moveLeft(std::max(std::min(frame.left(), area.right() - frame.width() + 1), area.left()));
    frame.moveTop(std::max(std::min(frame.top(), area.bottom() - frame.height() + 1), area.top()));
    return frame;
}

namespace {

qint64 sharedArea(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// How far apart two rectangles are, 0 when they touch or overlap.
qint64 gap(const QRect& a, const QRect& b) {
    // Returns the squared distance, which is enough because it is only compared.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

int screenHolding(const QRect& frame, const QList<QRect>& screens) {
    int best = -1;
    qint64 most = 0;
    for (int i = 0; i < screens.size(); ++i) {
        // Strictly greater, so ties keep the lower index, and a frame sharing nothing with any
        // screen leaves best at -1.
        if (const qint64 shared = sharedArea(frame, screens[i]); shared > most) {
            most = shared;
            best = i;
        }
    }
    if (best >= 0) return best;
    // Without screens the loop does not run and -1 is returned.
    qint64 nearest = LLONG_MAX;
    for (int i = 0; i < screens.size(); ++i) {
        if (const qint64 d = gap(frame, screens[i]); d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

QRect movedClearOf(const QRect& frame, const QRect& clear, const QRect& area) {
    const QRect kept = keptWithin(frame, area);
    if (!kept.intersects(clear)) return kept;
    // Candidates are not yet within the area; each is clamped below and skipped if clamping pushes
    // it back onto `clear`.
    const std::array<QPoint, 4> sides = {
        QPoint(clear.right() + 1, frame.top()),             // beside
        QPoint(frame.left(), clear.bottom() + 1),           // below
        QPoint(clear.left() - frame.width(), frame.top()),  // before
        QPoint(frame.left(), clear.top() - frame.height()), // above
    };
    QRect best = kept;
    int shortest = INT_MAX;
    for (const QPoint& at : sides) {
        const QRect moved = keptWithin(QRect(at, frame.size()), area);
        if (moved.intersects(clear)) continue;
        // The distance is measured from the original frame, and ties keep the earlier side. If
        // every side is skipped, the clamped frame is returned.
        if (const int d = (moved.topLeft() - frame.topLeft()).manhattanLength(); d < shortest) {
            shortest = d;
            best = moved;
        }
    }
    return best;
}

QRect availableAreaFor(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> geometries;
    for (const QScreen* s : screens)
        geometries << s->geometry();
    const int i = screenHolding(frame, geometries);
    // Without any screens, the index is -1 and the area is empty.
    return i < 0 ? QRect() : screens[i]->availableGeometry();
}

} // namespace vorn::platform
