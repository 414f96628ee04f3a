#include "SettingsLauncher.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* aboutPagePath = "\\TSettingsForm\\TPageControl\\TTabSheet";

void registerClass(const char* name)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

// The settings form's window tree as the settings program builds it: the form, its page
// control, one tab sheet per page, and the panel on the About page.
class SettingsFormTree : public testing::Test
{
  protected:
    SettingsFormTree()
    {
        for (const char* name : {"TSettingsForm", "TPageControl", "TTabSheet", "TPanel"})
            registerClass(name);
        form = make("TSettingsForm", "Marvane", nullptr);
        pages = make("TPageControl", "", form);
        make("TTabSheet", "Marvane", pages);
        make("TPanel", "", make("TTabSheet", "Quasmir", pages));
        about = make("TTabSheet", "About", pages);
        make("TPanel", "", about);
    }
    ~SettingsFormTree() override { DestroyWindow(form); }

    HWND make(const char* className, const char* caption, HWND parent)
    {
        DWORD style = parent ? WS_CHILD : WS_POPUP;
        return CreateWindowExA(0, className, caption, style, 0, 0, 100, 100, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }

    HWND form = nullptr;
    HWND pages = nullptr;
    HWND about = nullptr;
};
} // namespace

TEST_F(SettingsFormTree, TheCaptionPicksTheLastWindowOfThePathOnly)
{
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(findWindowByPath(aboutPagePath, "About"), about);
    EXPECT_EQ(findWindowByPath("\\TSettingsForm\\TPageControl", "About"), nullptr);
    EXPECT_EQ(findWindowByPath(aboutPagePath, "Credits"), nullptr);
    EXPECT_EQ(findWindowByPath("\\TSettingsForm\\TTabSheet", "About"), nullptr);
    EXPECT_EQ(findWindowByPath("\\TSettingsForm\\TPageControl", ""), pages);
    // From a window of the path's own: the rest of the path below it.
    EXPECT_EQ(findWindowByPath("\\TPageControl\\TTabSheet", "About", form), about);
    EXPECT_EQ(findWindowByPath("\\TTabSheet", "About", form), nullptr);
}
