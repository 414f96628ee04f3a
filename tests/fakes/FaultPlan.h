#pragma once
#include "InjectedFault.h"

// The operations of the wrapped rasterizer a fault can be planted in.
enum class FaultyOperation
{
    none,
    applyDisplayModeName,
    open,
    endFrame,
    createTexture,
    restoreDisplayMode,
    close,
};

// Which operation fails, after how many calls that succeed, and how: read from the environment
// (MARVANE_FAULT_OPERATION, MARVANE_FAULT_AFTER, MARVANE_FAULT_KIND). What the test needs to
// know afterwards goes to the file MARVANE_FAULT_LOG names.
struct FaultPlan
{
    FaultyOperation operation = FaultyOperation::none;
    int callsBefore = 0;
    FaultKind kind = FaultKind::none;
    int calls = 0;

    static FaultPlan fromEnvironment();
    // Counts a call of the operation; the one that is due fails.
    void call(FaultyOperation called);
};

// Appends one line to the test's log.
void logForTest(const char* line);
