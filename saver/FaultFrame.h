#pragma once
#include <windows.h>

using GuardedBody = LRESULT (*)(void* context);

// Runs body(context) under a structured-exception frame of its own, so that a fault no code
// inside handles reaches fatalFaultFilter before the system's dispatch of window messages can
// swallow it.
LRESULT runInFaultFrame(GuardedBody body, void* context);
