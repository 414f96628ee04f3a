/*
 * Logs what the host program tells Windows about a running screen saver and which hooks it
 * removes, by rewriting the program's own import slots for three user32 calls so they reach the
 * watchers here. Only the main module's import table is changed. This module's calls, through the
 * real* pointers, still go straight to Windows. So a watcher can call the real function and log
 * without coming back into itself. The hooks recorded in otherHooks while watching decide which
 * removals count for the log.
 */
#include "ImportSpy.h"

#include "FaultPlan.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
using SystemParametersProc = BOOL(WINAPI*)(UINT, UINT, void*, UINT);
using UnhookProc = BOOL(WINAPI*)(HHOOK);
using SetHookProc = HHOOK(WINAPI*)(int, HOOKPROC, HINSTANCE, DWORD);

// Set when this module loads, from its own imports, which watchScreenSaverCalls never rewrites;
// these stay the system's functions after the program's slots point elsewhere.
SystemParametersProc realSystemParameters = SystemParametersInfoA;
UnhookProc realUnhook = UnhookWindowsHookEx;
SetHookProc realSetHook = SetWindowsHookExA;
// Hooks of other kinds than the keyboard's that the program set while watched.
std::vector<HHOOK> otherHooks;

// Reads the flag through the real call, so logging adds no entry of its own.
void logScreenSaverRunning()
{
    BOOL running = FALSE;
    realSystemParameters(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    char line[32];
    std::snprintf(line, sizeof line, "screen saver running %d", running ? 1 : 0);
    logForTest(line);
}

BOOL WINAPI watchedSystemParameters(UINT action, UINT value, void* data, UINT flags)
{
    BOOL result = realSystemParameters(action, value, data, flags);
    // The call goes through first, so the line logged is the flag as the set left it.
    if (action == SPI_SETSCREENSAVERRUNNING)
        logScreenSaverRunning();
    return result;
}

HHOOK WINAPI watchedSetHook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    HHOOK hook = realSetHook(kind, procedure, module, thread);
    // Failed hooks and low-level keyboard hooks are not recorded; only what is recorded here keeps
    // a later removal out of the log. Entries are never taken out.
    if (hook && kind != WH_KEYBOARD_LL)
        otherHooks.push_back(hook);
    return hook;
}

BOOL WINAPI watchedUnhook(HHOOK hook)
{
    // Any hook not recorded above is logged, including ones set before watching began.
    if (std::find(otherHooks.begin(), otherHooks.end(), hook) == otherHooks.end())
        logForTest("unhook");
    return realUnhook(hook);
}

void replaceSlot(ULONG_PTR& slot, void* replacement)
{
    DWORD was = 0;
    // Import slots are often read-only; the slot is made writable for the one store, then given
    // back its previous protection.
    VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &was);
    slot = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(&slot, sizeof slot, was, &was);
}

void* replacementFor(const char* name)
{
    if (std::strcmp(name, "SystemParametersInfoA") == 0)
        return reinterpret_cast<void*>(watchedSystemParameters);
    if (std::strcmp(name, "UnhookWindowsHookEx") == 0)
        return reinterpret_cast<void*>(watchedUnhook);
    if (std::strcmp(name, "SetWindowsHookExA") == 0)
        return reinterpret_cast<void*>(watchedSetHook);
    return nullptr;
}

// Points the program's own imports of the watched calls here.
void redirectImports(BYTE* image, const IMAGE_IMPORT_DESCRIPTOR& library)
{
    // OriginalFirstThunk lists the names, and FirstThunk the bound addresses, in the same order,
    // so the two are walked in step until a zero entry.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(image + library.OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(image + library.FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
        // An import by ordinal has no name to match, so it is left as bound.
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
            continue;
        auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(image + names->u1.AddressOfData);
        if (void* replacement = replacementFor(reinterpret_cast<const char*>(byName->Name)))
            replaceSlot(slots->u1.Function, replacement);
    }
}
} // namespace

void watchScreenSaverCalls()
{
    auto* image = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(image);
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
    // The import descriptors end with one whose Name is zero; the library name is compared without
    // regard to case.
    for (; library->Name; ++library) {
        if (_stricmp(reinterpret_cast<const char*>(image + library->Name), "user32.dll") == 0)
            redirectImports(image, *library);
    }
    // One line at the start gives the flag before the run changes anything.
    logScreenSaverRunning();
}
