#include "game/core/Vector2Extension.h"

#include <cmath>

namespace lampfall {
namespace {
// Independent of the floating-point rounding mode in force.
float RoundHalfToEven(float v) {
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest < 0.5f) return down;
    if (rest > 0.5f) return down + 1;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}
} // namespace

engine::Vector2 Vector2Extension::roundVec2(engine::Vector2 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y)};
}

} // namespace lampfall
