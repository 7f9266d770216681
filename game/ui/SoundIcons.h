#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace lampfall {

// A second mute control's pair of icons. The audio manager switches the icons of its own button;
// these follow the stored setting every frame, so both controls always show the same state.
class SoundIcons : public engine::ComponentOf<SoundIcons> {
  public:
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;

    void Update() override;
};

} // namespace lampfall
