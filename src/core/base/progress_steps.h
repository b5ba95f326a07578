#pragma once
// A job's progress in shown steps: a progress display moves at most
// kProgressSteps times in a job (besides its start), so that a screen reader,
// which speaks every value, is not flooded, and showing costs next to nothing
// beside the work.

#include <QtGlobal>

namespace vorn {

inline constexpr int kProgressSteps = 100;

// The step (0 to kProgressSteps) `value` stands at from `minimum` to
// `maximum`; 0 for an empty range.
int progressStep(qint64 minimum, qint64 maximum, qint64 value);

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
