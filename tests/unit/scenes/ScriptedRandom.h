#pragma once
#include "SceneRandom.h"

#include <cstddef>
#include <utility>
#include <vector>

// Scene random numbers a test chooses: a list repeated over and over, or a fixed-seed sequence.
struct RandomScript
{
    std::vector<int> values;
    std::size_t next = 0;
    unsigned state = 0;
};

inline RandomScript randomScript;

inline int scriptedValue()
{
    const std::vector<int>& values = randomScript.values;
    return values[randomScript.next++ % values.size()];
}

// The C library's linear congruential step, so long runs look like rand() without being it.
inline int seededValue()
{
    randomScript.state = randomScript.state * 214013u + 2531011u;
    return static_cast<int>((randomScript.state >> 16) & 0x7FFF);
}

inline void scriptRandom(std::vector<int> values)
{
    randomScript = RandomScript{std::move(values)};
    setRandomSource(scriptedValue);
}

inline void seedRandom(unsigned seed)
{
    randomScript = RandomScript{{}, 0, seed};
    setRandomSource(seededValue);
}
