#include "ApplicationObject.h"
#include "PersonInput.h"
#include "PngWriter.h"
#include "ProgramRun.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"
#include "WindowSearch.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr const char* settingsProgram = "MarvaneCP.exe";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* configuratorFormClass = "TConfiguratorForm";
constexpr const char* applicationClass = "TApplication";
constexpr const char* applicationTitle = "Marvane/Quasmir Screensavers";
constexpr const char* aboutPagePath[] = {"TSettingsForm", "TPageControl", "TTabSheet"};
constexpr const char* previewClass = "ScreenSaverPreview";
constexpr const char* openGlPlugin = "mv_ogl_rast.dll";
constexpr DWORD endTimeoutMs = 10000;
constexpr DWORD windowTimeoutMs = 15000;
constexpr DWORD sceneRunsMs = 3000;

struct SwitchCase
{
    const char* switches;
    const char* formClass;
};

const SwitchCase switchCases[] = {
    {"/c", settingsFormClass},       {"", settingsFormClass},
    {"settings", settingsFormClass}, {"/r", configuratorFormClass},
    {"/R", configuratorFormClass},   {"word /run", configuratorFormClass},
    {"/c /r", settingsFormClass},
};

std::string settingsProgramWith(const std::string& switches)
{
    return "\"" + builtProgram(settingsProgram) + "\" " + switches;
}

// The About page's panel, as the saver finds it.
HWND aboutPanel()
{
    HWND window = nullptr;
    for (const char* className : aboutPagePath) {
        bool last = className == aboutPagePath[2];
        window = FindWindowExA(window, nullptr, className, last ? "About" : nullptr);
        if (!window)
            return nullptr;
    }
    return FindWindowExA(window, nullptr, "TPanel", nullptr);
}

// Serves the saver while waiting for a window of another process to show. The saver may
// have ended before the settings program it started shows its form, so the wait goes on.
template <typename Find> HWND waitFor(RunningProgram& program, Find find)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < windowTimeoutMs) {
        if (HWND window = find())
            return window;
        if (program.waitForEnd(50))
            Sleep(50);
    }
    return nullptr;
}

// How a run that should still be going ended, for the failure's message.
std::string endOf(RunningProgram& program)
{
    ProgramResult result = program.finish(0);
    return "exit code " + std::to_string(result.exitCode) + "; " + textsOf(result.messages);
}

testing::AssertionResult sameSize(SIZE actual, SIZE expected)
{
    if (actual.cx == expected.cx && actual.cy == expected.cy)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual.cx << "x" << actual.cy << ", expected " << expected.cx << "x" << expected.cy;
}

testing::AssertionResult sameSize(SIZE actual, int width, int height)
{
    return sameSize(actual, SIZE{width, height});
}

// The test display is the largest mode the saver lists, so it is the one nearest its preference.
int displayWidth()
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int displayHeight()
{
    return GetSystemMetrics(SM_CYSCREEN);
}

// Makes Wine report another number of pixels per inch to the programs started while it lives
// (it reads the desktop's "LogPixels" when a program starts), and puts the old setting back.
class ScreenPixelsPerInch
{
  public:
    explicit ScreenPixelsPerInch(DWORD pixelsPerInch)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, desktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr);
        DWORD size = sizeof previous;
        hadPrevious = RegQueryValueExA(key, logPixels, nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&previous), &size) == ERROR_SUCCESS;
        set(pixelsPerInch);
    }
    ~ScreenPixelsPerInch()
    {
        if (hadPrevious)
            set(previous);
        else
            RegDeleteValueA(key, logPixels);
        RegCloseKey(key);
    }
    ScreenPixelsPerInch(const ScreenPixelsPerInch&) = delete;
    ScreenPixelsPerInch& operator=(const ScreenPixelsPerInch&) = delete;

  private:
    void set(DWORD pixelsPerInch)
    {
        RegSetValueExA(key, logPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch),
                       sizeof pixelsPerInch);
    }

    static constexpr const char* desktopKey = "Control Panel\\Desktop";
    static constexpr const char* logPixels = "LogPixels";
    HKEY key = nullptr;
    DWORD previous = 0;
    bool hadPrevious = false;
};

// The client rectangle of a window of another process, and where a window lies in it.
SIZE clientSizeOf(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

int heightOf(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return area.bottom - area.top;
}

// The height of a drop-down list in this process showing the form font at the given height:
// the list's height follows its font.
int listHeightWithFont(int fontHeight)
{
    HFONT font = CreateFontA(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
    HWND list = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 200,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int height = heightOf(list);
    DestroyWindow(list);
    DeleteObject(font);
    return height;
}

class SettingsProgram : public testing::Test
{
  protected:
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }
};

bool groupWritten(const char* group)
{
    DWORD crc = 0;
    return readStoredDword(group, "CRC", crc);
}
} // namespace

TEST_F(SettingsProgram, TheFirstSwitchChoosesTheFormAndTheTitleIsAlwaysTheSame)
{
    for (const SwitchCase& c : switchCases) {
        SCOPED_TRACE(std::string("switches \"") + c.switches + "\"");
        RunningProgram program(settingsProgramWith(c.switches));
        ASSERT_TRUE(program.started());
        HWND form = program.waitForWindow(c.formClass);
        ASSERT_NE(form, nullptr);
        const char* other =
            c.formClass == settingsFormClass ? configuratorFormClass : settingsFormClass;
        EXPECT_EQ(program.waitForWindow(other, nullptr, 200), nullptr);
        HWND application = GetWindow(form, GW_OWNER);
        EXPECT_EQ(classOf(application), applicationClass);
        EXPECT_EQ(textOf(application), applicationTitle);
        PostMessageA(form, WM_CLOSE, 0, 0);
        ProgramResult result = program.finish(endTimeoutMs);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.messages.empty());
    }
}

// The task bar shows the application window's button: its title and icon, minimising the form
// with it and restoring the form from it; closing it there closes the form as the user does.
TEST_F(SettingsProgram, TheApplicationWindowCarriesTheTaskBarButtonOfEitherForm)
{
    for (const char* formClass : {settingsFormClass, configuratorFormClass}) {
        SCOPED_TRACE(formClass);
        RunningProgram program(settingsProgramWith(formClass == settingsFormClass ? "/c" : "/r"));
        HWND form = program.waitForWindow(formClass);
        ASSERT_NE(form, nullptr);
        HWND application = GetWindow(form, GW_OWNER);
        ASSERT_NE(application, nullptr);
        EXPECT_TRUE(IsWindowVisible(application));
        EXPECT_TRUE(sameSize(sizeOf(application), 0, 0));
        EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
        EXPECT_EQ(GetWindowLongA(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
        // Known platform difference: Wine 8 answers WM_GETICON from another process with no
        // icon, so the icon is checked in the program's own process (ApplicationWindowTest).

        SendMessageA(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_TRUE(IsIconic(application));
        EXPECT_FALSE(IsWindowVisible(form));
        SendMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(IsIconic(application));
        EXPECT_TRUE(IsWindowVisible(form));
        EXPECT_FALSE(IsIconic(form));

        PostMessageA(application, WM_SYSCOMMAND, SC_CLOSE, 0);
        ProgramResult result = program.finish(endTimeoutMs);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.messages.empty());
    }
    EXPECT_TRUE(groupWritten("Global"));
    std::string plugin;
    EXPECT_TRUE(readStoredString("Rasterizer", "Settings Rasterizer DLL", plugin));
}

TEST_F(SettingsProgram, EachFormWritesOnlyItsOwnGroupsWhenClosed)
{
    struct WriteCase
    {
        const char* switches;
        const char* formClass;
        bool settingsGroups;
        bool rasterizerGroup;
    };
    const WriteCase writeCases[] = {{"/c", settingsFormClass, true, false},
                                    {"/r", configuratorFormClass, false, true}};
    for (const WriteCase& c : writeCases) {
        deleteSettingsTree();
        RunningProgram program(settingsProgramWith(c.switches));
        HWND form = program.waitForWindow(c.formClass);
        ASSERT_NE(form, nullptr) << c.switches;
        EXPECT_FALSE(groupWritten("Global"));
        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.finish(endTimeoutMs).finished);
        for (const char* group : {"Audio", "Display", "Global", "Quasmir", "Marvane", "Nebula"})
            EXPECT_EQ(groupWritten(group), c.settingsGroups) << c.switches << " " << group;
        std::string plugin;
        EXPECT_EQ(readStoredString("Rasterizer", "Settings Rasterizer DLL", plugin),
                  c.rasterizerGroup)
            << c.switches;
    }
}

TEST_F(SettingsProgram, ThePasswordBoxShowsOnlyOnWindows9xWhoseGlobalPageIsTaller)
{
    struct VersionCase
    {
        const char* version;
        bool passwordBox;
        int globalHeight;
    };
    const VersionCase versionCases[] = {
        {"win98", true, 322}, {"win95", true, 322}, {"winxp", false, 258}};
    for (const VersionCase& c : versionCases) {
        SCOPED_TRACE(c.version);
        ReportedWindowsVersion reported(settingsProgram, c.version);
        RunningProgram program(settingsProgramWith("/c"));
        HWND form = program.waitForWindow(settingsFormClass);
        ASSERT_NE(form, nullptr);
        HWND box = descendant(form, "TGroupBox", "Password protection scheme");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((GetWindowLongA(box, GWL_STYLE) & WS_VISIBLE) != 0, c.passwordBox);
        // About, Audio, Quasmir, Display, then Global.
        HWND pages = FindWindowExA(form, nullptr, "TPageControl", nullptr);
        for (int step = 0; step < 4; ++step)
            SendMessageA(pages, WM_KEYDOWN, VK_RIGHT, 0);
        HWND global = FindWindowExA(pages, nullptr, "TTabSheet", "Global");
        ASSERT_TRUE(IsWindowVisible(global));
        EXPECT_TRUE(sameSize(clientSizeOf(form), 418, c.globalHeight));
        EXPECT_EQ(windowNames(controlsCutOff(global)), std::vector<std::string>());
        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.finish(endTimeoutMs).finished);
    }
}

// The saver's configure mode starts the settings program beside it and runs the Marvane scene
// through the OpenGL plug-in in a preview window inside the About panel, which follows the
// panel's size and answers the form's size-limit request. A picture of the form is kept beside
// the other artefacts of the run. Known platform difference: Wine 8 on these machines does not
// show OpenGL drawn into a child window (a red glClear into a child leaves its background, into
// a top-level window it shows), so the picture's pixels are not checked here.
TEST_F(SettingsProgram, TheSaversConfigureModeRunsItsLivePreviewInTheAboutPanel)
{
    storeString("Rasterizer", "Settings Rasterizer DLL", openGlPlugin);
    GlobalSettings global(settingsBasePath);
    global.activeScreenSaver = 0;
    global.save();

    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /c");
    ASSERT_TRUE(saver.started());
    HWND panel = waitFor(saver, aboutPanel);
    ASSERT_NE(panel, nullptr) << endOf(saver);
    HWND form = GetAncestor(panel, GA_ROOT);
    ProcessOfWindow settings(form);
    HWND preview =
        waitFor(saver, [panel] { return FindWindowExA(panel, nullptr, previewClass, nullptr); });
    ASSERT_NE(preview, nullptr) << endOf(saver);
    ASSERT_FALSE(saver.waitForEnd(sceneRunsMs)) << "the saver ended by itself; " << endOf(saver);
    EXPECT_TRUE(sameSize(sizeOf(preview), sizeOf(panel)));

    // Dragged far out, the About page stops at the saver's preferred display mode, which the
    // preview reports; the preview then follows the panel.
    RECT frame = {};
    GetWindowRect(form, &frame);
    RECT client = {};
    GetClientRect(form, &client);
    SIZE border = {frame.right - frame.left - client.right,
                   frame.bottom - frame.top - client.bottom};
    RECT dragged = frame;
    dragged.right += 2000;
    dragged.bottom += 2000;
    SendMessageA(form, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&dragged));
    EXPECT_TRUE(sameSize(
        SIZE{dragged.right - dragged.left - border.cx, dragged.bottom - dragged.top - border.cy},
        displayWidth(), displayHeight()));
    MoveWindow(form, 0, 0, 700, 500, TRUE);
    saver.waitForEnd(500);
    EXPECT_TRUE(sameSize(sizeOf(preview), sizeOf(panel)));

    Screenshot formShot = captureWindow(form);
    EXPECT_TRUE(writePng(MARVANE_ARTEFACTS "/settings-form-preview.png", formShot.width,
                         formShot.height, formShot.rgb));

    PostMessageA(form, WM_CLOSE, 0, 0);
    ProgramResult result = saver.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front().text;
    EXPECT_TRUE(settings.ended(endTimeoutMs));
    EXPECT_EQ(settings.exitCode(), 0u);
    EXPECT_TRUE(groupWritten("Global"));
}

TEST_F(SettingsProgram, TheSaversConfiguratorSwitchOpensTheConfiguratorForm)
{
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /r");
    ASSERT_TRUE(saver.started());
    HWND form = waitFor(saver, [] { return FindWindowA(configuratorFormClass, nullptr); });
    ASSERT_NE(form, nullptr);
    ProcessOfWindow settings(form);
    ProgramResult result = saver.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(FindWindowA(settingsFormClass, nullptr), nullptr);
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(settings.ended(endTimeoutMs));
    std::string plugin;
    EXPECT_TRUE(readStoredString("Rasterizer", "Full Screen Rasterizer DLL", plugin));
    EXPECT_EQ(plugin, "mv_ogl_rast.dll");
}

TEST_F(SettingsProgram, TheConfiguratorFollowsTheWindowsVersion)
{
    struct VersionCase
    {
        const char* version;
        bool glideForDisplayProperties;
        int heightAfterDirect3D; // unscaled; the test display has 96 pixels per inch
    };
    const VersionCase versionCases[] = {
        {"win98", true, 294}, {"nt40", false, 294}, {"winxp", false, 365}};
    for (const VersionCase& c : versionCases) {
        SCOPED_TRACE(c.version);
        ReportedWindowsVersion reported(settingsProgram, c.version);
        RunningProgram program(settingsProgramWith("/r"));
        HWND form = program.waitForWindow(configuratorFormClass);
        ASSERT_NE(form, nullptr);
        HWND displayProperties = descendant(form, "TGroupBox", "Display Properties");
        ASSERT_NE(displayProperties, nullptr);
        HWND glide2x = FindWindowExA(displayProperties, nullptr, "TRadioButton", "Glide 2.x");
        EXPECT_EQ(IsWindowEnabled(glide2x) != FALSE, c.glideForDisplayProperties);
        SendMessageA(descendant(form, "TRadioButton", "Direct 3D"), BM_CLICK, 0, 0);
        RECT client = {};
        GetClientRect(form, &client);
        EXPECT_EQ(client.bottom, c.heightAfterDirect3D);
        // Where it can be chosen, Glide 2.x for Display Properties is what is stored.
        if (c.glideForDisplayProperties)
            SendMessageA(glide2x, BM_CLICK, 0, 0);
        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.finish(endTimeoutMs).finished);
        std::map<std::string, StoredValue> stored = storedValues("Rasterizer");
        EXPECT_EQ(stored["Full Screen Rasterizer DLL"], storedText("mv_d3d_rast.dll"));
        EXPECT_EQ(stored["Display Properties Rasterizer DLL"],
                  storedText(c.glideForDisplayProperties ? "mv_gl2x_rast.dll" : "mv_ogl_rast.dll"));
    }
}

// At 120 pixels per inch a page is 1.25 x 0.985 times its size at 96, truncated; its controls
// and font are 1.25 times theirs, so every control still shows whole and the heights that cut
// controls off still do.
TEST_F(SettingsProgram, AtMorePixelsPerInchThePagesScaleTheirControlsAndFontWithTheForm)
{
    struct PageCase
    {
        const char* page;
        const char* button; // clicked on the page first, or null
        SIZE client;
        const char* leftOut; // the caption of the one box the height leaves out, or null
    };
    const PageCase pageCases[] = {
        {"About", nullptr, {408, 268}, nullptr},
        {"Audio", nullptr, {514, 104}, "CD Audio Options"},
        {"Audio", "CD audio", {514, 172}, nullptr},
        {"Audio", "Winamp", {514, 229}, nullptr},
        {"Audio", "None", {514, 104}, "Winamp Settings"},
        {"Quasmir", nullptr, {687, 610}, nullptr},
        {"Display", nullptr, {514, 412}, nullptr},
        {"Global", nullptr, {514, 317}, nullptr},
        {"Nebula", nullptr, {453, 578}, nullptr},
        {"Marvane", nullptr, {683, 507}, nullptr},
    };
    ScreenPixelsPerInch largeFonts(120);
    ReportedWindowsVersion reported(settingsProgram, "winxp");
    RunningProgram program(settingsProgramWith("/c"));
    HWND form = program.waitForWindow(settingsFormClass);
    ASSERT_NE(form, nullptr);
    HWND pages = FindWindowExA(form, nullptr, "TPageControl", nullptr);
    // The 11-pixel form font of 96 pixels per inch is 13.75 pixels at 120, drawn at 14.
    HWND resolution = descendant(form, "TGroupBox", "Resolution");
    EXPECT_EQ(heightOf(FindWindowExA(resolution, nullptr, "TComboBox", nullptr)),
              listHeightWithFont(-14));
    const char* shown = "About";
    for (const PageCase& c : pageCases) {
        SCOPED_TRACE(std::string(c.page) + (c.button ? std::string(" ") + c.button : ""));
        if (std::string(shown) != c.page)
            SendMessageA(pages, WM_KEYDOWN, VK_RIGHT, 0);
        shown = c.page;
        HWND page = FindWindowExA(pages, nullptr, "TTabSheet", c.page);
        ASSERT_TRUE(IsWindowVisible(page));
        if (c.button)
            SendMessageA(descendant(page, "TRadioButton", c.button), BM_CLICK, 0, 0);
        EXPECT_TRUE(sameSize(clientSizeOf(form), c.client));
        std::vector<HWND> leftOut;
        if (c.leftOut) {
            leftOut.push_back(descendant(page, "TGroupBox", c.leftOut));
            EXPECT_TRUE(showsNothing(leftOut.back()));
            EXPECT_TRUE(showsWhole(descendant(page, "TGroupBox", "Music Playback")));
        }
        std::vector<HWND> cutOff = controlsCutOff(page);
        for (HWND window : cutOff)
            if (!leftOut.empty() && IsChild(leftOut[0], window))
                leftOut.push_back(window);
        EXPECT_EQ(windowNames(cutOff), windowNames(leftOut));
    }
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.finish(endTimeoutMs).finished);
}

TEST_F(SettingsProgram, AtMorePixelsPerInchTheConfiguratorKeepsTheDeviceBoxBelowUntilDirect3D)
{
    ScreenPixelsPerInch largeFonts(120);
    ReportedWindowsVersion reported(settingsProgram, "winxp");
    RunningProgram program(settingsProgramWith("/r"));
    HWND form = program.waitForWindow(configuratorFormClass);
    ASSERT_NE(form, nullptr);
    HWND deviceBox = descendant(form, "TGroupBox", "Direct3D Device selection");
    ASSERT_NE(deviceBox, nullptr);
    // 488 x 1.25 wide; 294 x 1.25 x 0.985 = 361.99 high.
    EXPECT_TRUE(sameSize(clientSizeOf(form), 610, 361));
    EXPECT_TRUE(showsNothing(deviceBox));
    EXPECT_TRUE(showsWhole(descendant(form, "TGroupBox", "Custom Renderer Configurations")));
    SendMessageA(descendant(form, "TRadioButton", "Direct 3D"), BM_CLICK, 0, 0);
    // 365 x 1.25 x 0.985 = 449.4.
    EXPECT_TRUE(sameSize(clientSizeOf(form), 610, 449));
    EXPECT_TRUE(showsWhole(deviceBox));
    EXPECT_EQ(windowNames(controlsCutOff(form)), std::vector<std::string>());
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.finish(endTimeoutMs).finished);
}

namespace {
constexpr DWORD keySettlesMs = 500;
constexpr DWORD pickShowsMs = 3000;

// A list's items and shown text, asked of a window of another process in wide text. Known
// platform difference: asked in ANSI, Wine 8 hands over only an item's first character and a
// drop-down list's text empty.
std::string wideToText(const wchar_t* wide)
{
    char text[512] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

std::string itemOf(HWND list, int index)
{
    std::wstring wide(SendMessageW(list, CB_GETLBTEXTLEN, index, 0) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()));
    return wideToText(wide.c_str());
}

std::string shownText(HWND list)
{
    wchar_t wide[512] = {};
    SendMessageW(list, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(wide));
    return wideToText(wide);
}

int selectedIndex(HWND list)
{
    return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
}

int indexOfItem(HWND list, const std::string& text)
{
    const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (itemOf(list, i) == text)
            return i;
    return -1;
}

// The first item after the selected one, going round, whose text begins with the letter in
// either case: where a typed letter takes a list; -1 when no item begins with it.
int nextItemBeginningWith(HWND list, char letter)
{
    const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    const int selected = selectedIndex(list);
    for (int step = 1; step <= count; ++step) {
        int index = (selected + step) % count;
        std::string text = itemOf(list, index);
        if (!text.empty() && std::tolower(text[0]) == std::tolower(letter))
            return index;
    }
    return -1;
}

// Brings the form of another program forward with the keyboard focus on `control`, as a click
// on it would; returns the window that now takes the keys.
HWND focusOn(HWND form, HWND control)
{
    DWORD programThread = GetWindowThreadProcessId(form, nullptr);
    AttachThreadInput(GetCurrentThreadId(), programThread, TRUE);
    SetForegroundWindow(form);
    SetFocus(control);
    HWND focus = GetFocus();
    AttachThreadInput(GetCurrentThreadId(), programThread, FALSE);
    return focus;
}

// A letter or digit pressed and released on the keyboard, unshifted.
void typeKey(char letter)
{
    pressKey(static_cast<WORD>(std::toupper(letter)));
}

struct PickListCase
{
    const char* name;
    const char* switches;
    const char* formClass;
    int pagesRight;     // pages passed from About to reach the list's page
    const char* reveal; // a radio button clicked first to show the list, or null
    const char* box;    // the group box the list stands in
    char unlisted;      // a key no item begins with
    char typed;         // a key that picks another item
    const char* picked; // that item; null: the next one beginning with the key (the platform
                        // names the Direct3D devices)
    const char* group;
    const char* value;
    bool storedAsIndex; // the value holds the item's index, not its text
};

// On an empty registry the Display page shows "800 x 600 x 16" and "Default"; the configurator
// selects the first device. The device list is offered from Windows 2000 on, and its box shows
// once the Direct 3D configuration is chosen.
const PickListCase pickListCases[] = {
    {"Resolution", "/c", settingsFormClass, 3, nullptr, "Resolution", 'x', '6', "640 x 480 x 16",
     "Display", "Mode", false},
    {"Frame rate", "/c", settingsFormClass, 3, nullptr, "Frame rate", 'x', 'm', "Maximum",
     "Display", "Framerate Mode", true},
    {"Direct3D device", "/r", configuratorFormClass, 0, "Direct 3D", "Direct3D Device selection",
     'x', 'd', nullptr, "Rasterizer", "DirectX7 Driver", false},
};
} // namespace

// A drop-down list is picked from, never typed into: it has no box of its own that takes
// text, a key that begins no item leaves it as it was, and a key that begins an item selects
// that item, which is what the form stores.
TEST_F(SettingsProgram, TypingIntoADropDownListOnlyEverPicksOneOfItsItems)
{
    for (const PickListCase& c : pickListCases) {
        SCOPED_TRACE(c.name);
        deleteSettingsTree();
        RunningProgram program(settingsProgramWith(c.switches));
        HWND form = program.waitForWindow(c.formClass);
        ASSERT_NE(form, nullptr);
        HWND pages = FindWindowExA(form, nullptr, "TPageControl", nullptr);
        for (int step = 0; step < c.pagesRight; ++step)
            SendMessageA(pages, WM_KEYDOWN, VK_RIGHT, 0);
        if (c.reveal)
            SendMessageA(descendant(form, "TRadioButton", c.reveal), BM_CLICK, 0, 0);
        HWND list =
            FindWindowExA(descendant(form, "TGroupBox", c.box), nullptr, "TComboBox", nullptr);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(showsWhole(list));
        EXPECT_EQ(FindWindowExA(list, nullptr, nullptr, nullptr), nullptr)
            << "a window inside the list, such as a box to type into";

        HWND focus = focusOn(form, list);
        ASSERT_TRUE(focus == list || IsChild(list, focus)) << "the keys do not reach the list";
        const int selected = selectedIndex(list);
        ASSERT_GE(selected, 0);
        const std::string shown = shownText(list);
        EXPECT_EQ(shown, itemOf(list, selected));
        ASSERT_EQ(nextItemBeginningWith(list, c.unlisted), -1);
        const int picked =
            c.picked ? indexOfItem(list, c.picked) : nextItemBeginningWith(list, c.typed);
        ASSERT_GE(picked, 0);
        ASSERT_NE(picked, selected);
        const std::string pickedText = itemOf(list, picked);

        typeKey(c.unlisted);
        program.waitForEnd(keySettlesMs);
        EXPECT_EQ(selectedIndex(list), selected);
        EXPECT_EQ(shownText(list), shown);
        typeKey(c.typed);
        for (DWORD waited = 0; selectedIndex(list) != picked && waited < pickShowsMs; waited += 50)
            program.waitForEnd(50);
        EXPECT_EQ(selectedIndex(list), picked);
        EXPECT_EQ(shownText(list), pickedText);

        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.finish(endTimeoutMs).finished);
        if (c.storedAsIndex) {
            DWORD index = 0;
            EXPECT_TRUE(readStoredDword(c.group, c.value, index));
            EXPECT_EQ(index, static_cast<DWORD>(picked));
        } else {
            std::string text;
            EXPECT_TRUE(readStoredString(c.group, c.value, text));
            EXPECT_EQ(text, pickedText);
        }
    }
}

namespace {
// The columns the about text's grey covers in a picture of the panel, inside its bevel: the
// first and the last, or -1 and -1 when no text shows.
std::pair<int, int> textColumns(const Screenshot& panel)
{
    constexpr int bevel = 3;
    std::pair<int, int> columns = {-1, -1};
    for (int y = bevel; y < panel.height - bevel; ++y) {
        for (int x = bevel; x < panel.width - bevel; ++x) {
            const unsigned char* pixel = panel.at(x, y);
            if (pixel[0] < 160 && pixel[1] < 160 && pixel[2] < 160) {
                if (columns.first < 0 || x < columns.first)
                    columns.first = x;
                columns.second = std::max(columns.second, x);
            }
        }
    }
    return columns;
}
} // namespace

int brightnessAt(const Screenshot& picture, int x, int y)
{
    const unsigned char* pixel = picture.at(x, y);
    return pixel[0] + pixel[1] + pixel[2];
}

// A lowered bevel: the left and top edges in shadow, darker than the lit right and bottom ones.
bool loweredBevel(const Screenshot& panel)
{
    const int midX = panel.width / 2;
    const int midY = panel.height / 2;
    return brightnessAt(panel, 0, midY) < brightnessAt(panel, panel.width - 1, midY) &&
           brightnessAt(panel, midX, 0) < brightnessAt(panel, midX, panel.height - 1);
}

// What shows inside the panel's bevel: the about text's grey (128), its white shadow, and
// anything not grey at all.
struct PanelColours
{
    bool textGrey = false;
    bool shadowWhite = false;
    bool coloured = false;
};

PanelColours panelColours(const Screenshot& panel)
{
    constexpr int bevel = 3;
    PanelColours colours;
    for (int y = bevel; y < panel.height - bevel; ++y) {
        for (int x = bevel; x < panel.width - bevel; ++x) {
            const unsigned char* pixel = panel.at(x, y);
            colours.coloured |= pixel[0] != pixel[1] || pixel[1] != pixel[2];
            colours.textGrey |= pixel[0] == 128 && pixel[1] == 128 && pixel[2] == 128;
            colours.shadowWhite |= pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        }
    }
    return colours;
}

// The About page keeps its unscaled size while its text grows with the font: the text stays
// centred in the panel and whole, grey with a white shadow.
TEST_F(SettingsProgram, TheAboutTextStaysCentredWholeAndShadowedInTheLoweredPanelAtAnyPixelsPerInch)
{
    for (DWORD pixelsPerInch : {96, 120}) {
        SCOPED_TRACE(pixelsPerInch);
        ScreenPixelsPerInch screen(pixelsPerInch);
        RunningProgram program(settingsProgramWith("/c"));
        ASSERT_NE(program.waitForWindow(settingsFormClass), nullptr);
        HWND panel = aboutPanel();
        ASSERT_NE(panel, nullptr);
        SIZE size = clientSizeOf(panel);
        Screenshot picture;
        std::pair<int, int> columns = {-1, -1};
        for (int attempt = 0; attempt < 40 && columns.first < 0; ++attempt) {
            program.waitForEnd(50);
            picture = captureClientArea(panel, size.cx, size.cy);
            columns = textColumns(picture);
        }
        ASSERT_GE(columns.first, 0) << "no text shows";
        // Whole: the text keeps clear of the panel's edges.
        EXPECT_GT(columns.first, 8);
        EXPECT_LT(columns.second, size.cx - 8);
        // Centred, to a few pixels of the bevel and the shadow.
        EXPECT_NEAR((columns.first + columns.second) / 2.0, size.cx / 2.0, 4.0);
        PanelColours colours = panelColours(picture);
        EXPECT_TRUE(colours.textGrey);
        EXPECT_TRUE(colours.shadowWhite);
        EXPECT_FALSE(colours.coloured);
        EXPECT_TRUE(loweredBevel(picture));
        PostMessageA(program.waitForWindow(settingsFormClass), WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.finish(endTimeoutMs).finished);
    }
}
