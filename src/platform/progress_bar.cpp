#include "platform/progress_bar.h"

#include "core/base/progress_steps.h"

#include <QProgressBar>
#include <climits>

namespace vorn::platform {

void setProgressBar(QProgressBar& bar, qint64 minimum, qint64 maximum, qint64 value) {
    maximum = qMax(maximum, minimum);
    value = qBound(minimum, value, maximum);
    // QProgressBar holds int: scale long ranges down alike.
    qint64 div = 1;
    while (maximum / div > INT_MAX / 2 || -minimum / div > INT_MAX / 2)
        div *= 2;
    const int low = int(minimum / div), high = int(maximum / div), at = int(value / div);
    // A bar repaints at once on a new value; the paint waits for the next
    // pass of the event loop instead.
    const bool updates = bar.updatesEnabled();
    bar.setUpdatesEnabled(false);
    if (bar.minimum() != low || bar.maximum() != high) bar.setRange(low, high);
    // A value outside the range (a reset bar) shows nothing: any value is news.
    // Steps count from zero, as the percentages the program writes beside a
    // bar starting at 1 do.
    const bool shownNone = bar.value() < bar.minimum() || bar.value() > bar.maximum();
    const int from = qMin(low, 0);
    if (shownNone || progressStep(from, high, bar.value()) != progressStep(from, high, at))
        bar.setValue(at);
    bar.setUpdatesEnabled(updates);
}

} // namespace vorn::platform
