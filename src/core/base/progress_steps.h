#pragma once
// A job's progress in shown steps: a progress display moves at most
// kProgressSteps times in a job (besides its start), so that a screen reader,
// which speaks every value, is not flooded, and showing costs next to nothing
// beside the work. A step is a whole percentage: the bars and the
// percentages written beside them turn together, from this one arithmetic.

#include <QtGlobal>

namespace vorn {

inline constexpr int kProgressSteps = 100;

// The whole percentage (0 to 100, rounded down) at which `value` stands from
// `minimum` to `maximum`, exact over every qint64 range; a value outside the
// range counts as its nearer end, an empty range as 0.
int progressStep(qint64 minimum, qint64 maximum, qint64 value);

// The least value from `minimum` whose progressStep is at least `step`:
// `minimum` for a step of 0 or less, INT64_MAX where no value reaches it (a
// step past kProgressSteps, or any step in an empty range), so that a caller
// can wait for it instead of working the step out at every value.
qint64 firstValueAtStep(qint64 minimum, qint64 maximum, int step);

// The steps of a job whose whole amount of work is known at its start:
// due() is true once for each step reached, the first included.
class ProgressSteps {
public:
    explicit ProgressSteps(qint64 total = 0) : total_(total) {}
    // True when `done` (of the total) reaches a step not yet shown.
    bool due(qint64 done);

private:
    qint64 total_;
    int shown_ = -1;
};

} // namespace vorn
