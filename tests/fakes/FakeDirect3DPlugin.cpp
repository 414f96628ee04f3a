// The Direct3D plug-in's device exports, answering with the devices a test names in the
// environment: MARVANE_FAKE_D3D_DEVICES holds their short names separated by '|', or
// "failed" for an enumeration that failed.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* devicesVariable = "MARVANE_FAKE_D3D_DEVICES";
constexpr const char* failedEnumeration = "failed";
constexpr const char* notFound = "not found";

struct FakeDevices
{
    bool enumerated = false;
    // Number of devices, or -1 after a failed enumeration; the exports bound every index by it
    // rather than by the size of names.
    int count = 0;
    std::vector<std::string> names;
};

FakeDevices devices;

void enumerate()
{
    // Read once, at the first call; later changes to the variable go unseen.
    if (devices.enumerated)
        return;
    devices.enumerated = true;
    char text[1024] = {};
    GetEnvironmentVariableA(devicesVariable, text, sizeof text);
    if (std::strcmp(text, failedEnumeration) == 0) {
        devices.count = -1;
        return;
    }
    std::string list = text;
    size_t start = 0;
    // Splits on '|' and keeps empty pieces: "a|b" gives a and b, "a|" gives a and an empty name,
    // and an unset or empty variable gives no devices.
    while (!list.empty() && start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        devices.names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    devices.count = static_cast<int>(devices.names.size());
}
} // namespace

extern "C" __declspec(dllexport) int getD3DXDeviceCount()
{
    enumerate();
    return devices.count;
}

extern "C" __declspec(dllexport) int getD3DXDeviceIndex(const char* name)
{
    enumerate();
    // With count -1 the loop never runs, so a failed enumeration finds no name.
    for (int i = 0; i < devices.count; ++i)
        if (devices.names[i] == name)
            return i;
    return -1;
}

extern "C" __declspec(dllexport) const char* getD3DXDeviceShortDescription(int index)
{
    // Also rejects every index when count is -1.
    if (index < 0 || index >= devices.count)
        return notFound;
    return devices.names[index].c_str();
}
