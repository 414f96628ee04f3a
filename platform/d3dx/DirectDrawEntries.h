#pragma once
#include <windows.h>

#include <ddraw.h>

// DirectDraw 7's two entry points, looked up in ddraw.dll when first called. The DirectDraw of
// Windows NT 4.0 and of Windows 95 without DirectX 7 has neither, that of DirectX 5 and 6 only
// the second: a plug-in importing them would not load there at all, while this way it says
// what is missing. Unless ddraw.dll has both, both fail with D3DXERR_NODIRECTX7.
HRESULT directDrawCreateEx(GUID* driver, void** directDraw, REFIID interfaceId, IUnknown* outer);
HRESULT directDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD flags);
