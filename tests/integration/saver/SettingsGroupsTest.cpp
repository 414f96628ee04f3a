#include "ApplicationObject.h"
#include "RegistryKey.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {
using GroupFactory = std::function<std::unique_ptr<SettingsGroup>()>;

struct GroupCase
{
    const char* keyName;
    GroupFactory make;
};

template <class Group> GroupFactory factory()
{
    return [] { return std::make_unique<Group>(settingsBasePath); };
}

const GroupCase checksummedGroups[] = {
    {"Audio", factory<AudioSettings>()},          {"Display", factory<DisplaySettings>()},
    {"Global", factory<GlobalSettings>()},        {"Quasmir", factory<QuasmirSettings>()},
    {"Marvane", factory<MarvaneSceneSettings>()}, {"Nebula", factory<NebulaSettings>()},
};

// Every value of a group as text, in save order, so two groups compare as a whole.
std::string describe(SettingsGroup& group)
{
    std::ostringstream out;
    for (const SettingValue& v : group.values()) {
        out << v.name << '=';
        switch (v.kind) {
        case SettingValue::Kind::Integer:
            out << *static_cast<int*>(v.data);
            break;
        case SettingValue::Kind::Float:
            out << *static_cast<float*>(v.data);
            break;
        case SettingValue::Kind::String:
            out << static_cast<char*>(v.data);
            break;
        case SettingValue::Kind::Binary:
            out << std::string(static_cast<char*>(v.data), static_cast<size_t>(*v.length)).size()
                << ':' << std::string(static_cast<char*>(v.data), static_cast<size_t>(*v.length));
            break;
        }
        out << ';';
    }
    return out.str();
}

// Moves every value away from its default.
void editAll(SettingsGroup& group)
{
    for (const SettingValue& v : group.values()) {
        switch (v.kind) {
        case SettingValue::Kind::Integer:
            *static_cast<int*>(v.data) += 3;
            break;
        case SettingValue::Kind::Float:
            *static_cast<float*>(v.data) += 0.5f;
            break;
        case SettingValue::Kind::String:
            std::snprintf(static_cast<char*>(v.data), static_cast<size_t>(v.size), "edited %s",
                          v.name);
            break;
        case SettingValue::Kind::Binary:
            for (int i = 0; i < v.size; ++i)
                static_cast<unsigned char*>(v.data)[i] = static_cast<unsigned char>(i * 7 + 1);
            *v.length = 16;
            break;
        }
    }
}

// The first integer value of the group, edited by hand in the registry.
void editFirstIntegerByHand(SettingsGroup& group, const char* keyName)
{
    for (const SettingValue& v : group.values())
        if (v.kind == SettingValue::Kind::Integer) {
            storeDword(keyName, v.name, static_cast<DWORD>(*static_cast<int*>(v.data) + 1));
            return;
        }
    FAIL() << "group has no integer value";
}

class ChecksummedGroups : public testing::TestWithParam<GroupCase>
{
  protected:
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }

    std::string defaults() { return describe(*GetParam().make()); }
};

class SettingsStore : public testing::Test
{
  protected:
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

TEST_P(ChecksummedGroups, SaveThenLoadGivesEqualValues)
{
    auto saved = GetParam().make();
    editAll(*saved);
    saved->save();
    auto loaded = GetParam().make();
    loaded->load();
    EXPECT_EQ(describe(*loaded), describe(*saved));
    EXPECT_NE(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, OneValueEditedByHandResetsTheWholeGroup)
{
    auto saved = GetParam().make();
    editAll(*saved);
    saved->save();
    editFirstIntegerByHand(*saved, GetParam().keyName);
    auto loaded = GetParam().make();
    loaded->load();
    EXPECT_EQ(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, MissingChecksumResetsTheGroup)
{
    auto saved = GetParam().make();
    editAll(*saved);
    saved->save();
    deleteStoredValue(GetParam().keyName, "CRC");
    auto loaded = GetParam().make();
    loaded->load();
    EXPECT_EQ(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, SaveStoresTheChecksum)
{
    auto group = GetParam().make();
    group->save();
    DWORD crc = 0;
    EXPECT_TRUE(readStoredDword(GetParam().keyName, "CRC", crc));
}

TEST_P(ChecksummedGroups, FirstRunWithNoKeysGivesDefaults)
{
    auto loaded = GetParam().make();
    editAll(*loaded);
    loaded->load();
    EXPECT_EQ(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, ValueOfTheWrongRegistryTypeResetsTheGroup)
{
    auto saved = GetParam().make();
    editAll(*saved);
    saved->save();
    const SettingValue first = saved->values().front();
    storeBinary(GetParam().keyName, first.name, "\x01\x02\x03\x04\x05\x06\x07", 7);
    auto loaded = GetParam().make();
    loaded->load();
    EXPECT_EQ(describe(*loaded), defaults());
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, ChecksummedGroups, testing::ValuesIn(checksummedGroups),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                             return std::string(info.param.keyName);
                         });

TEST_F(SettingsStore, WinampVolumeEditedFrom64To65LoadsAudioDefaults)
{
    AudioSettings saved(settingsBasePath);
    saved.option = 2;
    std::snprintf(saved.winampPlaylist, sizeof saved.winampPlaylist, "c:\\music.m3u");
    saved.save();
    storeDword("Audio", "Winamp Volume", 65);
    AudioSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.option, 0);
    EXPECT_STREQ(loaded.winampPlaylist, "none selected");
    EXPECT_EQ(loaded.winampVolume, 64);
}

TEST_F(SettingsStore, StarSizeIsStoredAsTextAndVerifies)
{
    QuasmirSettings saved(settingsBasePath);
    saved.starSize = 1.2f;
    saved.maximumNumberOfStars = 300;
    saved.save();
    std::string text;
    ASSERT_TRUE(readStoredString("Quasmir", "Star Size", text));
    EXPECT_EQ(text, "1.200000");
    QuasmirSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.maximumNumberOfStars, 300);
    EXPECT_FLOAT_EQ(loaded.starSize, 1.2f);
}

TEST_F(SettingsStore, ChecksumFollowsTheDocumentedSaveOrder)
{
    NebulaSettings nebula(settingsBasePath);
    nebula.save();
    RegistryKey expected(true);
    for (int value : {1, 100, 32, 0, 2}) // Show, Brightness, Density, Initial, Final
        expected.feed(&value, sizeof value);
    DWORD stored = 0;
    ASSERT_TRUE(readStoredDword("Nebula", "CRC", stored));
    EXPECT_EQ(stored, expected.checksum());
}

TEST_F(SettingsStore, SixteenBytePasswordHashRoundTripsAsSixteenBytes)
{
    GlobalSettings saved(settingsBasePath);
    for (int i = 0; i < 16; ++i)
        saved.hashedPassword[i] = static_cast<unsigned char>(0xA0 + i);
    saved.hashedPasswordLength = 16;
    saved.save();
    std::string stored;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    EXPECT_EQ(stored.size(), 16u);
    GlobalSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.hashedPasswordLength, 16);
    EXPECT_EQ(std::memcmp(loaded.hashedPassword, saved.hashedPassword, 16), 0);
    loaded.save();
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    EXPECT_EQ(stored.size(), 16u);
}

TEST_F(SettingsStore, PasswordHashLongerThan32BytesResetsGlobal)
{
    GlobalSettings saved(settingsBasePath);
    saved.priority = 3;
    saved.save();
    unsigned char longHash[40] = {1};
    storeBinary("Global", "Hashed Password", longHash, sizeof longHash);
    GlobalSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.priority, 1);
    EXPECT_EQ(loaded.hashedPasswordLength, 32);
}

TEST_F(SettingsStore, OversizedHashLengthInMemoryNeverWritesPastTheBuffer)
{
    GlobalSettings saved(settingsBasePath);
    saved.hashedPasswordLength = 1000;
    saved.save();
    std::string stored;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    EXPECT_EQ(stored.size(), 32u);
}

TEST_F(SettingsStore, RasterizerSaveThenLoadGivesEqualValuesWithoutChecksum)
{
    RasterizerSettings saved(settingsBasePath);
    editAll(saved);
    saved.save();
    RasterizerSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(describe(loaded), describe(saved));
    DWORD crc = 0;
    EXPECT_FALSE(readStoredDword("Rasterizer", "CRC", crc));
}

TEST_F(SettingsStore, RasterizerWithNoKeyLoadsEmptyNames)
{
    RasterizerSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_STREQ(loaded.directX7Driver, "");
    EXPECT_STREQ(loaded.settingsRasterizerDll, "");
    EXPECT_STREQ(loaded.fullScreenRasterizerDll, "");
    EXPECT_STREQ(loaded.displayPropertiesRasterizerDll, "");
}

TEST_F(SettingsStore, RasterizerEditedByHandIsUsedUnchanged)
{
    RasterizerSettings saved(settingsBasePath);
    saved.save();
    storeString("Rasterizer", "Full Screen Rasterizer DLL", "mv_d3d_rast.dll");
    RasterizerSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_STREQ(loaded.fullScreenRasterizerDll, "mv_d3d_rast.dll");
    EXPECT_STREQ(loaded.settingsRasterizerDll, "mv_ogl_rast.dll");
}

TEST_F(SettingsStore, OverlongStringReadsEmptyAndResetsTheGroup)
{
    DisplaySettings saved(settingsBasePath);
    saved.motionBlurValue = 5;
    saved.save();
    storeString("Display", "Mode", std::string(100, '9'));
    DisplaySettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_STREQ(loaded.mode, "800 x 600 x 16");
    EXPECT_EQ(loaded.motionBlurValue, 0);
}

TEST_F(SettingsStore, ApplicationObjectLoadsEveryGroupAndSaveAllSkipsRasterizer)
{
    {
        ApplicationObject app;
        app.marvaneScene->trailers = 20;
        app.global->priority = 4;
        app.saveAll();
    }
    ApplicationObject app;
    EXPECT_EQ(app.marvaneScene->trailers, 20);
    EXPECT_EQ(app.global->priority, 4);
    EXPECT_FALSE(app.previewMode || app.saverMode || app.configureMode || app.passwordChangeMode ||
                 app.showScreenFrame || app.showDeviceInfo);
    std::string text;
    EXPECT_FALSE(readStoredString("Rasterizer", "Full Screen Rasterizer DLL", text));
}
