/*
 * Runs priorityLevel and priorityClassFor together over a table of cases. In saver mode, stored
 * levels 1 to 4 give the idle, normal, high and realtime classes, and the out-of-range levels 0, 5
 * and -1 fall back to idle. Outside saver mode, stored levels 3 and 4 still give idle, so the
 * stored value is ignored there.
 */
#include "ProcessPriority.h"

#include <gtest/gtest.h>

namespace {
struct PriorityCase
{
    bool saverMode;
    int stored;
    DWORD expected;
};

class ProcessPriority : public testing::TestWithParam<PriorityCase>
{
};
} // namespace

TEST_P(ProcessPriority, MapsTheStoredLevelInSaverModeOnly)
{
    const PriorityCase& c = GetParam();
    EXPECT_EQ(priorityClassFor(priorityLevel(c.saverMode, c.stored)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ProcessPriority,
                         testing::Values(PriorityCase{true, 1, IDLE_PRIORITY_CLASS},
                                         PriorityCase{true, 2, NORMAL_PRIORITY_CLASS},
                                         PriorityCase{true, 3, HIGH_PRIORITY_CLASS},
                                         PriorityCase{true, 4, REALTIME_PRIORITY_CLASS},
                                         PriorityCase{true, 0, IDLE_PRIORITY_CLASS},
                                         PriorityCase{true, 5, IDLE_PRIORITY_CLASS},
                                         PriorityCase{true, -1, IDLE_PRIORITY_CLASS},
                                         PriorityCase{false, 3, IDLE_PRIORITY_CLASS},
                                         PriorityCase{false, 4, IDLE_PRIORITY_CLASS}));
