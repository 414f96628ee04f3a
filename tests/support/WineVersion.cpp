/*
 * Writes a Version value under Wine's per-program AppDefaults key in the current user's registry
 * on construction. It deletes that program's whole key, subkeys included, on destruction, so the
 * setting lasts only while the object lives.
 */
#include "WineVersion.h"

#include <windows.h>

#include <shlwapi.h>

namespace {
constexpr const char* appDefaultsKey = "Software\\Wine\\AppDefaults\\";
constexpr const char* versionValue = "Version";
} // namespace

ReportedWindowsVersion::ReportedWindowsVersion(const std::string& programFile,
                                               const std::string& version)
    : keyPath(appDefaultsKey + programFile)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, versionValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                   static_cast<DWORD>(version.size() + 1));
    RegCloseKey(key);
}

ReportedWindowsVersion::~ReportedWindowsVersion()
{
    SHDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
}
