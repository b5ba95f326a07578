/*
 * Finds a colour that reaches a given contrast ratio against its ground. legibleOn falls back to
 * plain black or white. shadedOn blends the colour toward that same black or white, one step at a
 * time, until it reads.
 */
#include "platform/legible_colour.h"

#include "platform/focus_mark.h"

namespace vorn::platform {

QColor legibleOn(const QColor& colour, const QColor& ground, double least) {
    if (contrastRatio(colour, ground) >= least) return colour;
    const QColor black(0, 0, 0), white(255, 255, 255);
    // On a tie black is chosen.
    return contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
}

QColor shadedOn(const QColor& colour, const QColor& ground, double least) {
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor towards =
        contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
    const QColor from = colour.toRgb();
    // In twentieths of the way to black (or white): the first that reads.
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed =
            QColor::fromRgbF(float(from.redF() + (towards.redF() - from.redF()) * t),
                             float(from.greenF() + (towards.greenF() - from.greenF()) * t),
                             float(from.blueF() + (towards.blueF() - from.blueF()) * t));
        // Rounded to 8-bit channels before the test, so the colour returned is the one that was
        // measured.
        const QColor rounded(mixed.rgb());
        if (contrastRatio(rounded, ground) >= least) return rounded;
    }
    // Reached when even pure black or white falls short of `least`; it is returned anyway.
    return towards;
}

} // namespace vorn::platform
