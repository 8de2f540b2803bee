#pragma once
// The game's one seeded generator. The mapping to ranges is our own so that native and
// browser builds draw the same numbers for the same seed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
