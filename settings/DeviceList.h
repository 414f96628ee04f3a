#pragma once
#include <string>
#include <vector>

// The Direct3D plug-in's device exports the configurator lists the devices with.
constexpr const char* d3dPluginFile = "mv_d3d_rast.dll";
constexpr const char* deviceCountExport = "getD3DXDeviceCount";
constexpr const char* deviceDescriptionExport = "getD3DXDeviceShortDescription";

using DeviceCountProc = int (*)();
using DeviceDescriptionProc = const char* (*)(int index);

// The short descriptions of the Direct3D plug-in's devices, in its order; empty when the
// plug-in or either export is missing or its enumeration failed. The plug-in is freed again.
std::vector<std::string> listDirect3DDevices();
