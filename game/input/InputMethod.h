/*
 * Names three kinds of input as 32-bit integers with fixed values.
 */
#pragma once
#include <cstdint>

namespace lampfall {

enum class InputMethod : std::int32_t { KeyboardInput = 0, MouseInput = 1, TouchInput = 2 };

} // namespace lampfall
