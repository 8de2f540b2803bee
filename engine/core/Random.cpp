/*
 * Draws all numbers from one Mersenne Twister, seeded with 1 until InitState reseeds it, so a
 * result depends on the seed and on how many draws came before.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(1);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }
uint32_t Random::NextUInt() { return static_cast<uint32_t>(Engine()()); }

int Random::Range(int minInclusive, int maxExclusive) {
    // No draw is made here, so an empty range leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by its high bits: for Range(0, 6), 0x80000000 gives 3 and the largest draw
    // gives 5.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::value() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
