/*
 * Lists the Direct3D devices lazily: the first count or index query initialises the utility
 * library, copies each device's description and short name into the one list of the loaded
 * library, and uninitialises the library again. A failed initialisation leaves the count at -1, so
 * every later query tries again.
 */
#include "D3dDeviceList.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* vendorPrefix = "Microsoft Direct3D ";
constexpr const char* notFoundText = "not found";

struct D3dDeviceList
{
    // -1 until a listing succeeded.
    int count = -1;
    DeviceEntry entries[maxListedDevices];
};

D3dDeviceList list;

// Only the first 32 devices fit the list; any further ones are not offered.
void listDevices()
{
    if (FAILED(D3DXInitialize()))
        return;
    const DWORD reported = D3DXGetDeviceCount();
    const int count = reported < maxListedDevices ? static_cast<int>(reported) : maxListedDevices;
    for (int i = 0; i < count; ++i) {
        DeviceEntry& entry = list.entries[i];
        // Zeroed first, so a failed description call leaves an empty description.
        entry.description = {};
        D3DXGetDeviceDescription(static_cast<DWORD>(i), &entry.description);
        shortDeviceName(entry.description.driverDesc, entry.shortName);
    }
    list.count = count;
    D3DXUninitialize();
}
} // namespace

void resetD3dDeviceList()
{
    list.count = -1;
}

void shortDeviceName(const char* description, char* shortName)
{
    std::snprintf(shortName, shortNameSize, "%s", description);
    char* prefix = std::strstr(shortName, vendorPrefix);
    if (!prefix)
        return;
    const char* rest = prefix + std::strlen(vendorPrefix);
    // memmove because the ranges overlap; the +1 carries the terminator, so "Microsoft Direct3D
    // HAL" becomes "HAL".
    std::memmove(prefix, rest, std::strlen(rest) + 1);
}

int deviceCount()
{
    if (list.count < 0)
        listDevices();
    return list.count;
}

int deviceIndex(const char* shortName)
{
    const int count = deviceCount();
    if (!shortName)
        return -1;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(list.entries[i].shortName, shortName) == 0)
            return i;
    return -1;
}

const char* deviceShortDescription(int index)
{
    // This does not list the devices: before any count or index query, every index gets
    // notFoundText.
    if (list.count <= 0 || index < 0 || index >= list.count)
        return notFoundText;
    return list.entries[index].shortName;
}
