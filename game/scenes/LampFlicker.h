#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class PointLight;
class SpriteRenderer;
} // namespace engine

namespace lampfall {

// A lamp behind the menu that keeps failing and coming back, to show the light at work.
class LampFlicker : public engine::ComponentOf<LampFlicker> {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::PointLight> light;

    void Start() override;

private:
    engine::Sequence Flicker();
};

} // namespace lampfall
