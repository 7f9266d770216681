#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"

namespace engine {
class World;
}

namespace lampfall {

// The flash of a saved lamp: a disc of light and a ring swell from the block and fade within a
// third of a second, so that a rescue is seen as well as heard. On real time, so it plays out
// whatever the game's time does; the burst's object goes when it has.
class RescueBurst : public engine::ComponentOf<RescueBurst> {
  public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kGlowFrom = 1.2f, kGlowTo = 3.4f; // world units: cells across
    static constexpr float kRingFrom = 1.0f, kRingTo = 2.8f;
    static constexpr int kSortingOrder = 10; // over the blocks

    engine::Ref<engine::SpriteRenderer> glow;
    engine::Ref<engine::SpriteRenderer> ring;
    engine::Color colour;

    // A burst in this colour, centred on this point of the world.
    static RescueBurst& Play(engine::World& world, engine::Vector3 at, engine::Color colour);

    void Start() override;

  private:
    engine::Sequence Swell();
    void Show(float t);
};

} // namespace lampfall
