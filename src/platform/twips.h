#pragma once
// Layouts and pictures are in twips at a fixed 15 per screen pixel, so they
// come out the same on every screen and in tests.

#include <QRect>

namespace vorn::platform {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
// The short form that window layouts use.
constexpr int px(int twips) {
    return twipsToPixels(twips);
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// A control's rectangle given in twips (left, top, width, height).
constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace vorn::platform
