// The entry point of every DLL of the package. The runtime's DLL start-up would bring its TLS
// support along, and with it a TLS directory, which the Windows 95 loader refuses (LoadLibrary of
// such a DLL fails). Without the directory no loader calls the runtime's thread callback, so the
// entry point calls it: before the runtime's own entry point when the DLL loads, after it when a
// thread ends or the DLL unloads.
#include <windows.h>

extern "C" {
BOOL WINAPI DllMainCRTStartup(HANDLE dll, DWORD reason, void* reserved);

// The runtime's thread callback: it prepares the list of per-thread destructors (those of the
// emulated thread-locals among them) on process attach, and runs them on thread and process
// detach.
BOOL __cdecl __mingw_TLScallback(HANDLE dll, DWORD reason, void* reserved);

// The runtime's start-up calls this hook for the loading thread once the constructors have run,
// to run per-thread initialisers. The compiler makes none (thread-locals are emulated and made on
// first use); defining the hook here keeps the runtime's own, and its TLS directory, out.
extern const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback;
const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;

BOOL WINAPI dllStartup(HANDLE dll, DWORD reason, void* reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // The list must be ready before the constructors make thread-locals.
        __mingw_TLScallback(dll, reason, reserved);
        return DllMainCRTStartup(dll, reason, reserved);
    case DLL_THREAD_ATTACH:
        // Left alone, as the runtime's own callbacks leave it: the thread callback would reset
        // the floating-point unit of every thread the process starts.
        return DllMainCRTStartup(dll, reason, reserved);
    default: {
        // DllMain and the static destructors may still use the ending thread's thread-locals.
        BOOL result = DllMainCRTStartup(dll, reason, reserved);
        __mingw_TLScallback(dll, reason, reserved);
        return result;
    }
    }
}
}
