#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIImage.h"

namespace lampfall {

class LampResque;

// A ring that beats about the lamp tool while it is armed, in the theme colour its lamp takes:
// an armed tool reads at a glance, not only by its bulb's colour. It shows whenever the lamp icon
// shows the armed colour, and on real time, so it beats on in a pause.
class LampToolHalo : public engine::ComponentOf<LampToolHalo> {
  public:
    static constexpr float kBeatsPerSecond = 1.5f;
    static constexpr float kSwell = 0.12f; // of the ring's size, at the top of a beat

    engine::Ref<LampResque> tool;
    engine::Ref<engine::UIImage> halo;

    void Update() override;
    double SecondsUntilUpdateDue() const override;
};

} // namespace lampfall
