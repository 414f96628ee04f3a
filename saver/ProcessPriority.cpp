/*
 * Turns the run mode and the stored level into a Windows priority class by a table lookup.
 */
#include "ProcessPriority.h"

namespace {
struct PriorityEntry
{
    int level;
    DWORD priorityClass;
};

constexpr PriorityEntry priorityTable[] = {
    {2, NORMAL_PRIORITY_CLASS},
    {3, HIGH_PRIORITY_CLASS},
    {4, REALTIME_PRIORITY_CLASS},
};
} // namespace

int priorityLevel(bool saverMode, int storedPriority)
{
    return saverMode ? storedPriority : 1;
}

DWORD priorityClassFor(int level)
{
    for (const PriorityEntry& entry : priorityTable)
        if (entry.level == level)
            return entry.priorityClass;
    // Level 1, and any level outside the table such as 0 or 5, falls to idle.
    return IDLE_PRIORITY_CLASS;
}
