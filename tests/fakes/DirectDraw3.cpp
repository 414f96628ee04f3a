// A ddraw.dll as DirectX 3 has it, the DirectDraw of Windows NT 4.0: the two entry points of
// its time and none of DirectDraw 7's. Nothing here is ever meant to draw.
#include <windows.h>

#include <ddraw.h>

extern "C" HRESULT WINAPI DirectDrawCreate(GUID*, IDirectDraw** directDraw, IUnknown*)
{
    if (directDraw)
        *directDraw = nullptr;
    return DDERR_NODIRECTDRAWHW;
}

extern "C" HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA, void*)
{
    return DD_OK;
}
