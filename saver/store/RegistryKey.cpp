/*
 * Walks a backslash path of registry keys from a root, then reads and writes typed values on the
 * deepest key with an optional running checksum. Writes feed the bytes they store and reads the
 * bytes they get back, so a load in the save's order rebuilds the same sum; writeChecksum stores
 * it under "CRC" and verifyChecksum compares it. Floats travel as six-decimal text.
 */
#include "RegistryKey.h"

#include "PathComponent.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int componentSize = 256;
constexpr int floatTextSize = 32;
constexpr const char* checksumValueName = "CRC";
constexpr const char* createFailedFormat = "RegCreateKeyEx Failed with Error[%ld]";

char lastErrorText[128];

} // namespace

const char* registryLastError()
{
    return lastErrorText;
}

RegistryKey::RegistryKey() : RegistryKey(HKEY_LOCAL_MACHINE, false) {}

RegistryKey::RegistryKey(HKEY root) : RegistryKey(root, false) {}

RegistryKey::RegistryKey(bool sumEnabled) : RegistryKey(HKEY_LOCAL_MACHINE, sumEnabled) {}

RegistryKey::RegistryKey(HKEY root, bool sumEnabled)
    : root(root), current(root), sumEnabled(sumEnabled), sum(checksumSeed)
{
}

// Rotates the sum right by one bit, then XORs in the byte: a 32-bit sum 0x3 and byte 0x10 give
// 0x80000001 ^ 0x10 = 0x80000011. Order matters, so reads must follow the writes' order.
void RegistryKey::feed(const void* bytes, int count)
{
    if (!sumEnabled)
        return;
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < count; ++i)
        sum = ((sum >> 1) | (sum << 31)) ^ b[i];
}

// Opens or creates one key per component below current; on failure current stays at the deepest
// key reached.
bool RegistryKey::walk(const char* path, bool create)
{
    char component[componentSize];
    while (*path) {
        path = nextPathComponent(path, component, componentSize);
        HKEY next = nullptr;
        LONG result;
        if (create) {
            DWORD disposition = 0;
            result = RegCreateKeyExA(current, component, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE, nullptr, &next, &disposition);
            std::snprintf(lastErrorText, sizeof lastErrorText, createFailedFormat, result);
        } else {
            result = RegOpenKeyExA(current, component, 0, KEY_READ, &next);
        }
        if (result != ERROR_SUCCESS)
            return false;
        current = next;
    }
    return true;
}

bool RegistryKey::openPath(const char* path)
{
    return walk(path, false);
}

bool RegistryKey::createPath(const char* path)
{
    return walk(path, true);
}

void RegistryKey::close()
{
    RegCloseKey(current);
}

bool RegistryKey::writeDword(const char* name, int value)
{
    feed(&value, sizeof value);
    return RegSetValueExA(current, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool RegistryKey::writeFloat(const char* name, float value)
{
    char text[floatTextSize];
    // %.6f makes 1.2f into "1.200000", eight characters, well inside the 32-byte buffer.
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return writeString(name, text);
}

bool RegistryKey::writeString(const char* name, const char* text)
{
    DWORD length = static_cast<DWORD>(std::strlen(text));
    feed(text, static_cast<int>(length));
    // The size counts the terminating zero, but the sum is fed only the characters.
    return RegSetValueExA(current, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          length + 1) == ERROR_SUCCESS;
}

bool RegistryKey::writeBinary(const char* name, const unsigned char* bytes, int length)
{
    feed(bytes, length);
    return RegSetValueExA(current, name, 0, REG_BINARY, bytes, static_cast<DWORD>(length)) ==
           ERROR_SUCCESS;
}

// A value that is present but unusable (another registry type, too long for its buffer) reads
// as missing and also fails the next verification: the stored values are not what was saved.
bool RegistryKey::queryValue(const char* name, DWORD expectedType, void* buffer, DWORD& size)
{
    DWORD type = 0;
    // RegQueryValueExA replaces size with the value's real size, so the buffer's capacity is kept
    // apart to check it afterwards.
    DWORD capacity = size;
    LONG result =
        RegQueryValueExA(current, name, nullptr, &type, static_cast<BYTE*>(buffer), &size);
    if (result == ERROR_SUCCESS && type == expectedType && size <= capacity)
        return true;
    // A missing value is a plain miss; any other failure, such as a value too big for the buffer,
    // marks the key.
    if (result != ERROR_FILE_NOT_FOUND)
        unusableValueRead = true;
    size = 0;
    return false;
}

bool RegistryKey::readDword(const char* name, int& target)
{
    int value = 0;
    DWORD size = sizeof value;
    bool ok = queryValue(name, REG_DWORD, &value, size) && size == sizeof value;
    if (ok)
        target = value;
    // The target is fed whether or not the read worked, so a missing value sums as the default it
    // keeps.
    feed(&target, sizeof target);
    return ok;
}

bool RegistryKey::readFloat(const char* name, float& target)
{
    char text[floatTextSize + 1] = {};
    if (!readString(name, text, floatTextSize))
        return false;
    return std::sscanf(text, "%f", &target) == 1;
}

// A text that does not fit the buffer with its terminating zero is a failed read: empty buffer.
bool RegistryKey::readString(const char* name, char* buffer, int size)
{
    if (size <= 0)
        return false;
    std::memset(buffer, 0, static_cast<size_t>(size));
    DWORD bytes = static_cast<DWORD>(size);
    // With size 8, a stored "abcdefgh" needs 9 bytes and fails; eight bytes with no zero pass the
    // query but fail the memchr test.
    bool ok = queryValue(name, REG_SZ, buffer, bytes) && std::memchr(buffer, 0, bytes) != nullptr;
    if (!ok)
        std::memset(buffer, 0, static_cast<size_t>(size));
    feed(buffer, static_cast<int>(std::strlen(buffer)));
    return ok;
}

// Only bytes actually returned are fed; a value longer than the buffer is a failed read.
bool RegistryKey::readBinary(const char* name, unsigned char* buffer, int& length)
{
    if (length < 0)
        return false;
    // length is the buffer's capacity on entry and the bytes read on success; on failure it and
    // the sum are left as they were.
    DWORD bytes = static_cast<DWORD>(length);
    if (!queryValue(name, REG_BINARY, buffer, bytes))
        return false;
    length = static_cast<int>(bytes);
    feed(buffer, length);
    return true;
}

void RegistryKey::writeChecksum()
{
    if (!sumEnabled)
        return;
    // Turned off first so the sum is written once and later writes no longer change it.
    sumEnabled = false;
    DWORD stored = sum;
    RegSetValueExA(current, checksumValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                   sizeof stored);
}

bool RegistryKey::verifyChecksum()
{
    if (!sumEnabled)
        return true;
    sumEnabled = false;
    if (unusableValueRead)
        return true;
    int stored = 0;
    DWORD size = sizeof stored;
    if (!queryValue(checksumValueName, REG_DWORD, &stored, size) || size != sizeof stored)
        return true;
    // True for any mismatch, an unusable value or a missing checksum; false only when the stored
    // value equals the sum.
    return static_cast<std::uint32_t>(stored) != sum;
}
