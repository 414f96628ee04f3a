#pragma once
#include <windows.h>

// One frame of the thread's chain of structured-exception handlers, as the system walks it on
// 32-bit Windows. It must live on the stack, and be removed before its function returns.
struct ExceptionFrame
{
    ExceptionFrame* previous;
    PEXCEPTION_ROUTINE handler;
};

inline void pushExceptionFrame(ExceptionFrame& frame, PEXCEPTION_ROUTINE handler)
{
    asm volatile("movl %%fs:0, %0" : "=r"(frame.previous));
    frame.handler = handler;
    asm volatile("movl %0, %%fs:0" : : "r"(&frame) : "memory");
}

inline void popExceptionFrame(const ExceptionFrame& frame)
{
    asm volatile("movl %0, %%fs:0" : : "r"(frame.previous) : "memory");
}

// A handler is called once more as frames are unwound past it; only the search is its to judge.
inline bool isUnwinding(const EXCEPTION_RECORD& record)
{
    return record.ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND);
}
