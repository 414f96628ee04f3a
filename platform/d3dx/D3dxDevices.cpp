/*
 * Lists the Direct3D devices of every attached display driver when the library is first started.
 * The list is kept with a start count in one static state until the last matching uninitialize.
 * addDriver opens each driver in turn and addDevice appends its devices, numbering each by its
 * place in the list. d3dxDevice and the public device calls read that list.
 */
#include "D3dxState.h"
#include "DirectDrawEntries.h"

#include <cstdio>

namespace {
D3dxState state;

// One display driver while its Direct3D devices are listed.
struct DriverListing
{
    const GUID* driverGuid;
    const char* driverDescription;
    std::vector<D3DX_DEVICEDESC>* devices;
};

// The index is the list's size before the push, so indices run 0, 1, 2 across all drivers in
// listing order; snprintf cuts the joined driver and device names to fit.
HRESULT CALLBACK addDevice(char* description, char*, D3DDEVICEDESC7* caps, void* context)
{
    auto* listing = static_cast<DriverListing*>(context);
    D3DX_DEVICEDESC device = {};
    device.deviceIndex = static_cast<DWORD>(listing->devices->size());
    device.primaryDriver = listing->driverGuid == nullptr;
    if (listing->driverGuid)
        device.driverGuid = *listing->driverGuid;
    device.deviceGuid = caps->deviceGUID;
    device.hardware = (caps->dwDevCaps & D3DDEVCAPS_HWRASTERIZATION) != 0;
    std::snprintf(device.driverDesc, sizeof device.driverDesc, "%s \\ %s",
                  listing->driverDescription, description);
    listing->devices->push_back(device);
    return D3DENUMRET_OK;
}

// Each driver gets its own temporary DirectDraw and Direct3D, both released before returning; the
// result is that of EnumDevices.
HRESULT listDriverDevices(const DriverListing& listing)
{
    IDirectDraw7* directDraw = nullptr;
    HRESULT result =
        directDrawCreateEx(const_cast<GUID*>(listing.driverGuid),
                           reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return result;
    IDirect3D7* direct3D = nullptr;
    result = directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D));
    if (SUCCEEDED(result)) {
        result = direct3D->EnumDevices(addDevice, const_cast<DriverListing*>(&listing));
        direct3D->Release();
    }
    directDraw->Release();
    return result;
}

// A display driver that cannot be opened offers no devices; the others are still listed.
BOOL WINAPI addDriver(GUID* driverGuid, char* description, char*, void* context, HMONITOR)
{
    listDriverDevices(
        {driverGuid, description, static_cast<std::vector<D3DX_DEVICEDESC>*>(context)});
    return TRUE;
}

HRESULT listDevices(std::vector<D3DX_DEVICEDESC>* devices)
{
    const HRESULT result =
        directDrawEnumerateExA(addDriver, devices, DDENUM_ATTACHEDSECONDARYDEVICES);
    if (FAILED(result))
        return result;
    return devices->empty() ? D3DXERR_NODIRECT3DDEVICES : S_OK;
}
} // namespace

D3dxState& d3dxState()
{
    return state;
}

void resetD3dxState()
{
    state = D3dxState();
}

const D3DX_DEVICEDESC* d3dxDevice(DWORD deviceIndex)
{
    // An index inside the list is used as is; otherwise only D3DX_DEFAULT is resolved, so with a
    // software device 0 and a hardware device 1 it returns device 1.
    if (deviceIndex < state.devices.size())
        return &state.devices[deviceIndex];
    if (deviceIndex != D3DX_DEFAULT || state.devices.empty())
        return nullptr;
    for (const D3DX_DEVICEDESC& device : state.devices)
        if (device.hardware)
            return &device;
    return &state.devices.front();
}

HRESULT D3DXInitialize()
{
    // Only the first start enumerates; a failed enumeration leaves the count at zero and the list
    // untouched, so a later call tries again.
    if (state.startCount == 0) {
        std::vector<D3DX_DEVICEDESC> devices;
        const HRESULT result = listDevices(&devices);
        if (FAILED(result))
            return result;
        state.devices = devices;
    }
    ++state.startCount;
    return S_OK;
}

HRESULT D3DXUninitialize()
{
    if (state.startCount == 0)
        return D3DXERR_NOTINITIALIZED;
    // Each start needs its own uninitialize, and the list is dropped only when the count returns
    // to zero.
    if (--state.startCount == 0)
        state.devices.clear();
    return S_OK;
}

DWORD D3DXGetDeviceCount()
{
    // The start count is not checked here: before the first start the list is empty and this
    // returns 0.
    return static_cast<DWORD>(state.devices.size());
}

HRESULT D3DXGetDeviceDescription(DWORD deviceIndex, D3DX_DEVICEDESC* description)
{
    if (state.startCount == 0)
        return D3DXERR_NOTINITIALIZED;
    if (!description || deviceIndex >= state.devices.size())
        return D3DXERR_INVALIDDEVICEINDEX;
    *description = state.devices[deviceIndex];
    return S_OK;
}
