/*
 * Loads the recording plug-in library and looks up its create and free exports, then checks the
 * rasterizers they return. In saver mode a rasterizer must be full screen, and each call must
 * build a separate object with its own state. Every rasterizer is freed through the plug-in's free
 * export before TearDown unloads the library.
 */
#include "ApplicationObject.h"
#include "PluginEntryPoints.h"
#include "ProgramRun.h"
#include "RasterizerBase.h"

#include <gtest/gtest.h>

namespace {
// The recording plug-in, loaded as the saver loads any plug-in.
class PluginFrame : public testing::Test
{
  protected:
    void SetUp() override
    {
        library = LoadLibraryA(builtProgram("recording_plugin.dll").c_str());
        ASSERT_NE(library, nullptr);
        create = reinterpret_cast<GetRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(library, getRasterizerExport)));
        destroy = reinterpret_cast<FreeRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(library, freeRasterizerExport)));
        ASSERT_NE(create, nullptr);
        ASSERT_NE(destroy, nullptr);
    }
    // Runs after each test has passed its rasterizers to destroy, so none outlives the library's
    // code.
    void TearDown() override { FreeLibrary(library); }

    HMODULE library = nullptr;
    GetRasterizerProc create = nullptr;
    FreeRasterizerProc destroy = nullptr;
    ApplicationObject app;
};
} // namespace

TEST_F(PluginFrame, RasterizerIsFullScreenExactlyInSaverMode)
{
    for (bool saverMode : {true, false}) {
        app.saverMode = saverMode;
        RasterizerBase* rasterizer = create(&app);
        ASSERT_NE(rasterizer, nullptr);
        EXPECT_EQ(rasterizer->fullScreen, saverMode);
        destroy(rasterizer);
    }
}

TEST_F(PluginFrame, SecondRequestBuildsAnIndependentRasterizer)
{
    RasterizerBase* first = create(&app);
    RasterizerBase* second = create(&app);
    EXPECT_NE(first, second);
    first->currentModeIndex = 3;
    // -1 is a new rasterizer's mode index, untouched by the change made to the first.
    EXPECT_EQ(second->currentModeIndex, -1);
    destroy(first);
    destroy(second);
}
