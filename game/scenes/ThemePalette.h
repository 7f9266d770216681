#pragma once
#include <vector>

#include "engine/Math.h"

namespace lampfall {

// The theme colours. The first, a warm lamp light, is the colour of every piece.
inline std::vector<engine::Color> ThemePalette() {
    return {
        {1.00f, 0.78f, 0.38f, 1}, // lamp
        {0.55f, 0.85f, 1.00f, 1}, // cold light
        {0.62f, 1.00f, 0.62f, 1}, // green
        {1.00f, 0.56f, 0.76f, 1}, // rose
        {0.76f, 0.62f, 1.00f, 1}, // violet
    };
}

} // namespace lampfall
