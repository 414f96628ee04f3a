#include "DirectDrawEntries.h"

#include "D3dx.h"

namespace {
constexpr const char* directDrawLibrary = "ddraw.dll";

using CreateEx = HRESULT(WINAPI*)(GUID*, void**, REFIID, IUnknown*);
using EnumerateEx = HRESULT(WINAPI*)(LPDDENUMCALLBACKEXA, void*, DWORD);

struct Entries
{
    bool lookedUp;
    CreateEx createEx;
    EnumerateEx enumerateEx;
};

Entries entries = {};

// DirectX 5 and 6 list the drivers through DirectDrawEnumerateExA but cannot open one as
// DirectDraw 7: only both entries together are DirectX 7.
Entries directX7EntriesOf(HMODULE library)
{
    auto createEx = reinterpret_cast<CreateEx>(
        reinterpret_cast<void*>(GetProcAddress(library, "DirectDrawCreateEx")));
    auto enumerateEx = reinterpret_cast<EnumerateEx>(
        reinterpret_cast<void*>(GetProcAddress(library, "DirectDrawEnumerateExA")));
    if (!createEx || !enumerateEx)
        return {true, nullptr, nullptr};
    return {true, createEx, enumerateEx};
}

// The library stays loaded: the devices and contexts made through it live until the process
// ends.
const Entries& lookUp()
{
    if (!entries.lookedUp) {
        entries.lookedUp = true;
        if (HMODULE library = LoadLibraryA(directDrawLibrary))
            entries = directX7EntriesOf(library);
    }
    return entries;
}
} // namespace

HRESULT directDrawCreateEx(GUID* driver, void** directDraw, REFIID interfaceId, IUnknown* outer)
{
    const Entries& found = lookUp();
    return found.createEx ? found.createEx(driver, directDraw, interfaceId, outer)
                          : D3DXERR_NODIRECTX7;
}

HRESULT directDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD flags)
{
    const Entries& found = lookUp();
    return found.enumerateEx ? found.enumerateEx(callback, context, flags) : D3DXERR_NODIRECTX7;
}
