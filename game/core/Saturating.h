#pragma once
#include <cstdint>
#include <limits>

namespace lampfall {

// Scores and counters are 32-bit: a sum past either end stays at that end instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace lampfall
