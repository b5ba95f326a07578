/*
 * Implements the contrast rules with the accessibility guidelines' relative luminance and ratio.
 * readableOn falls back to plain black or white, while shadeStanding keeps the hue by mixing
 * towards black or white in twentieths. shadedOn, pinnedInk and pinnedGround are thin routes into
 * shadeStanding, and the pinned ones skip it while the style's own palette shows.
 */
#include "platform/readable_colour.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace vorn::platform {

namespace {

double relativeLuminance(const QColor& c) {
    auto channel = [](double v) {
        // Undoes the sRGB curve so the channels add as light; 0.5 becomes about 0.214.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

bool isLight(const QColor& c) {
    // Light where black stands further from it than white, a tie included.
    return contrastRatio(c, Qt::black) >= contrastRatio(c, Qt::white);
}

// `from` moved `t` of the way to `to`, rounded to whole channels.
QColor mixed(const QColor& from, const QColor& to, double t) {
    const QColor a = from.toRgb(), b = to.toRgb();
    return QColor(QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                   float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                   float(a.blueF() + (b.blueF() - a.blueF()) * t))
                      .rgb());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double leastContrast(const QColor& colour, const QList<QColor>& grounds) {
    // 21 is the highest ratio possible, which an empty list returns.
    double least = 21;
    for (const QColor& ground : grounds)
        least = std::min(least, contrastRatio(colour, ground));
    return least;
}

QColor readableOn(const QColor& colour, const QColor& ground, double minRatio) {
    const QColor opaque = QColor(colour.rgb());
    if (contrastRatio(opaque, ground) >= minRatio) return opaque;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
}

QColor shadeStanding(const QColor& colour, const QList<QColor>& grounds, double minRatio) {
    const QColor from(colour.rgb());
    // An empty list gives 21 and returns here for any minRatio up to 21, so front() below sees at
    // least one ground.
    if (leastContrast(from, grounds) >= minRatio) return from;
    const bool lightFirst = isLight(grounds.front());
    QColor best = from;
    for (const bool darker : {lightFirst, !lightFirst}) {
        const QColor towards = darker ? QColor(Qt::black) : QColor(Qt::white);
        // Step 20 is pure black or white; step 5 is a quarter of the way.
        for (int step = 1; step <= 20; ++step) {
            const QColor shade = mixed(from, towards, step / 20.0);
            const double least = leastContrast(shade, grounds);
            if (least >= minRatio) return shade;
            // Strictly greater, so among equal mixes the earliest, least changed one stays.
            if (least > leastContrast(best, grounds)) best = shade;
        }
    }
    return best;
}

QColor shadedOn(const QColor& colour, const QColor& ground, double minRatio) {
    return shadeStanding(colour, {ground}, minRatio);
}

bool showsStylesOwnPalette() {
    const QStyle* style = QApplication::style();
    if (!style) return true;
    const QPalette shown = QApplication::palette();
    const QPalette own = style->standardPalette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText}) {
        // Only these eight roles in the Active group are compared; any difference means the
        // palette shown is not the style's own.
        if (shown.color(QPalette::Active, role) != own.color(QPalette::Active, role)) return false;
    }
    return true;
}

QColor pinnedInk(const QColor& pinned, const QColor& ground) {
    return showsStylesOwnPalette() ? QColor(pinned.rgb()) : shadedOn(pinned, ground);
}

QColor pinnedGround(const QColor& pinned, const QColor& ink) {
    return showsStylesOwnPalette() ? QColor(pinned.rgb())
                                   : shadeStanding(pinned, {ink}, kTextContrast);
}

} // namespace vorn::platform
