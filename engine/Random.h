#pragma once
// A world's random generator. Integer ranges exclude the upper bound; float ranges include both
// ends. Seeded with --seed for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }
    // min <= result < max; returns min when max <= min.
    int Range(int min, int max);
    // min <= result <= max.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::uint32_t Next();

    std::uint32_t seed_ = 5489u;
    std::mt19937 engine_{5489u};
};

} // namespace engine
