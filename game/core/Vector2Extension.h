#pragma once
#include "engine/Math.h"

namespace lampfall {

class Vector2Extension {
  public:
    // Each component to the nearest whole number, a half going to the even one (0.5 to 0, 1.5 to
    // 2, -0.5 to 0), so a block a hair off its cell after a turn still lands on that cell.
    static engine::Vector2 roundVec2(engine::Vector2 v);
};

} // namespace lampfall
