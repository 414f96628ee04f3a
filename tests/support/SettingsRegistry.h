#pragma once
#include <windows.h>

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
// The value exactly as stored: its registry type and every byte, terminating zeros included.
bool readStoredValue(const char* group, const char* name, DWORD& type, std::string& bytes);
