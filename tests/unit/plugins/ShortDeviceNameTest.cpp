// Short device names as the settings list them.
#include "D3dDeviceList.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Each case pairs a device description with the short name expected from it.
struct NameCase
{
    const char* description;
    const char* shortName;
};

// The phrase is removed together with the blank that follows it, and only its first occurrence
// goes. A description with no such phrase, the phrase alone with no blank after it, and an empty
// description all come back unchanged.
const NameCase nameCases[] = {
    {"Microsoft Direct3D RGB Software Emulation", "RGB Software Emulation"},
    {"Primary Display Driver \\ Microsoft Direct3D Hardware acceleration through Direct3D HAL",
     "Primary Display Driver \\ Hardware acceleration through Direct3D HAL"},
    {"Wine D3D7 T&L HAL", "Wine D3D7 T&L HAL"},
    {"Microsoft Direct3D Microsoft Direct3D twice", "Microsoft Direct3D twice"},
    {"Microsoft Direct3D", "Microsoft Direct3D"},
    {"", ""},
};

TEST(ShortDeviceNameTest, TheFirstMicrosoftDirect3DWithItsBlankIsTakenOut)
{
    for (const NameCase& c : nameCases) {
        // The buffer is exactly shortNameSize bytes, as a caller would size it.
        char shortName[shortNameSize];
        shortDeviceName(c.description, shortName);
        EXPECT_EQ(std::string(c.shortName), shortName) << c.description;
    }
}

TEST(ShortDeviceNameTest, ALongDescriptionIsCutToFitTheShortName)
{
    // The expected text is shortNameSize - 1 x's, so the cut leaves the last byte of the buffer
    // for the terminator.
    const std::string description(400, 'x');
    char shortName[shortNameSize];
    shortDeviceName(description.c_str(), shortName);
    EXPECT_EQ(std::string(shortNameSize - 1, 'x'), shortName);
}
} // namespace
