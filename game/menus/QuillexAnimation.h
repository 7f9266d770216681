#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class UIImage;
class UIText;
} // namespace engine

namespace lampfall {

enum class AnimationType { Text = 0, Image = 1 };

// A label or an image that flickers between a lit and an unlit colour like a failing lamp: a label
// stays mostly lit with short drop-outs, an image drops out briefly and often.
class QuillexAnimation : public engine::ComponentOf<QuillexAnimation> {
public:
    engine::Color LightColor = engine::Color::White();
    engine::Color OffColor{0.3f, 0.3f, 0.3f, 1};
    engine::Ref<engine::UIText> AnimationText;
    engine::Ref<engine::UIImage> AnimationImage;
    AnimationType type = AnimationType::Text;

    // Each activation starts the flicker afresh; deactivation stops it where it stands.
    void OnEnable() override;

private:
    engine::Sequence TextFlicker();
    engine::Sequence ImageFlicker();
};

} // namespace lampfall
