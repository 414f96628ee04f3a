// The compiler's runtime makes the semaphores of its mutexes (behind every static that is
// initialised on first use) with CreateSemaphoreW, which Windows 95 and 98 export only as a stub
// that fails. Its import is answered here instead, by the narrow function: for a semaphore
// without a name the two are the same.
#include <windows.h>

namespace {
HANDLE WINAPI createUnnamedSemaphore(SECURITY_ATTRIBUTES* security, LONG initial, LONG maximum,
                                     const wchar_t* name)
{
    if (name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateSemaphoreA(security, initial, maximum, nullptr);
}
} // namespace

extern "C" {
// The import slot's own name, so the linker takes it before kernel32's import library.
extern void* const createSemaphoreWImport __asm__("__imp__CreateSemaphoreW@16");
void* const createSemaphoreWImport = reinterpret_cast<void*>(&createUnnamedSemaphore);
}
