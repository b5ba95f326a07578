#pragma once
// Places stored for the floating quick bar and the character table, on and
// off the screen, and where each whole window then shows: the offscreen
// tests and the desktop tests under a window manager try the same ones.

#include "common/settings_record.h"
#include "platform/twips.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace vorn::test {

struct StoredToolWindowPlace {
    // Where an edge of the frame shows: at the stored place, or moved the
    // least onto the screen, against the near or the far edge.
    enum Edge { Stored, Near, Far };
    const char* what;
    bool table; // else the floating quick bar
    int form;   // of the quick bar
    int x, y;   // twips
    Edge across, down;

    // Into the settings that a document window's load reads.
    void store() const {
        gCharTool = form;
        gChrTbExi = table ? 1 : 0;
        (table ? gChrTbPoX : gChrToolX) = x;
        (table ? gChrTbPoY : gChrToolY) = y;
    }
    // The frame's top-left corner once shown on the free area.
    QPoint shownAt(const QRect& area, QSize frame) const {
        const int left[] = {platform::placeTwipsToPixels(x), area.left(),
                            area.right() - frame.width() + 1};
        const int top[] = {platform::placeTwipsToPixels(y), area.top(),
                           area.bottom() - frame.height() + 1};
        return {left[across], top[down]};
    }
};

// For a free area of the screen, in pixels.
inline std::vector<StoredToolWindowPlace> storedToolWindowPlaces(const QRect& area) {
    using P = StoredToolWindowPlace;
    const int w = platform::placePixelsToTwips(area.width());
    const int h = platform::placePixelsToTwips(area.height());
    return {
        {"vertical bar on screen", false, 1, 1500, 1500, P::Stored, P::Stored},
        {"vertical bar past the right edge", false, 1, w + 3000, 1500, P::Far, P::Stored},
        {"vertical bar partly below the bottom", false, 1, 1500, h - 3000, P::Stored, P::Far},
        {"horizontal bar above and left of the screen", false, 2, -3000, -3000, P::Near, P::Near},
        {"horizontal bar partly past the right edge", false, 2, w - 3000, 1500, P::Far, P::Stored},
        {"table on screen", true, 3, 1500, 1500, P::Stored, P::Stored},
        {"table past the bottom right corner", true, 3, w + 1000, h + 1000, P::Far, P::Far},
        {"table left of the screen", true, 3, -6000, 1500, P::Near, P::Stored},
    };
}

} // namespace vorn::test
