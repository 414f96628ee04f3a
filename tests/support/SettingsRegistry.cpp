/*
 * Reads and writes the saver's settings directly in the registry under HKEY_LOCAL_MACHINE, with
 * one subkey below settingsRoot for each group, so tests can set up values and check what the
 * program stored. Writes create the group's key when it is missing. Reads open the key read-only
 * and return false when the key or the value is missing, or the value has another type.
 * StoredValue keeps a value's type and raw bytes, so tests compare exactly what is stored and
 * print it readably.
 */
#include "SettingsRegistry.h"

#include <shlwapi.h>

#include <cstdio>

#include <vector>

namespace {
constexpr const char* brellKey = "SOFTWARE\\Brell";
constexpr const char* settingsRoot = "SOFTWARE\\Brell\\Marvane\\1.2";

HKEY openGroup(const char* group)
{
    HKEY key = nullptr;
    // Creating rather than opening lets a store succeed after deleteSettingsTree has removed
    // everything.
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, settingsKeyPath(group).c_str(), 0, nullptr, 0,
                    KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    return key;
}

void store(const char* group, const char* name, DWORD type, const void* bytes, DWORD length)
{
    HKEY key = openGroup(group);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), length);
    RegCloseKey(key);
}

bool readStored(const char* group, const char* name, DWORD type, std::vector<BYTE>& bytes)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKeyPath(group).c_str(), 0, KEY_READ, &key))
        return false;
    DWORD storedType = 0, length = 0;
    // The first query passes no buffer, to learn the type and byte length; a value of another type
    // counts as missing.
    bool ok =
        !RegQueryValueExA(key, name, nullptr, &storedType, nullptr, &length) && storedType == type;
    if (ok) {
        bytes.resize(length);
        ok = !RegQueryValueExA(key, name, nullptr, nullptr, bytes.data(), &length);
    }
    RegCloseKey(key);
    return ok;
}
} // namespace

std::string settingsKeyPath(const char* group)
{
    return std::string(settingsRoot) + "\\" + group;
}

void deleteSettingsTree()
{
    // Removes the whole SOFTWARE\Brell key and everything below it, not only settingsRoot.
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, brellKey);
}

void storeDword(const char* group, const char* name, DWORD value)
{
    store(group, name, REG_DWORD, &value, sizeof value);
}

void storeString(const char* group, const char* name, const std::string& text)
{
    // The length counts the terminating zero, so "ab" stores 3 bytes.
    store(group, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void storeBinary(const char* group, const char* name, const void* bytes, DWORD length)
{
    store(group, name, REG_BINARY, bytes, length);
}

bool readStoredDword(const char* group, const char* name, DWORD& value)
{
    std::vector<BYTE> bytes;
    // A DWORD value must hold exactly four bytes to be read.
    if (!readStored(group, name, REG_DWORD, bytes) || bytes.size() != sizeof value)
        return false;
    value = *reinterpret_cast<DWORD*>(bytes.data());
    return true;
}

bool readStoredString(const char* group, const char* name, std::string& text)
{
    std::vector<BYTE> bytes;
    if (!readStored(group, name, REG_SZ, bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    // Trailing zeros are dropped, so stored bytes "ab\0" read back as "ab".
    while (!text.empty() && text.back() == 0)
        text.pop_back();
    return true;
}

bool readStoredBinary(const char* group, const char* name, std::string& bytes)
{
    std::vector<BYTE> raw;
    if (!readStored(group, name, REG_BINARY, raw))
        return false;
    bytes.assign(raw.begin(), raw.end());
    return true;
}

void deleteStoredValue(const char* group, const char* name)
{
    HKEY key = openGroup(group);
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

std::ostream& operator<<(std::ostream& out, const StoredValue& value)
{
    out << "type " << value.type << " \"";
    for (unsigned char byte : value.bytes) {
        // Printable ASCII shows as itself, while other bytes and the backslash print as \xNN, so
        // the text reads unambiguously: "ab" with its zero prints as type 1 "ab\x00".
        if (byte >= 32 && byte < 127 && byte != '\\') {
            out << static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out << escaped;
        }
    }
    return out << "\"";
}

StoredValue storedDword(DWORD value)
{
    // The bytes are the DWORD's four bytes in memory order.
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

StoredValue storedText(const std::string& text)
{
    return {REG_SZ, text + '\0'};
}

std::map<std::string, StoredValue> storedValues(const char* group)
{
    std::map<std::string, StoredValue> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKeyPath(group).c_str(), 0, KEY_READ, &key))
        return values;
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        DWORD nameLength = sizeof name;
        BYTE data[1024] = {};
        DWORD type = 0;
        DWORD length = sizeof data;
        // Any nonzero result stops the loop, including the one that reports there are no more
        // values.
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &length))
            break;
        // Only the length the call reports is kept, so a string value keeps its terminating zero,
        // just as storedText builds it.
        values[name] = {type, std::string(reinterpret_cast<const char*>(data), length)};
    }
    RegCloseKey(key);
    return values;
}
