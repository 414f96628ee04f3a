#include "LibraryCache.h"

#include <cstring>

HMODULE LibraryCache::moduleFor(const char* name)
{
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(entries[i].name, name) == 0)
            return entries[i].module;
    }
    // A full cache, or a name it could not keep whole, is refused rather than overrun.
    if (count == capacity || std::strlen(name) >= nameSize)
        return nullptr;
    Entry& entry = entries[count++];
    std::strcpy(entry.name, name);
    entry.module = LoadLibraryA(name);
    return entry.module;
}

FARPROC LibraryCache::procAddress(const char* name, const char* exportName)
{
    HMODULE module = moduleFor(name);
    return module ? GetProcAddress(module, exportName) : nullptr;
}

void LibraryCache::releaseAll()
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].module)
            FreeLibrary(entries[i].module);
    }
    count = 0;
}
