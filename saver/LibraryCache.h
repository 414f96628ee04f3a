#pragma once
#include <windows.h>

// Loads each plug-in library once by its exact file name and hands out its module and exports.
// A failed load is remembered and not retried.
class LibraryCache
{
  public:
    static constexpr int capacity = 16;
    static constexpr int nameSize = 128;

    // Null when the library cannot be loaded, and for names the cache has no room for.
    HMODULE moduleFor(const char* name);
    FARPROC procAddress(const char* name, const char* exportName);
    // Frees every loaded library once, in the order they were loaded.
    void releaseAll();

  private:
    struct Entry
    {
        HMODULE module;
        char name[nameSize];
    };

    int count = 0;
    Entry entries[capacity] = {};
};
