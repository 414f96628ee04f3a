/*
 * Tests how the settings groups are kept in the registry under settingsBasePath: values saved and
 * loaded back intact, the whole group reset to defaults when its stored CRC no longer matches, and
 * the exact bytes and checksums stored. Helpers walk each group's values() table, whose entries
 * give a name, a kind, a data pointer, a buffer size and, for binary data, a length, so one
 * parameterised suite covers the six checksummed groups without naming their fields. The
 * Rasterizer group stores no checksum and is tested on its own. Both fixtures delete the settings
 * tree before and after each test, so every test starts with no keys.
 */
#include "ApplicationObject.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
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
    // Each call builds a fresh group, so the saved and the loaded object never share memory.
    return [] { return std::make_unique<Group>(settingsBasePath); };
}

// The Rasterizer group is left out here because it keeps no CRC.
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
            // Prints the byte count followed by the bytes, with the count taken from *v.length
            // rather than the buffer size, so an embedded zero byte still counts; e.g. a four-byte
            // value prints as "4:" and then its four bytes.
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
            // snprintf truncates the text to the string's buffer size v.size, so a short buffer
            // still holds a terminated string.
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
            // Stores the saved value plus one, e.g. 64 becomes 65, leaving the old CRC in place so
            // it no longer matches.
            storeDword(keyName, v.name, static_cast<DWORD>(*static_cast<int*>(v.data) + 1));
            return;
        }
    // FAIL returns from this void helper, so a group without an integer fails the test rather than
    // passing unchecked.
    FAIL() << "group has no integer value";
}

class ChecksummedGroups : public testing::TestWithParam<GroupCase>
{
  protected:
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }

    // A freshly built group, described before any load, gives the text the tests take as the
    // defaults.
    std::string defaults() { return describe(*GetParam().make()); }

    // Saves a group with every value edited, tampers with the stored key, and loads it back.
    std::string loadAfterTampering(const std::function<void(SettingsGroup& saved)>& tamper)
    {
        auto saved = GetParam().make();
        editAll(*saved);
        saved->save();
        tamper(*saved);
        auto loaded = GetParam().make();
        loaded->load();
        return describe(*loaded);
    }
};

struct ChecksumCase
{
    const char* keyName;
    DWORD crc;
};

template <size_t N> void expectStoredChecksums(const ChecksumCase (&cases)[N])
{
    for (const ChecksumCase& c : cases) {
        DWORD stored = 0;
        // An ASSERT inside a helper returns only from the helper, so the calling test goes on
        // after it.
        ASSERT_TRUE(readStoredDword(c.keyName, "CRC", stored)) << c.keyName;
        EXPECT_EQ(stored, c.crc) << c.keyName;
    }
}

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
    // The second check keeps the round trip from passing only because both sides still hold
    // defaults.
    EXPECT_NE(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, OneValueEditedByHandResetsTheWholeGroup)
{
    std::string loaded = loadAfterTampering(
        [](SettingsGroup& saved) { editFirstIntegerByHand(saved, GetParam().keyName); });
    EXPECT_EQ(loaded, defaults());
}

TEST_P(ChecksummedGroups, MissingChecksumResetsTheGroup)
{
    std::string loaded =
        loadAfterTampering([](SettingsGroup&) { deleteStoredValue(GetParam().keyName, "CRC"); });
    EXPECT_EQ(loaded, defaults());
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
    // Edited first so the test sees load put defaults back when there is no key, rather than keep
    // whatever was in memory.
    editAll(*loaded);
    loaded->load();
    EXPECT_EQ(describe(*loaded), defaults());
}

TEST_P(ChecksummedGroups, ValueOfTheWrongRegistryTypeResetsTheGroup)
{
    std::string loaded = loadAfterTampering([](SettingsGroup& saved) {
        // Four bytes of binary data under the name of the first saved value give a registry type
        // the load does not accept.
        storeBinary(GetParam().keyName, saved.values().front().name, "\x01\x02\x03\x04", 4);
    });
    EXPECT_EQ(loaded, defaults());
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, ChecksummedGroups, testing::ValuesIn(checksummedGroups),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                             // Names each instance after its registry key, so a failure shows
                             // which group broke.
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
    // The one edited value resets every value in the group, including the edited option and
    // playlist and the volume itself, back to 64.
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
    // Floats are stored as text with six decimals, e.g. 1.2f is stored as "1.200000".
    EXPECT_EQ(text, "1.200000");
    QuasmirSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.maximumNumberOfStars, 300);
    EXPECT_FLOAT_EQ(loaded.starSize, 1.2f);
}

TEST_F(SettingsStore, EveryGroupStoresTheChecksumOfItsDefaultsInSaveOrder)
{
    // Worked out apart from the program: the rotate-and-xor sum from 0x03455212 over each
    // group's default values in save order (integers as 4 little-endian bytes, floats and
    // strings as their text without the zero, the 32-byte hash as stored).
    const ChecksumCase cases[] = {
        {"Audio", 0x3BA2A905u},   {"Display", 0x573DF4A8u}, {"Global", 0x55236034u},
        {"Quasmir", 0xF2F56459u}, {"Marvane", 0xFEA7BC52u}, {"Nebula", 0x11E90034u},
    };
    // Built after SetUp deleted the tree, so the application loads from no keys and saves defaults
    // only.
    ApplicationObject app;
    app.saveAll();
    expectStoredChecksums(cases);
}

TEST_F(SettingsStore, EveryValueEntersTheChecksumInItsPlaceInTheSaveOrder)
{
    // Every value differs from every other, so any two saved out of order change the sum. The
    // sums are worked out as in the test above, over these values in save order.
    ApplicationObject app;
    AudioSettings& audio = *app.audio;
    audio.option = 1;
    audio.cdRandom = 2;
    audio.cdRepeat = 3;
    audio.settingsMusicPlayback = 4;
    std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "c:\\m.m3u");
    audio.winampVolume = 6;
    DisplaySettings& display = *app.display;
    std::snprintf(display.mode, sizeof display.mode, "640 x 480 x 32");
    display.framerateMode = 2;
    display.motionBlurValue = 3;
    display.gammaCorrectionValue = 1.5f;
    GlobalSettings& global = *app.global;
    global.activeScreenSaver = 1;
    global.priority = 2;
    global.showFramerate = 3;
    global.showNebulaRefinementProgress = 4;
    global.passwordProtectionScheme = 5;
    for (int i = 0; i < 16; ++i)
        global.hashedPassword[i] = static_cast<unsigned char>(i + 1);
    global.hashedPasswordLength = 16;
    QuasmirSettings& quasmir = *app.quasmir;
    quasmir.maximumNumberOfStars = 1;
    quasmir.numberOfNeighbours = 2;
    quasmir.distanceToNeighbours = 3.0f;
    quasmir.supernovaPeriod = 4;
    quasmir.accretionDiskDensity = 5;
    quasmir.starSize = 6.0f;
    quasmir.speedOfTime = 7.0f;
    quasmir.cameraMode = 8;
    quasmir.enhanceAccretionDisk = 9;
    quasmir.quasmirMode = 10;
    MarvaneSceneSettings& marvane = *app.marvaneScene;
    marvane.speedOfTime = 1.5f;
    marvane.trailers = 2;
    marvane.spinners = 3;
    marvane.meteors = 4;
    marvane.worms = 5;
    marvane.debris = 6;
    marvane.tubifex = 7;
    marvane.staticCamera = 8;
    marvane.cellSize = 9.0f;
    NebulaSettings& nebula = *app.nebula;
    nebula.showNebula = 1;
    nebula.nebulaBrightness = 2;
    nebula.starDensity = 3;
    nebula.initialCloudDetail = 4;
    nebula.finalCloudDetail = 5;
    app.saveAll();
    const ChecksumCase cases[] = {
        {"Audio", 0x95BD4507u},   {"Display", 0x7F5ED098u}, {"Global", 0x08C6FD50u},
        {"Quasmir", 0x81C2657Du}, {"Marvane", 0x2D0EFEF1u}, {"Nebula", 0xFD450034u},
    };
    expectStoredChecksums(cases);
}

TEST_F(SettingsStore, EveryDefaultIsStoredUnderItsNameByteForByte)
{
    using Stored = std::map<std::string, StoredValue>;
    struct GroupCase
    {
        const char* keyName;
        Stored values; // besides "CRC"
    };
    const GroupCase cases[] = {
        {"Audio",
         {{"Option", storedDword(0)},
          {"CD Random", storedDword(0)},
          {"CD Repeat", storedDword(0)},
          {"Settings Music Playback", storedDword(0)},
          {"Winamp Playlist", storedText("none selected")},
          {"Winamp Volume", storedDword(64)}}},
        {"Display",
         {{"Mode", storedText("800 x 600 x 16")},
          {"Framerate Mode", storedDword(1)},
          {"Motion Blur Value", storedDword(0)},
          {"Gamma Correction Value", storedText("1.000000")}}},
        {"Global",
         {{"Active Screen Saver", storedDword(2)},
          {"Priority", storedDword(1)},
          {"Show Framerate", storedDword(0)},
          {"Show Nebula Refinement Progress", storedDword(0)},
          {"Password protection scheme", storedDword(0)},
          {"Hashed Password", {REG_BINARY, std::string(32, '\0')}}}},
        {"Quasmir",
         {{"Maximum Number Of Stars", storedDword(175)},
          {"Number Of Neighbours", storedDword(3)},
          {"Distance To Neighbours", storedText("7.500000")},
          {"Supernova Period", storedDword(60)},
          {"Accretion Disk Density", storedDword(100)},
          {"Star Size", storedText("1.200000")},
          {"Speed Of Time", storedText("1.000000")},
          {"Camera Mode", storedDword(1)},
          {"Enhance Accretion Disk", storedDword(1)},
          {"Quasmir Mode", storedDword(1)}}},
        {"Marvane",
         {{"Speed Of Time", storedText("1.000000")},
          {"Trailers", storedDword(12)},
          {"Spinners", storedDword(2)},
          {"Meteors", storedDword(1)},
          {"Worms", storedDword(4)},
          {"Debris", storedDword(60)},
          {"Tubifex", storedDword(16)},
          {"Static Camera", storedDword(0)},
          {"Cell Size", storedText("1.000000")}}},
        {"Nebula",
         {{"Show Nebula", storedDword(1)},
          {"Nebula Brightness", storedDword(100)},
          {"Star Density", storedDword(32)},
          {"Initial Cloud Detail", storedDword(0)},
          {"Final Cloud Detail", storedDword(2)}}},
        {"Rasterizer",
         {{"DirectX7 Driver",
           storedText("Primary Display Driver \\ Hardware acceleration through Direct3D HAL")},
          {"Settings Rasterizer DLL", storedText("mv_ogl_rast.dll")},
          {"Full Screen Rasterizer DLL", storedText("mv_ogl_rast.dll")},
          {"Display Properties Rasterizer DLL", storedText("mv_ogl_rast.dll")}}},
    };
    ApplicationObject app;
    app.saveAll();
    // Loaded from no key, the application object's Rasterizer group is empty: a fresh one
    // holds the defaults.
    RasterizerSettings(settingsBasePath).save();
    for (const GroupCase& c : cases) {
        Stored stored = storedValues(c.keyName);
        // The CRC is checked by the checksum tests, so only the named values are compared here.
        stored.erase("CRC");
        EXPECT_EQ(stored, c.values) << c.keyName;
    }
}

TEST_F(SettingsStore, SixteenBytePasswordHashRoundTripsAsSixteenBytes)
{
    // A 16-byte hash is stored as 16 bytes, not as the whole buffer, and saving again after a load
    // still stores 16.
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
    // Forty bytes do not fit the 32-byte buffer, so the load resets Global: priority goes back to
    // 1 and the length to the default 32.
    storeBinary("Global", "Hashed Password", longHash, sizeof longHash);
    GlobalSettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_EQ(loaded.priority, 1);
    EXPECT_EQ(loaded.hashedPasswordLength, 32);
}

TEST_F(SettingsStore, HashLengthInMemoryOutsideTheBufferIsStoredWithinIt)
{
    struct LengthCase
    {
        int length;
        size_t stored;
    };
    // Lengths above 32 are stored as 32 bytes and negative ones as none.
    const LengthCase cases[] = {{1000, 32u}, {33, 32u}, {-1, 0u}, {-1000, 0u}};
    for (const LengthCase& c : cases) {
        GlobalSettings saved(settingsBasePath);
        saved.hashedPasswordLength = c.length;
        saved.save();
        // Starting from non-empty text shows that a size of 0 came from the read, not from the
        // initial value.
        std::string stored = "unread";
        ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored)) << c.length;
        EXPECT_EQ(stored.size(), c.stored) << c.length;
    }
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
    // Saving the Rasterizer group writes no CRC value at all.
    EXPECT_FALSE(readStoredDword("Rasterizer", "CRC", crc));
}

TEST_F(SettingsStore, RasterizerWithNoKeyLoadsEmptyNames)
{
    RasterizerSettings loaded(settingsBasePath);
    loaded.load();
    // With no key the names read empty, not as the defaults a new group saves.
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
    // A hand edit is loaded as written, since no checksum can reject it, and the other values keep
    // theirs.
    EXPECT_STREQ(loaded.fullScreenRasterizerDll, "mv_d3d_rast.dll");
    EXPECT_STREQ(loaded.settingsRasterizerDll, "mv_ogl_rast.dll");
}

TEST_F(SettingsStore, OverlongStringReadsEmptyAndResetsTheGroup)
{
    DisplaySettings saved(settingsBasePath);
    saved.motionBlurValue = 5;
    saved.save();
    // A hundred characters are too long for the mode buffer, so the load reads an empty string and
    // resets the group: mode and motion blur return to their defaults.
    storeString("Display", "Mode", std::string(100, '9'));
    DisplaySettings loaded(settingsBasePath);
    loaded.load();
    EXPECT_STREQ(loaded.mode, "800 x 600 x 16");
    EXPECT_EQ(loaded.motionBlurValue, 0);
}

TEST_F(SettingsStore, ApplicationObjectLoadsEveryGroupAndSaveAllSkipsRasterizer)
{
    {
        // The inner scope ends this application before the second one below loads the keys back.
        ApplicationObject app;
        app.audio->winampVolume = 200;
        app.display->framerateMode = 3;
        app.global->priority = 4;
        app.quasmir->numberOfNeighbours = 5;
        app.marvaneScene->trailers = 20;
        app.nebula->starDensity = 7;
        app.saveAll();
    }
    std::string text;
    // saveAll wrote no Rasterizer value, so the only one present is the one stored by hand next.
    EXPECT_FALSE(readStoredString("Rasterizer", "Full Screen Rasterizer DLL", text));
    storeString("Rasterizer", "Full Screen Rasterizer DLL", "mv_gl2x_rast.dll");
    ApplicationObject app;
    EXPECT_EQ(app.audio->winampVolume, 200);
    EXPECT_EQ(app.display->framerateMode, 3);
    EXPECT_EQ(app.global->priority, 4);
    EXPECT_EQ(app.quasmir->numberOfNeighbours, 5);
    EXPECT_EQ(app.marvaneScene->trailers, 20);
    EXPECT_EQ(app.nebula->starDensity, 7);
    EXPECT_STREQ(app.rasterizer->fullScreenRasterizerDll, "mv_gl2x_rast.dll");
    // Every mode and display flag starts false after loading.
    EXPECT_FALSE(app.previewMode || app.saverMode || app.configureMode || app.passwordChangeMode ||
                 app.showScreenFrame || app.showDeviceInfo);
}
