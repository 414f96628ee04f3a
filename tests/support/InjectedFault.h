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
    // Access violations, or stack overflows, on two threads of their own at the same moment,
    // while the caller waits for them.
    faultsOnTwoThreads,
    stackOverflowsOnTwoThreads,
    // An access violation of the caller, then one on a thread of its own once the first
    // fault's message shows.
    faultUnderTheMessage,
    // An access violation of the caller while a thread of its own holds the lock of the
    // process heap, which that thread then keeps as it faults too.
    faultHoldingTheHeap,
    // An access violation that the code raising it handles, as a driver probing memory does:
    // it must not end a run.
    handledAccessViolation,
    // An exception code of our own that no code handles: raised continuable with informational
    // severity it is a notice, which must not end a run; raised non-continuable, or with
    // warning severity, it must.
    notice,
    nonContinuableNotice,
    warning,
    // A call that never returns, as one into a driver that never answers.
    hang,
};

// Where a fault's own threads tell how far they got.
using FaultNote = void (*)(const char* line);

// The kind of fault called `name` ("access violation", "exception", ...); none for any other.
FaultKind faultKindNamed(const char* name);
// Raises the fault; for the kinds that end a run it does not come back.
void injectFault(FaultKind kind, FaultNote note = nullptr);
