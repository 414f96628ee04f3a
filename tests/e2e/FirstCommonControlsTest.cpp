// The settings program on the common controls of the first Windows 95 and NT 4.0: a
// comctl32.dll beside it that has InitCommonControls but no InitCommonControlsEx, and whose
// tooltips refuse a tool described by a structure larger than theirs. A person goes through
// the pages, moves a slider and reads every hint by resting the pointer on its control.
#include "CaseName.h"
#include "CopiedFolder.h"
#include "DllOverride.h"
#include "PersonInput.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"
#include "WindowSearch.h"
#include "WineVersion.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr const char* settingsProgram = "MarvaneCP.exe";
constexpr const char* firstCommonControls = "fake-comctl95\\comctl32.dll";
constexpr const char* tooltipClass = "tooltips_class32";
constexpr int pageCount = 7;
constexpr POINT awayFromTheForms = {1, 1};
constexpr DWORD showsMs = 40000;
constexpr DWORD endTimeoutMs = 40000;
constexpr DWORD pollMs = 20;
// Ten times the tooltip's delay before a hint shows.
constexpr DWORD settleAgainMs = 5000;

// How a hint's text is held against the one shown: whole, or only as much as is pinned.
enum class Match
{
    whole,
    beginning,
    part,
};

struct HintCase
{
    const char* clickFirst; // a radio button clicked first to show the control, or null
    const char* box;        // the group box the control stands in, or null
    const char* className;  // the control's class; null: the box itself
    const char* caption;    // the control's caption; null: the first of its class in the box
    const char* hint;
    Match match;
};

struct FormCase
{
    const char* name;
    const char* version;
    const char* switches;
    const char* formClass;
    const char* page; // the tab page the hints stand on, or null for a form without pages
    int pagesRight;   // presses of the right arrow from the first page to reach it
    int sliders;      // the track bars the page shows once every hint has been read
    std::vector<HintCase> hints;
};

constexpr const char* sizeHint =
    "Trade visual quality for performance by increasing or decreasing size of objects";
constexpr const char* controlPanelOnNT =
    "On Windows NT to access the Control Panel\nuse the shortcut in the Programs/StartMenu.";

// Every hint of the settings form on its page, and those of the configurator that a person can
// point at on Windows NT 4.0.
const FormCase formCases[] = {
    {"Audio page",
     "win95",
     "/c",
     "TSettingsForm",
     "Audio",
     1,
     1,
     {
         {nullptr, nullptr, "TRadioButton", "None", "Disable music playback", Match::whole},
         {nullptr, nullptr, "TRadioButton", "CD audio", "Enable the built-in CD audio player",
          Match::whole},
         {nullptr, nullptr, "TRadioButton", "Winamp", "Enable external Winamp music player. ",
          Match::beginning},
         {"CD audio", nullptr, "TCheckBox", "Random", "Start with a random track", Match::whole},
         {nullptr, nullptr, "TCheckBox", "Repeat", "Keep repeating the CD", Match::whole},
         {"Winamp", "Playlist / Song", nullptr, nullptr, "Set the song or Winamp playlist",
          Match::whole},
         {nullptr, "Volume", nullptr, nullptr, "Select Winamp playback volume", Match::whole},
         {nullptr, "Volume", "TTrackBar", nullptr, "Winamp music playback volume", Match::whole},
     }},
    {"Quasmir page",
     "win95",
     "/c",
     "TSettingsForm",
     "Quasmir",
     2,
     7,
     {
         {nullptr, "Maximum Number", "TTrackBar", nullptr,
          "Set maximum number of normal/main sequence stars", Match::whole},
         {nullptr, "Number of Neighbors", "TTrackBar", nullptr,
          "Set maximum number of neighbors for each star", Match::whole},
         {nullptr, "Distance to Neighbors", "TTrackBar", nullptr,
          "Set how closely packed stars get", Match::whole},
         {nullptr, "Size (%)", "TTrackBar", nullptr, sizeHint, Match::whole},
         {nullptr, "Accretion Disk Density", "TTrackBar", nullptr,
          "Set how much material falls into the black hole", Match::whole},
         {nullptr, "Speed of Time (%)", "TTrackBar", nullptr,
          "Speed up or slow down animation speed ", Match::whole},
         {nullptr, "Supernova Period (seconds)", "TTrackBar", nullptr,
          "Set average delay between supernova events", Match::whole},
     }},
    {"Display page",
     "win95",
     "/c",
     "TSettingsForm",
     "Display",
     3,
     2,
     {
         {nullptr, "Resolution", "TComboBox", nullptr, "Set display mode", Match::whole},
         {nullptr, "Motion Blur", "TTrackBar", nullptr,
          "Enable pseudo motion blur. Works best with 24/32 bpp display modes", Match::whole},
         {nullptr, "Gamma Correction", "TTrackBar", nullptr, "Darken graphic output", Match::whole},
     }},
    {"Global page",
     "win95",
     "/c",
     "TSettingsForm",
     "Global",
     4,
     1,
     {
         {nullptr, "Statistics", nullptr, nullptr, "Show some performance statistics",
          Match::whole},
         {nullptr, nullptr, "TCheckBox", "Nebula refinement progress",
          "Show progress of backgorund task that improves nebula texture resolution", Match::whole},
         {nullptr, "Screen Saver Priority", nullptr, nullptr,
          "if you have a background task that must share CPU time with Marvane", Match::part},
     }},
    {"Nebula page",
     "win95",
     "/c",
     "TSettingsForm",
     "Nebula",
     5,
     4,
     {
         {nullptr, "Density", "TTrackBar", nullptr,
          "Increase or decrese the number of background stars", Match::whole},
         {nullptr, "Initial Texture Detail", "TTrackBar", nullptr,
          "Initial detail of the gas clouds. If too high, Marvane will take longer to startup",
          Match::whole},
         {nullptr, "Final Texture Detail", "TTrackBar", nullptr,
          "Detail of the gas clouds after progressive refinement.", Match::whole},
     }},
    {"Marvane page",
     "win95",
     "/c",
     "TSettingsForm",
     "Marvane",
     6,
     8,
     {
         {nullptr, "Size (%)", "TTrackBar", nullptr, sizeHint, Match::whole},
         {nullptr, "Speed of Time (%)", "TTrackBar", nullptr,
          "Speed up or slowdown animation speed", Match::whole},
     }},
    {"Configurator on NT 4.0",
     "nt40",
     "/r",
     "TConfiguratorForm",
     nullptr,
     0,
     0,
     {
         {nullptr, "Settings", "TRadioButton", "Glide 2.x", controlPanelOnNT, Match::whole},
         {nullptr, "Settings", "TRadioButton", "Glide 3.x", controlPanelOnNT, Match::whole},
     }},
};

HWND shownTooltip(DWORD processId)
{
    std::vector<HWND> shown = shownWindowsOf(processId, tooltipClass);
    return shown.empty() ? nullptr : shown.front();
}

HWND controlOf(HWND root, const HintCase& c)
{
    HWND box = c.box ? descendant(root, "TGroupBox", c.box) : root;
    if (!box || !c.className)
        return box;
    return descendant(box, c.className, c.caption);
}

bool matches(const std::string& shown, const HintCase& c)
{
    switch (c.match) {
    case Match::whole:
        return shown == c.hint;
    case Match::beginning:
        return shown.rfind(c.hint, 0) == 0;
    case Match::part:
        return shown.find(c.hint) != std::string::npos;
    }
    return false;
}

// Serves the program until `done` holds or the time is up; true when it held.
template <typename Condition> bool waitUntil(RunningProgram& program, Condition done)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= showsMs || program.waitForEnd(pollMs))
            return done();
    }
    return true;
}

bool pointerAt(POINT point)
{
    POINT pointer = {};
    return GetCursorPos(&pointer) && pointer.x == point.x && pointer.y == point.y;
}

// The person moves the pointer off every form, so that a hint shown before is gone. The system
// takes the move in when the window under the pointer there does, which may come after the
// program has seen the next one: a tooltip that then looks where the pointer is would find it
// still away. False when the pointer does not get there, or a hint stays.
bool moveThePointerAway(RunningProgram& program)
{
    moveMouseTo(awayFromTheForms);
    return waitUntil(program, [&] {
        return pointerAt(awayFromTheForms) && shownTooltip(program.id()) == nullptr;
    });
}

// The person rests the pointer there; what the program's tooltip shows then, once it shows the
// expected hint, or the last text it showed when that never comes. When busy, Wine's virtual
// desktop may take in the echo of an earlier move after this one, so that the pointer leaves
// for a moment and the tooltip loses it, sometimes too briefly to be seen here, or for good:
// the tooltip then finds the pointer away when its delay ends. Once back, or when no hint has
// come long after the tooltip's delay wherever the pointer is, the rest begins again from away,
// as a person's hand would settle it anew.
std::string hintRestingAt(RunningProgram& program, POINT point, const HintCase& c)
{
    moveMouseTo(point);
    bool wentOff = false;
    DWORD restingSince = GetTickCount();
    std::string shown;
    waitUntil(program, [&] {
        const bool onTheControl = pointerAt(point);
        wentOff = wentOff || !onTheControl;
        if ((wentOff && onTheControl) || GetTickCount() - restingSince >= settleAgainMs) {
            wentOff = false;
            moveMouseTo(awayFromTheForms);
            waitUntil(program, [] { return pointerAt(awayFromTheForms); });
            moveMouseTo(point);
            restingSince = GetTickCount();
        }
        HWND tooltip = shownTooltip(program.id());
        shown = tooltip ? textOf(tooltip) : shown;
        return tooltip && matches(shown, c);
    });
    return shown;
}

// Shows the page as a person does: a click on the first tab, then the right arrow key.
bool showPage(RunningProgram& program, HWND pages, const FormCase& c)
{
    std::vector<HWND> shown = descendants(pages, "TTabSheet", nullptr, true);
    if (shown.empty())
        return false;
    HWND first = shown.front();
    RECT strip = {};
    GetWindowRect(pages, &strip);
    RECT sheet = {};
    GetWindowRect(first, &sheet);
    clickAt({strip.left + (sheet.top - strip.top) / 2, (strip.top + sheet.top) / 2});
    for (int step = 0; step < c.pagesRight; ++step)
        pressKeys({VK_RIGHT});
    HWND page = FindWindowExA(pages, nullptr, "TTabSheet", c.page);
    return waitUntil(program, [pages, page] {
        return descendants(pages, "TTabSheet", nullptr, true) == std::vector<HWND>{page};
    });
}

bool isTrackBar(HWND window)
{
    return SendMessageA(window, TBM_GETRANGEMAX, 0, 0) >
           SendMessageA(window, TBM_GETRANGEMIN, 0, 0);
}

// A person clicks the slider and presses End, or Home when it already stands at its end; true
// when it then stands at that end.
bool slidesToItsOtherEnd(RunningProgram& program, HWND slider)
{
    const LRESULT low = SendMessageA(slider, TBM_GETRANGEMIN, 0, 0);
    const LRESULT high = SendMessageA(slider, TBM_GETRANGEMAX, 0, 0);
    const bool atHigh = SendMessageA(slider, TBM_GETPOS, 0, 0) == high;
    clickAt(pointOver(slider));
    pressKeys({static_cast<WORD>(atHigh ? VK_HOME : VK_END)});
    const LRESULT end = atHigh ? low : high;
    return waitUntil(program, [&] { return SendMessageA(slider, TBM_GETPOS, 0, 0) == end; });
}

class FirstCommonControls : public testing::TestWithParam<FormCase>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        folder.copy(builtProgram(settingsProgram), settingsProgram);
        folder.copy(builtProgram(firstCommonControls), "comctl32.dll");
    }
    void TearDown() override { deleteSettingsTree(); }

    CopiedFolder folder{"marvanecp-comctl95"};
    NativeDllOverride commonControls{settingsProgram, "comctl32", BuiltinFallback::allowed};
    ReportedWindowsVersion version{settingsProgram, GetParam().version};
};
} // namespace

// The form shows with its pages, every hint shows over its control, and the page's track bars
// are there and move under the keys.
TEST_P(FirstCommonControls, TheFormShowsItsPagesSlidersAndEveryHint)
{
    const FormCase& c = GetParam();
    RunningProgram program(folder.commandLine(settingsProgram, c.switches));
    HWND form = program.waitForWindow(c.formClass);
    ASSERT_NE(form, nullptr) << textsOf(program.finish(endTimeoutMs).messages);
    HWND root = form;
    if (c.page) {
        HWND pages = FindWindowExA(form, nullptr, "TPageControl", nullptr);
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(SendMessageA(pages, TCM_GETITEMCOUNT, 0, 0), pageCount);
        ASSERT_TRUE(showPage(program, pages, c));
        root = FindWindowExA(pages, nullptr, "TTabSheet", c.page);
    }

    for (const HintCase& hint : c.hints) {
        SCOPED_TRACE(hint.hint);
        if (hint.clickFirst) {
            HWND button = descendant(root, "TRadioButton", hint.clickFirst);
            ASSERT_NE(button, nullptr);
            clickAt(pointOver(button));
            ASSERT_TRUE(waitUntil(program, [button] {
                return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
            }));
        }
        HWND control = controlOf(root, hint);
        ASSERT_NE(control, nullptr);
        // A click shows its box once the program has taken it in, after the button is checked.
        ASSERT_TRUE(waitUntil(program, [control] {
            return showsWhole(control) && pointOver(control).x >= 0;
        }));
        ASSERT_TRUE(moveThePointerAway(program));
        const POINT point = pointOver(control);
        ASSERT_GE(point.x, 0) << "nothing of the control lies free under the pointer";
        std::string shown = hintRestingAt(program, point, hint);
        ASSERT_TRUE(matches(shown, hint)) << "shown: \"" << shown << "\"";
    }

    std::vector<HWND> sliders = descendants(root, "TTrackBar", nullptr, true);
    ASSERT_EQ(static_cast<int>(sliders.size()), c.sliders);
    for (HWND slider : sliders)
        EXPECT_TRUE(isTrackBar(slider));
    if (!sliders.empty()) {
        EXPECT_TRUE(slidesToItsOtherEnd(program, sliders.front()));
    }

    closeWithAltF4(root);
    ProgramResult result = program.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(textsOf(result.messages), "");
}

INSTANTIATE_TEST_SUITE_P(Forms, FirstCommonControls, testing::ValuesIn(formCases),
                         [](const testing::TestParamInfo<FormCase>& info) {
                             return caseName(info.param.name);
                         });
