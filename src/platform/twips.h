#pragma once
// Layouts are in twips, 15 to a screen pixel at the font size they were drawn
// for. Windows and their controls grow with the user's font, so that their
// text keeps its room; pictures keep exactly 15 twips to a pixel, so that a
// calculator pixel is always 2 x 2 screen pixels, and so do places on the
// screen, so that a window stored at a place comes back there at any font.

#include <QRect>

namespace vorn::platform {

constexpr int kTwipsPerPixel = 15;

// The application font size, in points, that the layouts were drawn for: the
// font Qt gives a program on a desktop that sets none.
constexpr double kDesignPointSize = 9;

// The user's font size over the design size; never below 1, so a smaller
// font never squeezes a window below its drawn size or around its pictures.
double layoutScale();

// Window and control geometry, scaled by layoutScale(). At the design size
// these are exactly twips / 15 and pixels * 15.
int twipsToPixels(int twips);
// The short form that window layouts use.
inline int px(int twips) {
    return twipsToPixels(twips);
}
// The inverse: twipsToPixels(pixelsToTwips(p)) == p.
int pixelsToTwips(int pixels);

// A control's rectangle given in twips (left, top, width, height).
QRect twipsRect(int left, int top, int width, int height);

// Places on the screen: a window's left and top, and the places stored in
// the settings. 15 twips to a pixel whatever the font, so that a place read
// and written back is unchanged; only the sizes of windows grow.
constexpr int placeTwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int placePixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Pictures: 15 twips to a pixel whatever the font.
constexpr int pictureTwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int picturePixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace vorn::platform
