/*
 * For \AB\C it copies "AB" and returns a pointer to \C; with size 2 the copy is "A", yet the
 * pointer still skips all of "AB".
 */
#include "PathComponent.h"

#include <cstring>

const char* nextPathComponent(const char* path, char* component, int size)
{
    const char* start = path + 1;
    const char* end = start;
    while (*end && *end != '\\')
        ++end;
    size_t length = static_cast<size_t>(end - start);
    if (length >= static_cast<size_t>(size))
        length = static_cast<size_t>(size) - 1;
    std::memcpy(component, start, length);
    component[length] = 0;
    return end;
}
