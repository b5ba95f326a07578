#include "platform/twips.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace vorn::platform {

namespace {
// Keeps a product that is a whole number in exact arithmetic from landing a
// hair below it in doubles.
constexpr double kEpsilon = 1e-9;
} // namespace

double layoutScale() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
    const QFont font = QGuiApplication::font();
    // A font given in pixels has no point size of its own: take the one it shows at.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return std::max(1.0, points / kDesignPointSize);
}

int twipsToPixels(int twips) {
    const double pixels = twips * layoutScale() / kTwipsPerPixel;
    // Toward zero, as the integer division at the design size does.
    return int(pixels < 0 ? pixels - kEpsilon : pixels + kEpsilon);
}

int pixelsToTwips(int pixels) {
    const double twips = pixels * kTwipsPerPixel / layoutScale();
    // The fewest twips that come back as these pixels.
    return int(pixels < 0 ? std::floor(twips + kEpsilon) : std::ceil(twips - kEpsilon));
}

QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace vorn::platform
