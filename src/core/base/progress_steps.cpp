#include "core/base/progress_steps.h"

#include <QtGlobal>

namespace vorn {

int progressStep(qint64 minimum, qint64 maximum, qint64 value) {
    if (maximum <= minimum) return 0;
    // Unsigned, so that the widest ranges neither overflow nor lose the step.
    quint64 span = quint64(maximum) - quint64(minimum);
    quint64 at = quint64(qBound(minimum, value, maximum)) - quint64(minimum);
    // Halved alike until the product below cannot overflow.
    while (span > (quint64(1) << 56)) {
        span >>= 1;
        at >>= 1;
    }
    return int(at * kProgressSteps / span);
}

bool ProgressSteps::due(qint64 done) {
    const int step = progressStep(0, total_, done);
    if (step <= shown_) return false;
    shown_ = step;
    return true;
}

} // namespace vorn
