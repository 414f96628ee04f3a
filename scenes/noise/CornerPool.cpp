/*
 * Keeps one shared table of cube-point and sky-point pairs so that equal cube points resolve to
 * the same stored objects. findCorner hashes the key's three coordinates to a starting slot and
 * probes forward one slot at a time. It returns the first entry holding an equal key, or it claims
 * the first empty entry for the new pair. The table clears itself on the first lookup, and
 * resetCornerPool empties it again.
 */
#include "CornerPool.h"

#include <cstdint>
#include <cstring>

CornerPoolState cornerPool;

namespace {
// This is 40959, one less than entryCount, so a hash lands in 0..40958. The probe wraps with
// entryCount, so the last slot is still reached by stepping.
constexpr unsigned hashModulus = 0x9fff;

unsigned halvesOf(float value)
{
    // -0 equals 0, so both must hash alike.
    if (value == 0.0f)
        value = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // XORs the upper and lower 16 bits together, so each coordinate contributes a value below
    // 65536 before hashKey combines the three.
    return (bits & 0xFFFF) ^ (bits >> 16);
}

unsigned hashKey(const Vec3* key)
{
    return (halvesOf(key->x) ^ halvesOf(key->y) ^ halvesOf(key->z)) % hashModulus;
}

bool sameKey(const Vec3& a, const Vec3* b)
{
    return a.x == b->x && a.y == b->y && a.z == b->z;
}

bool isEmpty(const CornerEntry& entry)
{
    return entry.key.x == 0.0f && entry.key.y == 0.0f && entry.key.z == 0.0f;
}
} // namespace

CornerRef findCorner(const Vec3* key, const Vec3* sky)
{
    if (!cornerPool.cleared)
        resetCornerPool();
    // Linear probing: a run of occupied slots is walked in order, so a key is found only if no
    // empty entry sits between its hash slot and where it was stored.
    unsigned slot = hashKey(key);
    // One full round at most: a full pool has no empty entry to stop the probe.
    for (int probe = 0; probe < CornerPoolState::entryCount; ++probe) {
        CornerEntry& entry = cornerPool.entries[slot];
        if (isEmpty(entry)) {
            entry.key = *key;
            entry.sky = *sky;
            return {&entry.key, &entry.sky};
        }
        if (sameKey(entry.key, key))
            return {&entry.key, &entry.sky};
        // The step wraps at entryCount, not at hashModulus, so a run of occupied slots starting
        // near the end continues into slot 40959 and then 0.
        slot = (slot + 1) % CornerPoolState::entryCount;
    }
    return {nullptr, nullptr};
}

void resetCornerPool()
{
    for (CornerEntry& entry : cornerPool.entries)
        entry = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    cornerPool.cleared = true;
}
