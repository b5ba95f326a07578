#pragma once
// One road for every progress bar of the program: a bar's value changes only
// where the step it shows changes (core/base/progress_steps.h), at most about
// a hundred times in a job, however many steps the work itself takes.

#include <QtGlobal>

class QProgressBar;

namespace vorn::platform {

// Gives `bar` the range and value (64-bit; scaled down alike into int where
// needed); the value is set only when the step the bar shows changes.
void setProgressBar(QProgressBar& bar, qint64 minimum, qint64 maximum, qint64 value);

} // namespace vorn::platform
