#include "D3dxState.h"

#include <cstdio>

namespace {
D3dxState state;

HRESULT CALLBACK addDevice(char* description, char*, D3DDEVICEDESC7* caps, void* context)
{
    auto* devices = static_cast<std::vector<D3DX_DEVICEDESC>*>(context);
    D3DX_DEVICEDESC device = {};
    device.deviceIndex = static_cast<DWORD>(devices->size());
    device.deviceGuid = caps->deviceGUID;
    device.hardware = (caps->dwDevCaps & D3DDEVCAPS_HWRASTERIZATION) != 0;
    std::snprintf(device.driverDesc, sizeof device.driverDesc, "%s", description);
    devices->push_back(device);
    return D3DENUMRET_OK;
}

HRESULT listDevices(std::vector<D3DX_DEVICEDESC>* devices)
{
    IDirectDraw7* directDraw = nullptr;
    HRESULT result = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw),
                                        IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return result;
    IDirect3D7* direct3D = nullptr;
    result = directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D));
    if (SUCCEEDED(result)) {
        result = direct3D->EnumDevices(addDevice, devices);
        direct3D->Release();
    }
    directDraw->Release();
    if (SUCCEEDED(result) && devices->empty())
        result = D3DXERR_NODIRECT3DDEVICES;
    return result;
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
    if (--state.startCount == 0)
        state.devices.clear();
    return S_OK;
}

DWORD D3DXGetDeviceCount()
{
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
