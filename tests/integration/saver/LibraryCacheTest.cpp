/*
 * Loads a test plug-in and missing names through LibraryCache, checking that a name loads once,
 * that its exports are handed out and that failures are remembered. It also checks that the cache
 * keeps at most sixteen names, each shorter than 128 characters. TearDown frees everything, so no
 * test leaves a library loaded.
 */
#include "LibraryCache.h"
#include "PluginEntryPoints.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr const char* pluginName = "recording_plugin.dll";

std::string temporaryPath(const char* fileName)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + fileName;
}

bool isLoaded(const std::string& name)
{
    return GetModuleHandleA(name.c_str()) != nullptr;
}

class LibraryCacheTest : public testing::Test
{
  protected:
    void TearDown() override { cache.releaseAll(); }

    LibraryCache cache;
    std::string plugin = builtProgram(pluginName);
};
} // namespace

TEST_F(LibraryCacheTest, TwoRequestsForOneNameLoadOnceAndFreeOnce)
{
    HMODULE first = cache.moduleFor(plugin.c_str());
    HMODULE second = cache.moduleFor(plugin.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    cache.releaseAll();
    // A single releaseAll unloads the library, so the two requests took only one reference.
    EXPECT_FALSE(isLoaded(plugin));
}

TEST_F(LibraryCacheTest, HandsOutTheExportsOfTheLibrary)
{
    EXPECT_NE(cache.procAddress(plugin.c_str(), getRasterizerExport), nullptr);
    EXPECT_NE(cache.procAddress(plugin.c_str(), keyboardHookExport), nullptr);
    EXPECT_EQ(cache.procAddress(plugin.c_str(), "noSuchExport"), nullptr);
    EXPECT_EQ(cache.procAddress("no_such_plugin.dll", getRasterizerExport), nullptr);
}

TEST_F(LibraryCacheTest, EmptyNameLoadsNothing)
{
    EXPECT_EQ(cache.moduleFor(""), nullptr);
}

TEST_F(LibraryCacheTest, FailedLoadIsNotRetried)
{
    std::string late = temporaryPath("marvane_late_plugin.dll");
    DeleteFileA(late.c_str());
    // The file is absent for the first request; the copy made after it is still not loaded,
    // because the cache answers from its remembered failure.
    EXPECT_EQ(cache.moduleFor(late.c_str()), nullptr);
    ASSERT_TRUE(CopyFileA(plugin.c_str(), late.c_str(), FALSE));
    EXPECT_EQ(cache.moduleFor(late.c_str()), nullptr);
    EXPECT_FALSE(isLoaded(late));
    DeleteFileA(late.c_str());
}

TEST_F(LibraryCacheTest, SixteenNamesAreKeptAndTheSeventeenthIsRefused)
{
    // Fifteen failed names take fifteen slots, so the plug-in fills the sixteenth.
    for (int i = 0; i < 15; ++i)
        cache.moduleFor(("missing_plugin_" + std::to_string(i) + ".dll").c_str());
    EXPECT_NE(cache.moduleFor(plugin.c_str()), nullptr);
    std::string seventeenth = builtProgram("nofree_plugin.dll");
    EXPECT_EQ(cache.moduleFor(seventeenth.c_str()), nullptr);
    EXPECT_FALSE(isLoaded(seventeenth));
    // A name that is already kept is still found once the cache is full.
    EXPECT_NE(cache.moduleFor(plugin.c_str()), nullptr);
}

TEST_F(LibraryCacheTest, NameTooLongToKeepIsRefused)
{
    // 128 characters leave no room for the terminating zero in a 128-character name.
    std::string name(128, 'x');
    EXPECT_EQ(cache.moduleFor(name.c_str()), nullptr);
    // A refused name leaves the cache usable for other names.
    EXPECT_NE(cache.moduleFor(plugin.c_str()), nullptr);
}
