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

} // namespace vorn::platform
