#include "core/base/progress_steps.h"

#include <gtest/gtest.h>

#include <limits>

using vorn::firstValueAtStep;
using vorn::progressStep;
using vorn::ProgressSteps;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

struct Range {
    qint64 minimum, maximum;
};

// Ranges at the edges: empty, one value, totals that are no multiple of
// 100, and the widest a qint64 holds.
constexpr Range kRanges[] = {
    {0, 1},        {0, 7},           {1, 1000},
    {0, 99},       {0, 101},         {0, 250},
    {-100, 100},   {1, 4201},        {0, qint64(1) << 40},
    {1, kMax / 3}, {0, kMax - 1},    {0, kMax},
    {kMin, kMax},  {kMin, kMin + 7}, {kMax - 99, kMax},
};

} // namespace

// The whole percentage, rounded down, exact at every range: a step shown
// early or late by one is a bar or a percentage that lies.
TEST(ProgressSteps, StepIsTheWholePercentageRoundedDown) {
    const struct Case {
        qint64 minimum, maximum, value;
        int step;
    } cases[] = {
        // Empty and inverted ranges show nothing done.
        {0, 0, 0, 0},
        {0, 0, 5, 0},
        {5, 5, 5, 0},
        {10, 3, 7, 0},
        // One value: all or nothing.
        {0, 1, 0, 0},
        {0, 1, 1, 100},
        // Outside the range: its nearer end.
        {0, 7, -3, 0},
        {0, 7, 99, 100},
        {0, 7, kMin, 0},
        {0, 7, kMax, 100},
        // Totals that are no multiple of 100.
        {0, 7, 1, 14},
        {0, 7, 6, 85},
        {0, 7, 7, 100},
        {1, 1000, 1, 0},
        {1, 1000, 10, 0},
        {1, 1000, 11, 1},
        {1, 1000, 999, 99},
        {1, 1000, 1000, 100},
        {0, 101, 1, 0},
        {0, 101, 100, 99},
        {0, 250, 3, 1},
        {0, 250, 249, 99},
        {-100, 100, -99, 0},
        {-100, 100, 0, 50},
        // Near the integer limits: no overflow, no step lost to scaling.
        {0, kMax, kMax / 100, 0},
        {0, kMax, kMax / 100 + 1, 1},
        {0, kMax, kMax / 2, 49},
        {0, kMax, kMax / 2 + 1, 50},
        {0, kMax, kMax - 1, 99},
        {0, kMax, kMax, 100},
        {kMin, kMax, kMin, 0},
        {kMin, kMax, -1, 49},
        {kMin, kMax, 0, 50},
        {kMin, kMax, kMax - 1, 99},
        {kMin, kMax, kMax, 100},
        {kMin, kMin + 1, kMin + 1, 100},
        {kMax - 1, kMax, kMax - 1, 0},
        {kMax - 1, kMax, kMax, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressStep(c.minimum, c.maximum, c.value), c.step)
            << c.minimum << ".." << c.maximum << " at " << c.value;
}

// The first value of each step is exactly where the step turns: a progress
// refresh that waits for it neither skips a percentage nor shows one twice.
TEST(ProgressSteps, FirstValueOfEachStepIsWhereItTurns) {
    for (const Range& r : kRanges) {
        SCOPED_TRACE(testing::Message() << r.minimum << ".." << r.maximum);
        EXPECT_EQ(firstValueAtStep(r.minimum, r.maximum, 0), r.minimum);
        EXPECT_EQ(firstValueAtStep(r.minimum, r.maximum, -5), r.minimum);
        for (int step = 1; step <= vorn::kProgressSteps; ++step) {
            const qint64 v = firstValueAtStep(r.minimum, r.maximum, step);
            ASSERT_GT(v, r.minimum) << step;
            ASSERT_LE(v, r.maximum) << step;
            EXPECT_GE(progressStep(r.minimum, r.maximum, v), step) << step;
            EXPECT_LT(progressStep(r.minimum, r.maximum, v - 1), step) << step;
        }
        EXPECT_EQ(firstValueAtStep(r.minimum, r.maximum, vorn::kProgressSteps), r.maximum);
        EXPECT_EQ(firstValueAtStep(r.minimum, r.maximum, vorn::kProgressSteps + 1), kMax);
    }
    // Pinned, so that the pair cannot agree on a shifted answer.
    EXPECT_EQ(firstValueAtStep(0, 7, 14), 1);
    EXPECT_EQ(firstValueAtStep(0, 7, 15), 2);
    EXPECT_EQ(firstValueAtStep(1, 1000, 1), 11);
    EXPECT_EQ(firstValueAtStep(0, kMax, 1), kMax / 100 + 1);
    EXPECT_EQ(firstValueAtStep(kMin, kMax, 50), 0);
    // An empty range never reaches a step.
    EXPECT_EQ(firstValueAtStep(0, 0, 1), kMax);
    EXPECT_EQ(firstValueAtStep(9, 3, 1), kMax);
}

// A job is told once per step reached, the start included: every step of a
// long job, every value of a short one, never more than kProgressSteps + 1.
TEST(ProgressSteps, DueOncePerStepReached) {
    for (const qint64 total :
         {qint64(0), qint64(1), qint64(7), qint64(99), qint64(100), qint64(101), qint64(12345)}) {
        ProgressSteps steps(total);
        int due = 0;
        for (qint64 done = 0; done <= total; ++done) {
            due += steps.due(done) ? 1 : 0;
            EXPECT_FALSE(steps.due(done)) << total << " at " << done; // never twice
        }
        EXPECT_EQ(due, qMin<qint64>(total, vorn::kProgressSteps) + 1) << total;
    }
    // The widest job, walked step by step from each step's first value.
    ProgressSteps widest(kMax);
    int due = 0;
    for (int step = 0; step <= vorn::kProgressSteps; ++step) {
        const qint64 first = firstValueAtStep(0, kMax, step);
        if (step > 0) {
            EXPECT_FALSE(widest.due(first - 1)) << step;
        }
        due += widest.due(first) ? 1 : 0;
    }
    EXPECT_EQ(due, vorn::kProgressSteps + 1);
}
