#pragma once

// The faults a test plants in a running program, each made the way a real one arises.
enum class FaultKind
{
    none,
    accessViolation,
    cppException,
    terminate,
    abort,
    stackOverflow,
    divisionByZero,
    illegalInstruction,
    // An access violation on a thread of its own, while the caller waits for that thread.
    faultOnAnotherThread,
    // Notices and faults that the code raising them handles, as drivers and the system do:
    // none of them may end a run.
    handledAccessViolation,
    debugOutput,
    threadName,
};

// The kind of fault called `name` ("access violation", "exception", ...); none for any other.
FaultKind faultKindNamed(const char* name);
// Raises the fault; for the kinds that end a run it does not come back.
void injectFault(FaultKind kind);
