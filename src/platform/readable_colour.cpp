#include "platform/readable_colour.h"

#include "platform/focus_mark.h"

namespace vorn::platform {

QColor readableOn(const QColor& colour, const QColor& ground, double minRatio) {
    const QColor opaque = QColor(colour.rgb());
    if (contrastRatio(opaque, ground) >= minRatio) return opaque;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
}

QColor shadedOn(const QColor& colour, const QColor& ground, double minRatio) {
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
        const QColor rounded(mixed.rgb());
        if (contrastRatio(rounded, ground) >= minRatio) return rounded;
    }
    return towards;
}

} // namespace vorn::platform
