/*
 * Checks the rasterizer configuration form against the Rasterizer settings: each of the three uses
 * (full screen, settings preview, display properties) shows its stored plug-in file as the checked
 * button of its column, and clicks and a close write the choices back. Standard buttons set two
 * uses at once, and a fake Direct3D plug-in, found through SetDllDirectoryA and told its devices
 * through an environment variable, fills the device list on Windows 2000 and later. SetUp clears
 * the settings tree and keeps the plug-in out of reach; each test opens a form, acts, closes it,
 * and reads what was stored. Layout, NT-only disabled buttons with their hints, and the caption
 * are checked too.
 */
#include "FormsLibrary.h"
#include "HintText.h"
#include "MessagePump.h"
#include "SettingsProgram.h"
#include "SettingsRegistry.h"
#include "TConfiguratorForm.h"
#include "WindowLayout.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// withPlugin puts the device names for the fake plug-in in this variable; TearDown removes it.
constexpr const char* devicesVariable = "MARVANE_FAKE_D3D_DEVICES";
// Names are separated by '|', and the list is expected to show them in this order.
constexpr const char* threeDevices = "Wine D3D7 T&L HAL|Direct3D HAL|Wine D3D7 RGB";
// Stored by storeChoice unless a case names another device; it is not one of threeDevices, so with
// the plug-in present the first offered device takes its place.
constexpr const char* defaultDevice =
    "Primary Display Driver \\ Hardware acceleration through Direct3D HAL";

struct StoredChoice
{
    const char* fullScreen;
    const char* settings;
    const char* displayProperties;
};

struct ColumnCase
{
    StoredChoice stored;
    // The indices follow column.buttons(): 0 Glide 2.x, 1 Glide 3.x, 2 OpenGL, 3 Direct 3D, as the
    // rows show with mv_gl2x_rast.dll at 0 and mv_d3d_rast.dll at 3.
    int fullScreen; // index of the checked button, -1 for none
    int settings;
    int displayProperties;
};

// The third row expects no checked button for an upper-case file name, an unknown file and an
// empty one, so a stored name must match the file name exactly, case included.
const ColumnCase columnCases[] = {
    {{"mv_gl2x_rast.dll", "mv_gl3x_rast.dll", "mv_ogl_rast.dll"}, 0, 1, 2},
    {{"mv_d3d_rast.dll", "mv_ogl_rast.dll", "mv_gl2x_rast.dll"}, 3, 2, 0},
    {{"MV_OGL_RAST.DLL", "mv_none_rast.dll", ""}, -1, -1, -1},
};

struct StandardCase
{
    const char* name;
    // Picks the standard radio button from a form, so one table can name buttons of forms made
    // later.
    RadioButton& (*button)(TConfiguratorForm&);
    // The file expected for both full screen and settings after the click; display properties is
    // expected to stay on OpenGL.
    const char* fullScreenAndSettings;
};

const StandardCase standardCases[] = {
    {"Glide 2.x", [](TConfiguratorForm& f) -> RadioButton& { return f.Glide2x; },
     "mv_gl2x_rast.dll"},
    {"Glide 3.x", [](TConfiguratorForm& f) -> RadioButton& { return f.Glide3x; },
     "mv_gl3x_rast.dll"},
    {"OpenGL", [](TConfiguratorForm& f) -> RadioButton& { return f.OpenGL; }, "mv_ogl_rast.dll"},
    {"Direct 3D", [](TConfiguratorForm& f) -> RadioButton& { return f.Direct3D; },
     "mv_d3d_rast.dll"},
};

// The folder of the fake Direct3D plug-in, beside this test's own folder.
std::string fakePluginFolder()
{
    // The folder two levels up from the executable, plus fake-d3d: for X\bin\t.exe the first erase
    // gives X\bin, the second keeps X\, and the result is X\fake-d3d.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    folder.erase(folder.find_last_of('\\'));
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + "fake-d3d";
}

class ConfiguratorForm : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The forms library is set up before any form is made, and the settings tree is emptied so
        // each test starts from no stored values.
        initialiseForms(GetModuleHandleA(nullptr));
        deleteSettingsTree();
        withoutPlugin();
    }
    void TearDown() override
    {
        // The form is destroyed before releaseForms, then the DLL directory and the device
        // variable are reset so the next test starts without the plug-in.
        form.reset();
        resetSettingsProgram();
        releaseForms();
        SetEnvironmentVariableA(devicesVariable, nullptr);
        SetDllDirectoryA(nullptr);
        deleteSettingsTree();
    }

    static void withPlugin(const char* devices)
    {
        // The fake folder goes into the DLL search, so mv_d3d_rast.dll loads from there.
        SetDllDirectoryA(fakePluginFolder().c_str());
        SetEnvironmentVariableA(devicesVariable, devices);
    }
    // An empty string takes the current directory out of the DLL search and stops searching the
    // fake folder.
    static void withoutPlugin() { SetDllDirectoryA(""); }

    static void storeChoice(const StoredChoice& choice, const char* device = defaultDevice)
    {
        // All four values are written on each call, so one open sees a whole choice and none left
        // from a previous case.
        storeString("Rasterizer", "Full Screen Rasterizer DLL", choice.fullScreen);
        storeString("Rasterizer", "Settings Rasterizer DLL", choice.settings);
        storeString("Rasterizer", "Display Properties Rasterizer DLL", choice.displayProperties);
        storeString("Rasterizer", "DirectX7 Driver", device);
    }

    TConfiguratorForm& open()
    {
        // Assigning a new form destroys any form still held from an earlier open.
        form = std::make_unique<TConfiguratorForm>(nullptr);
        return *form;
    }
    void close()
    {
        // The form's close is what stores the choices; the form object is destroyed only
        // afterwards.
        form->close();
        form.reset();
    }

    static std::string storedValue(const char* name)
    {
        // The text starts as "(missing)", and whatever readStoredString leaves in it is returned.
        std::string text = "(missing)";
        readStoredString("Rasterizer", name, text);
        return text;
    }

    std::vector<std::string> listedDevices() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < form->DirectX7Devices.count(); ++i)
            items.push_back(form->DirectX7Devices.item(i));
        return items;
    }

    std::unique_ptr<TConfiguratorForm> form;
};

int checkedIndex(TConfiguratorForm::UseColumn& column)
{
    // Returns the index of the first checked button, or -1 when none is checked.
    std::vector<RadioButton*> buttons = column.buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked())
            return static_cast<int>(i);
    return -1;
}

void click(const Control& control)
{
    // BM_CLICK makes the button act as if a user clicked it, so the form's click handling runs and
    // the checks change.
    SendMessageA(control.handle(), BM_CLICK, 0, 0);
}

void pick(ComboBox& list, int index)
{
    // Besides setting the index, the CBN_SELCHANGE a user's pick would send is posted to the
    // list's parent with the list's handle, so the form handles the pick.
    list.setItemIndex(index);
    SendMessageA(GetParent(list.handle()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.handle()));
}
} // namespace

TEST_F(ConfiguratorForm, EachColumnChecksTheButtonOfItsStoredPlugin)
{
    for (const ColumnCase& c : columnCases) {
        storeChoice(c.stored);
        open();
        EXPECT_EQ(checkedIndex(form->fullscreen), c.fullScreen) << c.stored.fullScreen;
        EXPECT_EQ(checkedIndex(form->settingsPreview), c.settings) << c.stored.settings;
        EXPECT_EQ(checkedIndex(form->displayProperties), c.displayProperties)
            << c.stored.displayProperties;
        form.reset();
    }
}

TEST_F(ConfiguratorForm, EveryButtonOfEveryColumnShowsAndStoresItsPluginFile)
{
    const char* files[] = {"mv_gl2x_rast.dll", "mv_gl3x_rast.dll", "mv_ogl_rast.dll",
                           "mv_d3d_rast.dll"};
    struct UseCase
    {
        const char* value;
        TConfiguratorForm::UseColumn& (*column)(TConfiguratorForm&);
    };
    const UseCase useCases[] = {
        {"Full Screen Rasterizer DLL",
         [](TConfiguratorForm& f) -> TConfiguratorForm::UseColumn& { return f.fullscreen; }},
        {"Settings Rasterizer DLL",
         [](TConfiguratorForm& f) -> TConfiguratorForm::UseColumn& { return f.settingsPreview; }},
        {"Display Properties Rasterizer DLL",
         [](TConfiguratorForm& f) -> TConfiguratorForm::UseColumn& { return f.displayProperties; }},
    };
    // Three uses times four files give twelve runs, each from an emptied tree.
    for (const UseCase& use : useCases) {
        for (int shown = 0; shown < 4; ++shown) {
            SCOPED_TRACE(std::string(use.value) + " " + files[shown]);
            deleteSettingsTree();
            // Every use starts on OpenGL and only the use under test gets the file being shown, so
            // any change elsewhere shows up in the comparison.
            for (const UseCase& other : useCases)
                storeString("Rasterizer", other.value, "mv_ogl_rast.dll");
            storeString("Rasterizer", use.value, files[shown]);
            storeString("Rasterizer", "DirectX7 Driver", "Direct3D HAL");
            TConfiguratorForm::UseColumn& column = use.column(open());
            EXPECT_EQ(checkedIndex(column), shown);
            // The next button a user can click: on Windows NT the Glide buttons for Display
            // Properties are disabled.
            int clicked = (shown + 1) % 4;
            // For example, display properties on NT with shown at 3: clicked starts at 0, Glide
            // 2.x and Glide 3.x are disabled, so OpenGL at 2 is clicked.
            while (!column.buttons()[clicked]->enabled())
                clicked = (clicked + 1) % 4;
            click(*column.buttons()[clicked]);
            EXPECT_EQ(checkedIndex(column), clicked);
            close();
            std::map<std::string, StoredValue> expected = {
                {"DirectX7 Driver", storedText("Direct3D HAL")},
                {"Full Screen Rasterizer DLL", storedText("mv_ogl_rast.dll")},
                {"Settings Rasterizer DLL", storedText("mv_ogl_rast.dll")},
                {"Display Properties Rasterizer DLL", storedText("mv_ogl_rast.dll")},
            };
            expected[use.value] = storedText(files[clicked]);
            // The whole Rasterizer key is compared, so an extra stored value such as a CRC fails
            // the run as well.
            EXPECT_EQ(storedValues("Rasterizer"), expected);
        }
    }
}

TEST_F(ConfiguratorForm, AStandardConfigurationSetsTwoUsesAndKeepsDisplayPropertiesOnOpenGL)
{
    for (const StandardCase& c : standardCases) {
        SCOPED_TRACE(c.name);
        // Display properties starts on Glide 3.x, so its ending on OpenGL shows that the standard
        // click rewrote it.
        storeChoice({"mv_gl2x_rast.dll", "mv_d3d_rast.dll", "mv_gl3x_rast.dll"});
        open();
        click(c.button(*form));
        close();
        EXPECT_EQ(storedValue("Full Screen Rasterizer DLL"), c.fullScreenAndSettings);
        EXPECT_EQ(storedValue("Settings Rasterizer DLL"), c.fullScreenAndSettings);
        EXPECT_EQ(storedValue("Display Properties Rasterizer DLL"), "mv_ogl_rast.dll");
    }
}

TEST_F(ConfiguratorForm, ACustomChoiceIsStoredAndShownWhenTheFormOpensAgain)
{
    open();
    click(form->fullscreen.direct3d);
    click(form->settingsPreview.glide3x);
    click(form->displayProperties.opengl);
    close();
    EXPECT_EQ(storedValue("Full Screen Rasterizer DLL"), "mv_d3d_rast.dll");
    EXPECT_EQ(storedValue("Settings Rasterizer DLL"), "mv_gl3x_rast.dll");
    open();
    EXPECT_EQ(checkedIndex(form->fullscreen), 3);
    EXPECT_EQ(checkedIndex(form->settingsPreview), 1);
    EXPECT_EQ(checkedIndex(form->displayProperties), 2);
}

TEST_F(ConfiguratorForm, ClosingWithoutAChangeWritesAllFourValues)
{
    open();
    close();
    // From an empty tree, a close without a change still writes OpenGL for the three uses and an
    // empty device, and writes no CRC.
    EXPECT_EQ(storedValue("Full Screen Rasterizer DLL"), "mv_ogl_rast.dll");
    EXPECT_EQ(storedValue("Settings Rasterizer DLL"), "mv_ogl_rast.dll");
    EXPECT_EQ(storedValue("Display Properties Rasterizer DLL"), "mv_ogl_rast.dll");
    EXPECT_EQ(storedValue("DirectX7 Driver"), "");
    DWORD crc = 0;
    EXPECT_FALSE(readStoredDword("Rasterizer", "CRC", crc));
}

TEST_F(ConfiguratorForm, TheDeviceListHoldsThePluginsDevicesInItsOrder)
{
    // Before Windows 2000 the form offers no device list, so these device tests are skipped there.
    if (ntMajorVersion() <= 4)
        GTEST_SKIP() << "the device list is offered from Windows 2000 on";
    withPlugin(threeDevices);
    open();
    EXPECT_EQ(listedDevices(),
              (std::vector<std::string>{"Wine D3D7 T&L HAL", "Direct3D HAL", "Wine D3D7 RGB"}));
    // Listed, the plug-in is freed again at once.
    EXPECT_EQ(GetModuleHandleA("mv_d3d_rast.dll"), nullptr);
}

TEST_F(ConfiguratorForm, TheStoredDeviceIsSelectedAndAnUnofferedOneGivesWayToTheFirst)
{
    if (ntMajorVersion() <= 4)
        GTEST_SKIP() << "the device list is offered from Windows 2000 on";
    struct DeviceCase
    {
        const char* storedDevice;
        const char* selected;
    };
    // The lower-case "direct3d hal" is not taken for "Direct3D HAL", so device names must match
    // exactly; an unmatched or unoffered stored device gives way to the first listed one.
    const DeviceCase deviceCases[] = {{"Direct3D HAL", "Direct3D HAL"},
                                      {"Wine D3D7 RGB", "Wine D3D7 RGB"},
                                      {"direct3d hal", "Wine D3D7 T&L HAL"},
                                      {defaultDevice, "Wine D3D7 T&L HAL"}};
    withPlugin(threeDevices);
    for (const DeviceCase& c : deviceCases) {
        storeChoice({"mv_d3d_rast.dll", "mv_ogl_rast.dll", "mv_ogl_rast.dll"}, c.storedDevice);
        open();
        EXPECT_EQ(form->DirectX7Devices.selectedText(), c.selected) << c.storedDevice;
        close();
        // The close stores the selected device, so an unoffered stored name is replaced by the
        // first listed device.
        EXPECT_EQ(storedValue("DirectX7 Driver"), c.selected) << c.storedDevice;
    }
}

TEST_F(ConfiguratorForm, APickedDeviceIsStored)
{
    if (ntMajorVersion() <= 4)
        GTEST_SKIP() << "the device list is offered from Windows 2000 on";
    withPlugin(threeDevices);
    open();
    pick(form->DirectX7Devices, 2);
    // The pick sets chosenDeviceName at once, before the close stores it.
    EXPECT_STREQ(chosenDeviceName, "Wine D3D7 RGB");
    close();
    EXPECT_EQ(storedValue("DirectX7 Driver"), "Wine D3D7 RGB");
}

TEST_F(ConfiguratorForm, WithoutADeviceListTheStoredDeviceIsKept)
{
    struct AbsentCase
    {
        const char* name;
        const char* devices; // null: no plug-in at all
    };
    // A missing plug-in, a failed enumeration and an empty device list each leave the list empty,
    // and the stored device and plug-in choice are kept.
    const AbsentCase absentCases[] = {
        {"no plug-in", nullptr}, {"failed enumeration", "failed"}, {"no devices", ""}};
    for (const AbsentCase& c : absentCases) {
        SCOPED_TRACE(c.name);
        if (c.devices)
            withPlugin(c.devices);
        else
            withoutPlugin();
        storeChoice({"mv_d3d_rast.dll", "mv_ogl_rast.dll", "mv_ogl_rast.dll"}, "Direct3D HAL");
        open();
        EXPECT_EQ(form->DirectX7Devices.count(), 0);
        close();
        EXPECT_EQ(storedValue("DirectX7 Driver"), "Direct3D HAL");
        EXPECT_EQ(storedValue("Full Screen Rasterizer DLL"), "mv_d3d_rast.dll");
    }
}

TEST_F(ConfiguratorForm, TheDirect3DConfigurationShowsTheDeviceBoxFromWindows2000On)
{
    open();
    ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    HWND deviceBox = form->D3DXDeviceBox.handle();
    // The test display has 96 pixels per inch: the scale is 1.
    EXPECT_EQ(form->clientWidth(), 488);
    EXPECT_EQ(form->clientHeight(), 294);
    EXPECT_TRUE(showsNothing(deviceBox));
    EXPECT_TRUE(showsWhole(form->customBox.handle()));
    click(form->Direct3D);
    bool offered = ntMajorVersion() > 4;
    EXPECT_EQ(form->clientHeight(), offered ? 365 : 294);
    EXPECT_EQ(showsWhole(deviceBox), offered);
    click(form->OpenGL);
    EXPECT_EQ(form->clientHeight(), 294);
    EXPECT_TRUE(showsNothing(deviceBox));
}

TEST_F(ConfiguratorForm, OnWindowsNTTheDisplayPropertiesGlideButtonsAreDisabled)
{
    open();
    bool nt = isWindowsNT();
    // Only the display properties column disables its Glide buttons on NT; the full screen Glide
    // 2.x button stays enabled everywhere.
    EXPECT_EQ(form->displayProperties.glide2x.enabled(), !nt);
    EXPECT_EQ(form->displayProperties.glide3x.enabled(), !nt);
    EXPECT_TRUE(form->fullscreen.glide2x.enabled());
    if (nt) {
        EXPECT_EQ(hintOf(form->displayProperties.glide3x.handle()),
                  "Not available in Windows NT\nwith current Glide drivers.");
        EXPECT_EQ(hintOf(form->settingsPreview.glide2x.handle()),
                  "On Windows NT to access the Control Panel\nuse the shortcut in the "
                  "Programs/StartMenu.");
    }
}

TEST_F(ConfiguratorForm, TheFormCarriesItsCaptionCentredOnTheScreen)
{
    open();
    // The caption is checked as text, and centredOnScreen checks the form's place against the
    // screen.
    EXPECT_EQ(form->text(), "Marvane Advanced Graphics Options");
    EXPECT_TRUE(centredOnScreen(form->handle()));
}
