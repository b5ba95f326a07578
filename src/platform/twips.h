#pragma once
// Layouts and pictures are in twips at a fixed 15 per screen pixel, so they
// come out the same on every screen and in tests.

namespace vorn::platform {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace vorn::platform
