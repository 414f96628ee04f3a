#pragma once
#include "DisplayMode.h"

// The sorted list of usable display modes (at least 640 x 480 x 16, no duplicates).
class DisplayModeList
{
  public:
    static constexpr int capacity = 128;

    // Ignores small modes and duplicates; a mode beyond the capacity is dropped, never written
    // past the table.
    void add(int width, int height, int bits);
    // Index of the entry with the lowest unsigned score, the first on ties; -1 when empty.
    int findNearest(int width, int height, int bits) const;
    void clear() { count = 0; }
    bool isEnumerated() const { return count >= 0; }
    int size() const { return count < 0 ? 0 : count; }
    bool contains(int index) const { return index >= 0 && index < size(); }
    const DisplayMode& operator[](int index) const { return entries[index]; }

    // -1 until the first enumeration.
    int count = -1;
    DisplayMode entries[capacity] = {};
};
