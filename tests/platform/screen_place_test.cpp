// Where windows may stand: kept on the screen's free area, the screen a
// window is on, and a window moved off another.
#include "platform/screen_place.h"

#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

// The primary screen area most cases use: the frames fit inside it, so clamping a frame only
// changes its top-left corner.
const QRect kScreen(0, 0, 1280, 800);
const QRect kSecond(1280, 0, 1024, 768); // right of kScreen, shorter
// A 1280 x 800 screen at a display scale of 1.5, in the pixels windows use.
const QRect kScaled(0, 0, 853, 533);

} // namespace

// Each frame keeps its size and moves only as far as needed. For "past the right edge", the frame
// starts at x 1200 and is 200 wide, so it ends 120 past 1280 and x becomes 1280 - 200 = 1080. For
// "far off", x is raised to 0 and y is lowered to 800 - 100 = 700. For "scaled, past the bottom",
// the 486-high bar on a 533-high area gets y 533 - 486 = 47. A frame wider or taller than the area
// is pinned to the area's left or top edge.
TEST(ScreenPlace, AFrameIsMovedTheLeastToLieWhollyWithinTheArea) {
    const struct {
        const char* what;
        QRect frame;
        QRect area;
        QPoint expected;
    } cases[] = {
        {"inside", {100, 100, 200, 100}, kScreen, {100, 100}},
        {"touching the right and bottom edges", {1080, 700, 200, 100}, kScreen, {1080, 700}},
        {"filling the area", {0, 0, 1280, 800}, kScreen, {0, 0}},
        {"past the right edge", {1200, 100, 200, 100}, kScreen, {1080, 100}},
        {"past the left edge", {-50, 100, 200, 100}, kScreen, {0, 100}},
        {"past the top edge", {100, -20, 200, 100}, kScreen, {100, 0}},
        {"past the bottom edge", {100, 750, 200, 100}, kScreen, {100, 700}},
        {"past a corner", {1250, 790, 200, 100}, kScreen, {1080, 700}},
        {"far off", {-30000, 30000, 200, 100}, kScreen, {0, 700}},
        // Too large: the title and close box stay on the area.
        {"wider than the area", {300, 100, 1500, 100}, kScreen, {0, 100}},
        {"taller than the area", {100, 50, 200, 900}, kScreen, {100, 0}},
        {"larger both ways", {-100, -100, 2000, 1000}, kScreen, {0, 0}},
        {"a panel along the top", {100, 0, 200, 100}, {0, 30, 1280, 770}, {100, 30}},
        {"a panel along the bottom", {100, 750, 200, 100}, {0, 0, 1280, 770}, {100, 670}},
        {"a second screen's left edge", {1200, 100, 200, 100}, kSecond, {1280, 100}},
        {"a second screen's right edge", {2250, 100, 104, 486}, kSecond, {2200, 100}},
        // The vertical quick bar at its default place on a scaled screen.
        {"scaled, past the bottom", {66, 66, 104, 486}, kScaled, {66, 47}},
        {"scaled, past the right", {800, 66, 473, 120}, kScaled, {380, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect kept = keptWithin(c.frame, c.area);
        EXPECT_EQ(kept.topLeft(), c.expected);
        EXPECT_EQ(kept.size(), c.frame.size());
        // Containment is only asserted for frames that fit both ways, because an oversized frame
        // must spill past the right or bottom edge.
        if (c.frame.width() <= c.area.width() && c.frame.height() <= c.area.height()) {
            EXPECT_TRUE(c.area.contains(kept));
        }
    }
}

// The frame goes to the screen holding the larger overlap; otherwise it goes to the nearest
// screen. For "mostly on the first", the frame spans x 1180 to 1380, which is 100 pixels on each
// screen, and the even split goes to index 0. For the last case, the frame misses both screens: it
// is 20 pixels right of the first and 12 pixels below the 768-high second, so the second wins.
TEST(ScreenPlace, AFrameIsOnTheScreenHoldingMostOfItElseTheNearest) {
    const QList<QRect> screens = {kScreen, kSecond};
    const struct {
        const char* what;
        QRect frame;
        int expected;
    } cases[] = {
        {"on the first", {100, 100, 200, 100}, 0},
        {"on the second", {1500, 100, 200, 100}, 1},
        {"mostly on the second", {1200, 100, 200, 100}, 1},
        {"mostly on the first", {1180, 100, 200, 100}, 0},
        {"right of every screen", {2400, 100, 200, 100}, 1},
        {"below the first", {100, 900, 200, 100}, 0},
        {"left of every screen", {-500, 100, 200, 100}, 0},
        {"below the shorter second, nearer to it", {1300, 780, 100, 50}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(screenHolding(c.frame, screens), c.expected);
    }
    // With no screens at all there is nothing to hold the frame, so the result is -1.
    EXPECT_EQ(screenHolding(QRect(0, 0, 10, 10), {}), -1);
}

// The frame takes the shorter of the moves that uncover the other window. Beside the tall bar,
// moving right by 104 to x 170 beats moving down by 486. Under the wide bar, moving down by 120 to
// y 186 beats moving right by 473.
TEST(ScreenPlace, AFrameMovesTheLeastToLeaveAnotherUncovered) {
    const QRect table(66, 66, 246, 360);
    const struct {
        const char* what;
        QRect frame;
        QRect clear;
        QRect area;
        QPoint expected;
    } cases[] = {
        {"beside a tall window", table, {66, 66, 104, 486}, kScreen, {170, 66}},
        {"below a wide window", table, {66, 66, 473, 120}, kScreen, {66, 186}},
        {"covering nothing, it stays", table, {1000, 66, 104, 486}, kScreen, {66, 66}},
        {"before a window at the right edge",
         {1100, 66, 246, 360},
         {1176, 66, 104, 486},
         kScreen,
         {930, 66}},
        {"above a window at the bottom",
         {66, 700, 246, 100},
         {0, 600, 1280, 200},
         kScreen,
         {66, 500}},
        {"no room on any side: only kept on the area",
         {-10, -10, 246, 360},
         kScreen,
         kScreen,
         {0, 0}},
        {"covering nothing once on the area",
         {-100, 600, 246, 360},
         {500, 66, 104, 486},
         kScreen,
         {0, 440}},
        {"scaled, beside the bar kept on it", table, {66, 47, 104, 486}, kScaled, {170, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect moved = movedClearOf(c.frame, c.clear, c.area);
        EXPECT_EQ(moved.topLeft(), c.expected);
        EXPECT_EQ(moved.size(), c.frame.size());
        // The "no room" case uses the whole area as the window to clear, so it cannot avoid
        // overlapping and is only checked for lying within the area.
        if (c.clear != c.area) {
            EXPECT_FALSE(moved.intersects(c.clear));
        }
        EXPECT_TRUE(c.area.contains(moved));
    }
}
