#pragma once
#include <windows.h>

// One frame of the thread's chain of structured-exception handlers, as the system walks it on
// 32-bit Windows, registered for exactly as long as it lives. It must live on the stack; its
// destructor takes it off the chain whichever way its scope is left, so no registration is
// ever left pointing at stack that is gone.
class ExceptionFrame
{
  public:
    explicit ExceptionFrame(PEXCEPTION_ROUTINE handler) : handler(handler)
    {
        asm volatile("movl %%fs:0, %0" : "=r"(previous));
        asm volatile("movl %0, %%fs:0" : : "r"(this) : "memory");
    }
    ~ExceptionFrame() { asm volatile("movl %0, %%fs:0" : : "r"(previous) : "memory"); }
    ExceptionFrame(const ExceptionFrame&) = delete;
    ExceptionFrame& operator=(const ExceptionFrame&) = delete;

  private:
    // The layout the system reads: the next frame out, then the handler.
    ExceptionFrame* previous;
    PEXCEPTION_ROUTINE handler;
};

// A handler is called once more as frames are unwound past it; only the search is its to judge.
inline bool isUnwinding(const EXCEPTION_RECORD& record)
{
    return record.ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND);
}
