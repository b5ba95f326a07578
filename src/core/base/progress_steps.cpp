#include "core/base/progress_steps.h"

#include <limits>

namespace vorn {

namespace {

static_assert(kProgressSteps == 100, "a step is a whole percentage");

// Unsigned, so that the widest range (INT64_MIN to INT64_MAX) fits.
quint64 offset(qint64 from, qint64 to) {
    return quint64(to) - quint64(from);
}

// The ceiling of step * span / 100, without overflow: span is split at 100.
quint64 firstOffsetAt(int step, quint64 span) {
    const quint64 s = quint64(step);
    return s * (span / 100) + (s * (span % 100) + 99) / 100;
}

} // namespace

int progressStep(qint64 minimum, qint64 maximum, qint64 value) {
    if (maximum <= minimum) return 0;
    const quint64 span = offset(minimum, maximum);
    const quint64 at = offset(minimum, qBound(minimum, value, maximum));
    if (at <= std::numeric_limits<quint64>::max() / 100) return int(at * 100 / span);
    // Too wide to multiply: start from the step the hundredths give, which
    // is at most two steps high, and come down to the last one reached.
    int step = int(qMin<quint64>(100, at / (span / 100)));
    while (firstOffsetAt(step, span) > at)
        --step;
    return step;
}

qint64 firstValueAtStep(qint64 minimum, qint64 maximum, int step) {
    if (step <= 0) return minimum;
    if (step > kProgressSteps || maximum <= minimum) return std::numeric_limits<qint64>::max();
    return qint64(quint64(minimum) + firstOffsetAt(step, offset(minimum, maximum)));
}

bool ProgressSteps::due(qint64 done) {
    const int step = progressStep(0, total_, done);
    if (step <= shown_) return false;
    shown_ = step;
    return true;
}

} // namespace vorn
