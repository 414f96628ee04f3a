#pragma once
// The stand-in Glide card made to see a processor it cannot run on, with a window to offer it.
// Header only: a test program links the one Glide DLL it tests.
#include "OlderProcessors.h"
#include "StandInControl.h"

#include <windows.h>

#include <cstdint>

class GlideNoCard : public testing::TestWithParam<OlderProcessor>
{
  protected:
    void SetUp() override
    {
        window = CreateWindowExA(0, "STATIC", "no card", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
        // The card this processor runs is there first: seeing the older one takes it away.
        showActualProcessor();
        SetEnvironmentVariableA(processorVariable, GetParam().setting);
        standInReset();
    }
    void TearDown() override
    {
        showActualProcessor();
        DestroyWindow(window);
    }

    // The card decides again, on this processor.
    static void showActualProcessor()
    {
        SetEnvironmentVariableA(processorVariable, nullptr);
        standInReset();
    }

    std::uint32_t windowHandle() const
    {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
    }

    static constexpr const char* processorVariable = "MARVANE_GLIDE_PROCESSOR";
    // What the card has when it is there.
    static constexpr std::uint32_t cardTextureMemory = 4u << 20;
    static constexpr std::int32_t resolution640x480 = 7;
    HWND window = nullptr;
};
