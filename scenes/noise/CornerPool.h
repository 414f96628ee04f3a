#pragma once
#include "Vec3.h"

// The shared corners of the sky patches: a hash table of cube points and their sky points, so
// neighbouring patches hold the very same corner objects. An entry whose key is (0, 0, 0) is
// empty.
struct CornerEntry
{
    Vec3 key;
    Vec3 sky;
};

struct CornerPoolState
{
    static constexpr int entryCount = 40960;

    CornerEntry entries[entryCount];
    bool cleared = false;
};

extern CornerPoolState cornerPool;

// Where a corner lives in the pool: the stored cube point and the stored sky point.
struct CornerRef
{
    Vec3* cube;
    Vec3* sky;
};

// The entry of the key, or a new one holding both points. Both pointers are null when the pool
// is full and the key is not in it.
CornerRef findCorner(const Vec3* key, const Vec3* sky);

// Empties the pool, as at program load.
void resetCornerPool();
