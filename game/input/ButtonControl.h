#pragma once
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace lampfall {

// One of the five on-screen control buttons; its object's name says which: "right", "left",
// "rotate", "down" (held to drop) or "freeFall" (one tap drops the piece to the end). A press
// clicks and acts at once, paused or not; holding repeats nothing.
class ButtonControl : public engine::ComponentOf<ButtonControl> {
  public:
    engine::Ref<engine::AudioSource> audioSource; // the button's own click

    void OnPointerDown() override;
    void OnPointerUp() override;
};

} // namespace lampfall
