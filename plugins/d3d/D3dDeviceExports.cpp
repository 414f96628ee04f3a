// The device list the settings program reads, exported by name from mv_d3d_rast only.
#include "D3dDeviceList.h"

extern "C" __declspec(dllexport) int getD3DXDeviceCount()
{
    return deviceCount();
}

extern "C" __declspec(dllexport) int getD3DXDeviceIndex(const char* shortName)
{
    return deviceIndex(shortName);
}

extern "C" __declspec(dllexport) const char* getD3DXDeviceShortDescription(int index)
{
    return deviceShortDescription(index);
}
