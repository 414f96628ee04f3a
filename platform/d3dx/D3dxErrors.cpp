/*
 * Turns an HRESULT into readable text, using a fixed table of library, DirectDraw and Direct3D
 * codes.
 */
#include "D3dx.h"

#include <cstdio>

namespace {
struct ErrorText
{
    HRESULT code;
    const char* text;
};

constexpr ErrorText errorTable[] = {
    {S_OK, "No error."},
    {D3DXERR_NOTINITIALIZED, "The Direct3D utility library has not been started."},
    {D3DXERR_NODIRECT3DDEVICES, "No Direct3D device was found."},
    {D3DXERR_INVALIDDEVICEINDEX, "There is no Direct3D device with this index."},
    {D3DXERR_UNSUPPORTEDREQUEST, "The device cannot give what was asked for."},
    {D3DXERR_TEXTUREFORMATUNAVAILABLE, "The device does not take this texture format."},
    {D3DXERR_INVALIDPARAMETER, "A parameter is not valid."},
    {D3DXERR_NODIRECTX7, "DirectX 7 is not installed."},
    {DDERR_OUTOFMEMORY, "Out of memory."},
    {DDERR_OUTOFVIDEOMEMORY, "Out of video memory."},
    {DDERR_INVALIDPARAMS, "A parameter is not valid."},
    {DDERR_INVALIDPIXELFORMAT, "The pixel format is not valid."},
    {DDERR_INVALIDMODE, "The display mode is not supported."},
    {DDERR_NOEXCLUSIVEMODE, "Exclusive mode is needed for this."},
    {DDERR_EXCLUSIVEMODEALREADYSET, "Another program holds the display exclusively."},
    {DDERR_SURFACELOST, "A surface was lost."},
    {DDERR_UNSUPPORTED, "The operation is not supported."},
    {DDERR_GENERIC, "DirectDraw failed."},
    {D3DERR_INVALID_DEVICE, "The Direct3D device is not valid."},
    {D3DERR_INITFAILED, "Direct3D could not be started."},
};
} // namespace

// Searches the table in order and copies the first match; any other code is printed as eight hex
// digits, so 1 gives "Direct3D error 0x00000001.". snprintf cuts the text to size and terminates
// it, and a null buffer or zero size writes nothing.
void D3DXGetErrorString(HRESULT result, DWORD size, char* text)
{
    if (!text || size == 0)
        return;
    for (const ErrorText& entry : errorTable) {
        if (entry.code == result) {
            std::snprintf(text, size, "%s", entry.text);
            return;
        }
    }
    std::snprintf(text, size, "Direct3D error 0x%08lX.", static_cast<unsigned long>(result));
}
