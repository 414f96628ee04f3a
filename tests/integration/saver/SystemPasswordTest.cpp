/*
 * Checks that desktopPasswordOn follows the first byte of the ScreenSaveUsePassword value under
 * the current user's Control Panel\Desktop key, whatever its registry type, and that a missing
 * value reads as off. Each test's fixture creates or opens the key, store writes one table row,
 * and the destructor deletes the value again so no test sees another's switch. The last test
 * checks that on the NT line verifySystemPassword succeeds without PASSWORD.CPL ever being loaded,
 * and that changeSystemPassword returns 1.
 */
#include "SystemPassword.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
constexpr const char* desktopKey = "Control Panel\\Desktop";
constexpr const char* usePasswordValue = "ScreenSaveUsePassword";

// One table row: a label for failure output, the registry type to write, the text used only for
// REG_SZ, the number used only for REG_DWORD, and the expected switch state.
struct SwitchCase
{
    const char* what;
    DWORD type;
    const char* text;
    DWORD number;
    bool on;
};

// Only the first byte counts, whatever the value's type.
const SwitchCase switchCases[] = {
    {"the text 1", REG_SZ, "1", 0, true},        {"the text 0", REG_SZ, "0", 0, true},
    {"an empty text", REG_SZ, "", 0, false},     {"a DWORD 1", REG_DWORD, nullptr, 1, true},
    {"a DWORD 0", REG_DWORD, nullptr, 0, false},
};

class SystemPasswordTest : public testing::Test
{
  protected:
    SystemPasswordTest()
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, desktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &desktop, nullptr);
    }
    ~SystemPasswordTest() override
    {
        RegDeleteValueA(desktop, usePasswordValue);
        RegCloseKey(desktop);
    }

    void store(const SwitchCase& c)
    {
        // The text's length includes its terminating zero, so the stored string ends in a zero
        // byte.
        if (c.type == REG_SZ)
            RegSetValueExA(desktop, usePasswordValue, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(c.text),
                           static_cast<DWORD>(std::strlen(c.text) + 1));
        else
            RegSetValueExA(desktop, usePasswordValue, 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&c.number), sizeof c.number);
    }

    HKEY desktop = nullptr;
};
} // namespace

TEST_F(SystemPasswordTest, TheDesktopSwitchIsOnWhenItsFirstByteIsNotZero)
{
    // The rows share one value, and each store overwrites the previous row's data and type.
    for (const SwitchCase& c : switchCases) {
        store(c);
        EXPECT_EQ(desktopPasswordOn(), c.on) << c.what;
    }
}

TEST_F(SystemPasswordTest, AMissingDesktopSwitchIsOff)
{
    RegDeleteValueA(desktop, usePasswordValue);
    EXPECT_FALSE(desktopPasswordOn());
}

// This test program runs as Wine's default Windows version, on the NT line.
TEST_F(SystemPasswordTest, OnWindowsNTTheSaverMayCloseWithoutLoadingTheModule)
{
    // The switch is turned on first, so the password check passing without the module cannot come
    // from the switch being off.
    store(switchCases[0]);
    EXPECT_TRUE(verifySystemPassword(nullptr));
    EXPECT_EQ(GetModuleHandleA("PASSWORD.CPL"), nullptr);
    EXPECT_EQ(changeSystemPassword(nullptr), 1);
}
