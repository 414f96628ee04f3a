#pragma once
#include <windows.h>

// Stored "Priority" levels: 1 idle, 2 normal, 3 high, 4 real time. Only the full-screen saver
// uses the stored level; every other mode runs at level 1.
int priorityLevel(bool saverMode, int storedPriority);
DWORD priorityClassFor(int level);
