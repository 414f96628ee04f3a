#pragma once
#include <windows.h>

#include <cstdint>

// One short-lived walk over a registry key path with typed values. When the checksum is on,
// every byte written or read is folded into `sum`, so a settings group can store and verify it.
class RegistryKey
{
  public:
    static constexpr std::uint32_t checksumSeed = 0x03455212;

    RegistryKey();
    explicit RegistryKey(HKEY root);
    explicit RegistryKey(bool sumEnabled);
    RegistryKey(HKEY root, bool sumEnabled);

    bool openPath(const char* path);
    bool createPath(const char* path);
    void close();

    bool writeDword(const char* name, int value);
    bool readDword(const char* name, int& target);
    bool writeFloat(const char* name, float value);
    bool readFloat(const char* name, float& target);
    bool writeString(const char* name, const char* text);
    bool readString(const char* name, char* buffer, int size);
    bool writeBinary(const char* name, const unsigned char* bytes, int length);
    bool readBinary(const char* name, unsigned char* buffer, int& length);

    void writeChecksum();
    // True when the check failed: checksum off, "CRC" missing, a different sum, or a value
    // read on the way that was present but unusable.
    bool verifyChecksum();

    void feed(const void* bytes, int count);
    std::uint32_t checksum() const { return sum; }

  private:
    bool walk(const char* path, bool create);
    bool queryValue(const char* name, DWORD expectedType, void* buffer, DWORD& size);

    HKEY root;
    HKEY current;
    bool sumEnabled;
    std::uint32_t sum;
    bool unusableValueRead = false;
};

// Text of the last failed step of createPath; nothing shows it.
const char* registryLastError();
