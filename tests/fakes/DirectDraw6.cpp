// A ddraw.dll as DirectX 5 and 6 have it, the DirectDraw of Windows 98: it lists the display
// drivers through DirectDrawEnumerateExA but has no DirectDrawCreateEx, so no DirectDraw 7
// object can be had. Nothing here is ever meant to draw.
#include <windows.h>

#include <ddraw.h>

namespace {
constexpr const char* primaryDriverName = "Primary Display Driver";
constexpr const char* primaryDriverDevice = "display";
} // namespace

extern "C" HRESULT WINAPI DirectDrawCreate(GUID*, IDirectDraw** directDraw, IUnknown*)
{
    if (directDraw)
        *directDraw = nullptr;
    return DDERR_NODIRECTDRAWHW;
}

extern "C" HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, void* context)
{
    callback(nullptr, const_cast<char*>(primaryDriverName), const_cast<char*>(primaryDriverDevice),
             context);
    return DD_OK;
}

extern "C" HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD)
{
    callback(nullptr, const_cast<char*>(primaryDriverName), const_cast<char*>(primaryDriverDevice),
             context, nullptr);
    return DD_OK;
}

extern "C" BOOL WINAPI standInEntry(HINSTANCE, DWORD, void*)
{
    return TRUE;
}
