// Which listed device our utility layer hands a context for, on a device list of the test's own.
#include "D3dxState.h"

#include <gtest/gtest.h>

namespace {
// Builds a device entry with only its index and hardware flag set; every other field is zeroed.
D3DX_DEVICEDESC listed(DWORD index, bool hardware)
{
    D3DX_DEVICEDESC device = {};
    device.deviceIndex = index;
    device.hardware = hardware;
    return device;
}

class D3dxDeviceChoiceTest : public testing::Test
{
  protected:
    // list appends to the shared d3dxState(), so the state is reset after each test to keep one
    // test's devices out of the next.
    void TearDown() override { resetD3dxState(); }

    // Indices run from 0 in the order the flags are given.
    void list(std::initializer_list<bool> hardware)
    {
        DWORD index = 0;
        for (bool drawsInHardware : hardware)
            d3dxState().devices.push_back(listed(index++, drawsInHardware));
    }

    // Turns a null from d3dxDevice into noDevice, so "no device" compares like an index.
    DWORD chosen(DWORD deviceIndex)
    {
        const D3DX_DEVICEDESC* device = d3dxDevice(deviceIndex);
        return device ? device->deviceIndex : noDevice;
    }

    // Past the end of every list these tests build.
    static constexpr DWORD noDevice = 1000;
};
} // namespace

TEST_F(D3dxDeviceChoiceTest, AnIndexChoosesItsDeviceAndOnePastTheListNone)
{
    list({false, true, true});
    EXPECT_EQ(0u, chosen(0));
    EXPECT_EQ(2u, chosen(2));
    EXPECT_EQ(noDevice, chosen(3));
}

TEST_F(D3dxDeviceChoiceTest, TheDefaultIsTheFirstDeviceThatDrawsInHardware)
{
    list({false, false, true, true});
    EXPECT_EQ(2u, chosen(D3DX_DEFAULT));
}

TEST_F(D3dxDeviceChoiceTest, WithoutHardwareTheDefaultIsTheFirstDevice)
{
    list({false, false});
    EXPECT_EQ(0u, chosen(D3DX_DEFAULT));
}

TEST_F(D3dxDeviceChoiceTest, AnEmptyListOffersNoDefault)
{
    EXPECT_EQ(noDevice, chosen(D3DX_DEFAULT));
    EXPECT_EQ(noDevice, chosen(0));
}
