/*
 * Maps a fault's name to a FaultKind and provokes that fault in the running process.
 * faultKindNamed looks the name up in a fixed table, and injectFault dispatches on the kind.
 * Several kinds start helper threads that fault instead of or alongside the caller, and events fix
 * the order of their steps. One kind installs an exception frame that redirects its own faulting
 * load, and another calls the FaultNote before a second fault.
 */
#include "InjectedFault.h"

#include "ExceptionFrame.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {
// One row of the name table; names match exactly and case-sensitively.
struct NamedKind
{
    const char* name;
    FaultKind kind;
};

// Every name and every kind appears once, so lookups do not depend on row order.
const NamedKind namedKinds[] = {
    {"access violation", FaultKind::accessViolation},
    {"exception", FaultKind::cppException},
    {"terminate", FaultKind::terminate},
    {"abort", FaultKind::abort},
    {"stack overflow", FaultKind::stackOverflow},
    {"division by zero", FaultKind::divisionByZero},
    {"illegal instruction", FaultKind::illegalInstruction},
    {"fault on another thread", FaultKind::faultOnAnotherThread},
    {"faults on two threads", FaultKind::faultsOnTwoThreads},
    {"stack overflows on two threads", FaultKind::stackOverflowsOnTwoThreads},
    {"fault under the message", FaultKind::faultUnderTheMessage},
    {"fault holding the heap", FaultKind::faultHoldingTheHeap},
    {"handled access violation", FaultKind::handledAccessViolation},
    {"notice", FaultKind::notice},
    {"non-continuable notice", FaultKind::nonContinuableNotice},
    {"warning", FaultKind::warning},
    {"hang", FaultKind::hang},
};

// An exception code of our own, and the severities it is raised with (the top two bits).
constexpr DWORD ownExceptionCode = 0x0D560001;
// Top bits 01 make the raised code informational; warningSeverity's 10 makes it a warning.
constexpr DWORD informationalSeverity = 0x40000000;
constexpr DWORD warningSeverity = 0x80000000;
constexpr const char* messageBoxClass = "#32770";
constexpr const char* fatalErrorCaption = "Fatal Error";
// At pollMs apart, this allows at most 1500 checks for the message.
constexpr DWORD messageWaitMs = 15000;
constexpr DWORD pollMs = 10;
// Long enough for the caller's fault to be on its way out before the holder's own.
constexpr DWORD heapHeldMs = 1000;

// Where a null object's member would be.
int* volatile wildPointer = reinterpret_cast<int*>(0x10);
// Volatile, so the division below reads it at run time instead of being folded away.
volatile int zero = 0;
// Always true; the compiler cannot tell, so the recursion below is not refused as endless.
volatile bool deeper = true;
// The int that redirectProbe points the faulting load at.
int probeTarget = 0;

// Stores through wildPointer; being volatile, the store is always emitted.
void accessViolation()
{
    *wildPointer = 1;
}

[[noreturn]] __attribute__((noinline)) void throwFault()
{
    throw std::runtime_error("injected fault");
}

// An exception that leaves a function promising none ends in terminate, as such faults do.
void breakPromiseOfNoException() noexcept
{
    throwFault();
}

// Each level takes a 4096-byte frame and reads the caller's page, so the stack is touched page by
// page downward.
__attribute__((noinline)) int overflowStack(volatile char* below)
{
    volatile char page[4096];
    page[0] = below ? below[0] : 0;
    // Using page[1] after the call keeps it from being a tail call, so the frames pile up.
    return deeper ? overflowStack(page) + page[1] : page[1];
}

void overflowWholeStack()
{
    // Gives overflowStack the void() shape that FaultGate threads call.
    overflowStack(nullptr);
}

DWORD WINAPI faultingThread(void*)
{
    accessViolation();
    return 0;
}

void faultOnAnotherThread()
{
    HANDLE thread = CreateThread(nullptr, 0, faultingThread, nullptr, 0, nullptr);
    // Blocks until the faulting thread ends.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// Threads held at one gate, to fault the moment it opens.
struct FaultGate
{
    HANDLE open;
    void (*fault)();
};

DWORD WINAPI faultWhenTheGateOpens(void* context)
{
    // The gate lives on the caller's stack, which stays valid because the caller waits for both
    // threads.
    const FaultGate& gate = *static_cast<FaultGate*>(context);
    WaitForSingleObject(gate.open, INFINITE);
    gate.fault();
    return 0;
}

void faultOnTwoThreadsAtOnce(void (*fault)())
{
    // A manual-reset event, so one SetEvent releases both waiting threads at once.
    FaultGate gate = {CreateEventA(nullptr, TRUE, FALSE, nullptr), fault};
    HANDLE threads[2];
    for (HANDLE& thread : threads)
        thread = CreateThread(nullptr, 0, faultWhenTheGateOpens, &gate, 0, nullptr);
    // The gate opens only after both threads exist, so both start faulting as close together as
    // scheduling allows.
    SetEvent(gate.open);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (HANDLE thread : threads)
        CloseHandle(thread);
    CloseHandle(gate.open);
}

// A null box leaves owner at 0 and gives false.
bool ownFatalMessageShows()
{
    HWND box = FindWindowA(messageBoxClass, fatalErrorCaption);
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    return box && owner == GetCurrentProcessId() && IsWindowVisible(box);
}

DWORD WINAPI faultOnceTheMessageShows(void* note)
{
    // Polls until the message shows or messageWaitMs passes, then faults either way.
    for (DWORD waited = 0; !ownFatalMessageShows() && waited < messageWaitMs; waited += pollMs)
        Sleep(pollMs);
    (*static_cast<FaultNote*>(note))("second fault");
    accessViolation();
    return 0;
}

// The caller's frame outlives the thread's use of the note: the caller never comes back.
void faultUnderTheMessage(FaultNote note)
{
    // The thread's handle is closed at once; the thread runs on without being waited for.
    CloseHandle(CreateThread(nullptr, 0, faultOnceTheMessageShows, &note, 0, nullptr));
    // The first fault, which the thread follows with its own once the Fatal Error message shows.
    accessViolation();
}

DWORD WINAPI faultHoldingTheHeap(void* locked)
{
    // Takes the process heap's lock and never releases it here, so the later fault happens while
    // the lock is held.
    HeapLock(GetProcessHeap());
    // Signals only once the lock is taken, so the caller's fault comes while the heap is locked.
    SetEvent(static_cast<HANDLE>(locked));
    Sleep(heapHeldMs);
    accessViolation();
    return 0;
}

void faultWhileTheHeapIsHeld()
{
    HANDLE locked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, faultHoldingTheHeap, locked, 0, nullptr));
    WaitForSingleObject(locked, INFINITE);
    accessViolation();
}

// Sends the faulting load to memory that exists and lets it run again, as a driver probing
// memory does.
EXCEPTION_DISPOSITION NTAPI redirectProbe(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*)
{
    // Unwinding passes and other exception codes go on to outer handlers.
    if (isUnwinding(*record) || record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return ExceptionContinueSearch;
    // The load read through eax, so pointing eax at probeTarget makes the retried instruction read
    // a real int.
    context->Eax = reinterpret_cast<DWORD>(&probeTarget);
    return ExceptionContinueExecution;
}

void handledAccessViolation()
{
    ExceptionFrame frame(redirectProbe);
    int value;
    // The load is written by hand so the address sits in eax, the register redirectProbe rewrites.
    asm volatile("movl (%%eax), %0" : "=c"(value) : "a"(wildPointer) : "memory");
}
} // namespace

// Linear search; an unknown name gives FaultKind::none, which injectFault ignores.
FaultKind faultKindNamed(const char* name)
{
    for (const NamedKind& named : namedKinds) {
        if (std::strcmp(named.name, name) == 0)
            return named.kind;
    }
    return FaultKind::none;
}

void injectFault(FaultKind kind, FaultNote note)
{
    switch (kind) {
    case FaultKind::none:
        return;
    case FaultKind::accessViolation:
        accessViolation();
        return;
    case FaultKind::cppException:
        throwFault();
    case FaultKind::terminate:
        breakPromiseOfNoException();
        return;
    case FaultKind::abort:
        std::abort();
    // Starts the recursion with no caller page to read.
    case FaultKind::stackOverflow:
        overflowStack(nullptr);
        return;
    case FaultKind::divisionByZero:
        // Integer division by zero raises the divide exception at run time on x86.
        zero = zero / zero;
        return;
    case FaultKind::illegalInstruction:
        // ud2 always raises an invalid-opcode exception.
        asm volatile("ud2");
        return;
    case FaultKind::faultOnAnotherThread:
        faultOnAnotherThread();
        return;
    case FaultKind::faultsOnTwoThreads:
        faultOnTwoThreadsAtOnce(accessViolation);
        return;
    case FaultKind::stackOverflowsOnTwoThreads:
        faultOnTwoThreadsAtOnce(overflowWholeStack);
        return;
    case FaultKind::faultUnderTheMessage:
        faultUnderTheMessage(note);
        return;
    case FaultKind::faultHoldingTheHeap:
        faultWhileTheHeapIsHeld();
        return;
    case FaultKind::handledAccessViolation:
        handledAccessViolation();
        return;
    case FaultKind::notice:
        // Without EXCEPTION_NONCONTINUABLE, a handler may resume execution after it.
        RaiseException(informationalSeverity | ownExceptionCode, 0, 0, nullptr);
        return;
    case FaultKind::nonContinuableNotice:
        // The same code, flagged so that resuming after it raises a further exception.
        RaiseException(informationalSeverity | ownExceptionCode, EXCEPTION_NONCONTINUABLE, 0,
                       nullptr);
        return;
    case FaultKind::warning:
        RaiseException(warningSeverity | ownExceptionCode, 0, 0, nullptr);
        return;
    case FaultKind::hang:
        // Never wakes, so the process stays alive but stuck until something else ends it.
        Sleep(INFINITE);
        return;
    }
}
