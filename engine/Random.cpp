/*
 * Turns 32-bit draws from one seeded Mersenne Twister into ranges; each draw advances it, so call
 * order shapes results.
 */
#include "engine/Random.h"

namespace engine {

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(engine_()); }

int Random::Range(int min, int max) {
    // No draw is spent here, and span stays above zero for the modulo.
    if (max <= min) return min;
    // Widened first: INT_MIN to INT_MAX spans 4294967295, too large for int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float u = static_cast<float>(Next() >> 8) / 16777215.0f;
    return min + (max - min) * u;
}

} // namespace engine
