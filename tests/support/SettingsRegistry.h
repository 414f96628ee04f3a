#pragma once
#include <windows.h>

#include <map>
#include <ostream>
#include <string>

// The saver's settings live under HKLM in the test prefix; tests start from an empty tree.
void deleteSettingsTree();

std::string settingsKeyPath(const char* group);

// Direct access to a stored value, as a person editing the registry by hand would have it.
void storeDword(const char* group, const char* name, DWORD value);
void storeString(const char* group, const char* name, const std::string& text);
void storeBinary(const char* group, const char* name, const void* bytes, DWORD length);
void deleteStoredValue(const char* group, const char* name);
bool readStoredDword(const char* group, const char* name, DWORD& value);
bool readStoredString(const char* group, const char* name, std::string& text);
bool readStoredBinary(const char* group, const char* name, std::string& bytes);

// A value exactly as the registry holds it: its type and every byte, terminating zeros included.
struct StoredValue
{
    DWORD type;
    std::string bytes;

    bool operator==(const StoredValue& other) const
    {
        return type == other.type && bytes == other.bytes;
    }
};
std::ostream& operator<<(std::ostream& out, const StoredValue& value);
StoredValue storedDword(DWORD value);
// A REG_SZ value of the text and its terminating zero.
StoredValue storedText(const std::string& text);

// Every value of a group's key, by name; empty when the key is missing.
std::map<std::string, StoredValue> storedValues(const char* group);
