#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// A light drawn as an additive glow around its node: colour times intensity, `range` world units
// in radius. A block whose light dims shows it through this glow.
class PointLight : public ComponentOf<PointLight> {
public:
    Color color = Color::White();
    float intensity = 1;
    float range = 1;
};

} // namespace engine
