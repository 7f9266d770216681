#pragma once
#include "engine/Component.h"

namespace engine {

// Scales the opacity of its element and everything inside it; panel animations tween it.
class FadeMask : public ComponentOf<FadeMask> {
public:
    float alpha = 1;
};

} // namespace engine
