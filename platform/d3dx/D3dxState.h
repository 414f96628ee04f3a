#pragma once
#include "D3dx.h"

#include <vector>

// What the library keeps between calls: how often it was started and the devices it found.
struct D3dxState
{
    int startCount = 0;
    std::vector<D3DX_DEVICEDESC> devices;
};

D3dxState& d3dxState();
// Forgets every start and the device list, as if the library had never been used.
void resetD3dxState();

// The device for an index, D3DX_DEFAULT being the first hardware device (the first of all when
// none is); null when there is no such device.
const D3DX_DEVICEDESC* d3dxDevice(DWORD deviceIndex);
