#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A light drawn as an additive glow around its node: colour times intensity, `range` world units
// in radius. A block whose light dims shows it through this glow. The glow is drawn in its block's
// sorting order (the sprite on its object or on the nearest object above it), after that order's
// sprites, so a sprite of a higher order covers it as it covers the block; a light of no block is
// drawn above every sprite.
class PointLight : public ComponentOf<PointLight> {
public:
    Color color = Color::White();
    float intensity = 1;
    float range = 1;
};

} // namespace engine
