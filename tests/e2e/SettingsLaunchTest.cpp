// The saver's configure mode runs its preview in the About page of the settings program it
// started, even when that program counts as idle before its form shows and another settings
// form is already open above it. The started program is a stand-in whose form shows late,
// copied beside a copy of the saver as its settings program.
#include "CopiedFolder.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr const char* saverFile = "marvane.scr";
constexpr const char* openGlPlugin = "mv_ogl_rast.dll";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* previewClass = "ScreenSaverPreview";
constexpr DWORD waitMs = 15000;
constexpr DWORD waitSliceMs = 50;

void registerClass(const char* name)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

HWND makeWindow(const char* className, const char* caption, HWND parent, DWORD extendedStyle = 0)
{
    DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return CreateWindowExA(extendedStyle, className, caption, style, 0, 0, 320, 240, parent,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Another settings program's form, on top of every other: the first a search by class finds.
struct OpenSettingsForm
{
    OpenSettingsForm()
    {
        for (const char* name : {settingsFormClass, "TPageControl", "TTabSheet", "TPanel"})
            registerClass(name);
        form = makeWindow(settingsFormClass, "Already open", nullptr, WS_EX_TOPMOST);
        panel = makeWindow("TPanel", "",
                           makeWindow("TTabSheet", "About", makeWindow("TPageControl", "", form)));
    }
    ~OpenSettingsForm() { DestroyWindow(form); }

    HWND form = nullptr;
    HWND panel = nullptr;
};

// A settings form of another process than the test's.
HWND foreignForm()
{
    HWND form = nullptr;
    while ((form = FindWindowExA(nullptr, form, settingsFormClass, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(form, &owner);
        if (owner != GetCurrentProcessId())
            return form;
    }
    return nullptr;
}

// The started program's form, looked for even once the saver has gone, so that the program
// goes with the test.
HWND startedForm(RunningProgram& saver)
{
    for (DWORD waited = 0; waited < waitMs; waited += waitSliceMs) {
        if (HWND form = foreignForm())
            return form;
        if (saver.waitForEnd(waitSliceMs))
            Sleep(waitSliceMs);
    }
    return nullptr;
}
} // namespace

TEST(SettingsLaunch, ThePreviewGoesIntoTheAboutPageOfTheProgramTheSaverStarted)
{
    deleteSettingsTree();
    storeString("Rasterizer", "Settings Rasterizer DLL", openGlPlugin);
    OpenSettingsForm alreadyOpen;
    ASSERT_NE(alreadyOpen.panel, nullptr);
    CopiedFolder folder("marvane-late-form");
    folder.copy(builtProgram(saverFile), saverFile);
    folder.copy(builtProgram(openGlPlugin), openGlPlugin);
    folder.copy(builtProgram("late_settings_form.exe"), "MarvaneCP.exe");

    RunningProgram saver(folder.commandLine(saverFile, "/c"));
    HWND form = startedForm(saver);
    ASSERT_NE(form, nullptr);
    ProcessOfWindow settings(form);
    HWND preview = saver.waitForWindow(previewClass, form, waitMs);
    ASSERT_NE(preview, nullptr);
    // Made once the form showed, the preview covers the panel it went into.
    HWND panel = GetParent(preview);
    EXPECT_EQ(sizeOf(preview).cx, sizeOf(panel).cx);
    EXPECT_EQ(sizeOf(preview).cy, sizeOf(panel).cy);
    EXPECT_GT(sizeOf(panel).cx, 0);
    EXPECT_EQ(FindWindowExA(alreadyOpen.panel, nullptr, previewClass, nullptr), nullptr);

    PostMessageA(form, WM_CLOSE, 0, 0);
    ProgramResult run = saver.finish(waitMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << textsOf(run.messages);
    EXPECT_TRUE(run.messages.empty()) << textsOf(run.messages);
    EXPECT_TRUE(settings.ended(waitMs));
    deleteSettingsTree();
}
