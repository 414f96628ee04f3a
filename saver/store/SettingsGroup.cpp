/*
 * Saves and loads a settings group's values as typed registry values under one key path, in the
 * order values() gives them. Each call opens a fresh RegistryKey, walks every value through a kind
 * switch, and then writes or checks the checksum, so a checksummed load sees the bytes in the same
 * order the save fed them.
 */
#include "SettingsGroup.h"

#include "RegistryKey.h"

#include <cstdio>
#include <cstring>

namespace {
void writeValue(RegistryKey& key, const SettingValue& v)
{
    switch (v.kind) {
    case SettingValue::Kind::Integer:
        key.writeDword(v.name, *static_cast<int*>(v.data));
        break;
    case SettingValue::Kind::Float:
        key.writeFloat(v.name, *static_cast<float*>(v.data));
        break;
    case SettingValue::Kind::String:
        key.writeString(v.name, static_cast<char*>(v.data));
        break;
    case SettingValue::Kind::Binary: {
        // Never write more than the buffer holds, whatever the length field says.
        int length = *v.length < 0 ? 0 : (*v.length > v.size ? v.size : *v.length);
        key.writeBinary(v.name, static_cast<unsigned char*>(v.data), length);
        break;
    }
    }
}

void readValue(RegistryKey& key, const SettingValue& v)
{
    switch (v.kind) {
    case SettingValue::Kind::Integer:
        key.readDword(v.name, *static_cast<int*>(v.data));
        break;
    case SettingValue::Kind::Float:
        key.readFloat(v.name, *static_cast<float*>(v.data));
        break;
    case SettingValue::Kind::String:
        key.readString(v.name, static_cast<char*>(v.data), v.size);
        break;
    case SettingValue::Kind::Binary:
        *v.length = v.size;
        // The length field first carries the buffer size into readBinary.
        key.readBinary(v.name, static_cast<unsigned char*>(v.data), *v.length);
        break;
    }
}
} // namespace

SettingsGroup::SettingsGroup(const char* basePath, const char* keyName, bool checksummed)
    : checksummed(checksummed)
{
    // Both paths are cut at pathSize - 1 characters; the key path is the base, a backslash and the
    // key name.
    std::snprintf(basePathText, sizeof basePathText, "%s", basePath);
    std::snprintf(keyPathText, sizeof keyPathText, "%s\\%s", basePathText, keyName);
}

void SettingsGroup::save()
{
    RegistryKey key(checksummed);
    key.createPath(keyPathText);
    for (const SettingValue& v : values())
        writeValue(key, v);
    key.writeChecksum();
    key.close();
}

void SettingsGroup::load()
{
    RegistryKey key(checksummed);
    key.openPath(keyPathText);
    for (const SettingValue& v : values())
        readValue(key, v);
    // A failed check replaces every value just read with the defaults.
    if (checksummed && key.verifyChecksum())
        resetDefaults();
    key.close();
}
