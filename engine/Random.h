#pragma once
// The one process-wide random generator. Integer ranges exclude the upper bound; float ranges
// include both ends. Seeded with --seed for repeatable runs.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    static std::uint32_t seed();
    // min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= result <= max.
    static float Range(float min, float max);
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::uint32_t Next();
};

} // namespace engine
