#include "platform/progress_bar.h"

#include "core/base/progress_steps.h"

#include <QProgressBar>

#include <climits>
#include <gtest/gtest.h>

// The shared road: a value is set only when the step shown changes, over
// any range a long job may have.
TEST(ProgressBarSteps, ValueChangesOnlyWhereTheShownStepDoes) {
    const struct {
        qint64 minimum, maximum;
    } ranges[] = {{0, 7}, {1, 1000}, {0, 250000}, {1, qint64(INT_MAX) * 8}, {0, LLONG_MAX}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.maximum);
        QProgressBar bar;
        vorn::platform::setProgressBar(bar, r.minimum, r.maximum, r.minimum);
        int changes = 0;
        QObject::connect(&bar, &QProgressBar::valueChanged, [&changes] { ++changes; });
        const qint64 span = r.maximum - r.minimum;
        const qint64 stride = qMax<qint64>(1, span / 5000);
        for (qint64 v = r.minimum; v <= r.maximum - stride; v += stride)
            vorn::platform::setProgressBar(bar, r.minimum, r.maximum, v);
        vorn::platform::setProgressBar(bar, r.minimum, r.maximum, r.maximum);
        EXPECT_EQ(bar.value(), bar.maximum()); // a job's end always shows
        EXPECT_LE(changes, vorn::kProgressSteps);
        EXPECT_GE(changes, qMin<qint64>(span, vorn::kProgressSteps / 2));
        vorn::platform::setProgressBar(bar, r.minimum, r.maximum, r.minimum);
        EXPECT_EQ(bar.value(), bar.minimum()); // and a return to the start
    }
}
