#pragma once
#include "D3dx.h"

// The Direct3D devices as the settings show them, listed once per loaded library: short names
// are the device descriptions without "Microsoft Direct3D ".
constexpr int maxListedDevices = 32;
constexpr int shortNameSize = 256;

struct DeviceEntry
{
    char shortName[shortNameSize];
    D3DX_DEVICEDESC description;
};

// Forgets the list, so the next query lists the devices again.
void resetD3dDeviceList();

// The description with the first "Microsoft Direct3D " taken out, cut to fit the short name.
void shortDeviceName(const char* description, char* shortName);

int deviceCount();
int deviceIndex(const char* shortName);
const char* deviceShortDescription(int index);
