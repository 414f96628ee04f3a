/*
 * Looks up a resource by numeric id under the BINARYDATA type in the process's main module, then
 * loads and locks it to hand back its bytes and size.
 */
#include "BinaryResource.h"

#include <windows.h>

namespace {
constexpr char kResourceType[] = "BINARYDATA";
} // namespace

const unsigned char* loadBinaryResource(int id, int* size)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), kResourceType);
    if (!found) {
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (!loaded) {
        return nullptr;
    }
    *size = static_cast<int>(SizeofResource(nullptr, found));
    return static_cast<const unsigned char*>(LockResource(loaded));
}

const unsigned char* findBinaryResource(int id)
{
    int size = 0;
    // The size is read into a local and thrown away.
    return loadBinaryResource(id, &size);
}
