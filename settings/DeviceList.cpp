/*
 * Loads the Direct3D plug-in through a LibraryCache, asks its count export for the total and its
 * description export for each index, and keeps the non-null descriptions. Every cached library is
 * released before the list is returned.
 */
#include "DeviceList.h"

#include "LibraryCache.h"

std::vector<std::string> listDirect3DDevices()
{
    LibraryCache cache;
    auto count = reinterpret_cast<DeviceCountProc>(
        reinterpret_cast<void*>(cache.procAddress(d3dPluginFile, deviceCountExport)));
    auto description = reinterpret_cast<DeviceDescriptionProc>(
        reinterpret_cast<void*>(cache.procAddress(d3dPluginFile, deviceDescriptionExport)));
    std::vector<std::string> devices;
    if (count && description) {
        int total = count();
        for (int i = 0; i < total; ++i) {
            // A device without a description offers nothing to choose by.
            if (const char* text = description(i))
                devices.emplace_back(text);
        }
    }
    cache.releaseAll();
    return devices;
}
