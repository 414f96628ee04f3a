#include "InjectedFault.h"

#include "ExceptionFrame.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {
struct NamedKind
{
    const char* name;
    FaultKind kind;
};

const NamedKind namedKinds[] = {
    {"access violation", FaultKind::accessViolation},
    {"exception", FaultKind::cppException},
    {"terminate", FaultKind::terminate},
    {"abort", FaultKind::abort},
    {"stack overflow", FaultKind::stackOverflow},
    {"division by zero", FaultKind::divisionByZero},
    {"illegal instruction", FaultKind::illegalInstruction},
    {"fault on another thread", FaultKind::faultOnAnotherThread},
    {"handled access violation", FaultKind::handledAccessViolation},
    {"debug output", FaultKind::debugOutput},
    {"thread name", FaultKind::threadName},
};

// The name a debugger would give a thread: the notice drivers raise for it.
constexpr DWORD threadNameNotice = 0x406D1388;

// Where a null object's member would be.
int* volatile wildPointer = reinterpret_cast<int*>(0x10);
volatile int zero = 0;
// Always true; the compiler cannot tell, so the recursion below is not refused as endless.
volatile bool deeper = true;
int probeTarget = 0;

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

__attribute__((noinline)) int overflowStack(volatile char* below)
{
    volatile char page[4096];
    page[0] = below ? below[0] : 0;
    return deeper ? overflowStack(page) + page[1] : page[1];
}

DWORD WINAPI faultingThread(void*)
{
    accessViolation();
    return 0;
}

void faultOnAnotherThread()
{
    HANDLE thread = CreateThread(nullptr, 0, faultingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// Sends the faulting load to memory that exists and lets it run again, as a driver probing
// memory does.
EXCEPTION_DISPOSITION NTAPI redirectProbe(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*)
{
    if (isUnwinding(*record) || record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return ExceptionContinueSearch;
    context->Eax = reinterpret_cast<DWORD>(&probeTarget);
    return ExceptionContinueExecution;
}

void handledAccessViolation()
{
    ExceptionFrame frame;
    pushExceptionFrame(frame, redirectProbe);
    int value;
    asm volatile("movl (%%eax), %0" : "=c"(value) : "a"(wildPointer) : "memory");
    popExceptionFrame(frame);
}

void nameThread()
{
    const ULONG_PTR info[] = {0x1000, reinterpret_cast<ULONG_PTR>("band worker"),
                              GetCurrentThreadId(), 0};
    RaiseException(threadNameNotice, 0, 4, info);
}
} // namespace

FaultKind faultKindNamed(const char* name)
{
    for (const NamedKind& named : namedKinds) {
        if (std::strcmp(named.name, name) == 0)
            return named.kind;
    }
    return FaultKind::none;
}

void injectFault(FaultKind kind)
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
    case FaultKind::stackOverflow:
        overflowStack(nullptr);
        return;
    case FaultKind::divisionByZero:
        zero = zero / zero;
        return;
    case FaultKind::illegalInstruction:
        asm volatile("ud2");
        return;
    case FaultKind::faultOnAnotherThread:
        faultOnAnotherThread();
        return;
    case FaultKind::handledAccessViolation:
        handledAccessViolation();
        return;
    case FaultKind::debugOutput:
        OutputDebugStringA("injected notice\n");
        return;
    case FaultKind::threadName:
        nameThread();
        return;
    }
}
