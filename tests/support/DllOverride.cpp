/*
 * Writes one DLL load-order value under Wine's per-program AppDefaults DllOverrides key in the
 * current user's hive, and deletes just that value again on destruction, leaving the key in place.
 */
#include "DllOverride.h"

#include <windows.h>

namespace {
constexpr const char* appDefaultsKey = "Software\\Wine\\AppDefaults\\";
constexpr const char* overridesKey = "\\DllOverrides";
constexpr const char* nativeOnly = "native";
constexpr const char* nativeThenBuiltin = "native,builtin";
} // namespace

NativeDllOverride::NativeDllOverride(const std::string& programFile, const std::string& dllName,
                                     BuiltinFallback fallback)
    : keyPath(appDefaultsKey + programFile + overridesKey), dllName(dllName)
{
    const char* loadOrder = fallback == BuiltinFallback::allowed ? nativeThenBuiltin : nativeOnly;
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    // The byte count includes the terminating null of the string.
    RegSetValueExA(key, dllName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(loadOrder),
                   lstrlenA(loadOrder) + 1);
    RegCloseKey(key);
}

NativeDllOverride::~NativeDllOverride()
{
    HKEY key = nullptr;
    // If the key cannot be opened there is no value to remove.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, dllName.c_str());
    RegCloseKey(key);
}
