/*
 * Builds a short-lived object with two child sprites, a glow and a ring, at a given point. Play
 * creates them and sets their first look; Start then launches the sequence that redraws them each
 * frame and destroys the object at the end.
 */
#include "game/light/RescueBurst.h"

#include "game/assets/ArtLibrary.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace lampfall {

namespace {
engine::SpriteRenderer& Picture(engine::World& world, engine::Node& parent, const char* name,
                                assets::Art art) {
    auto& sprite = world.CreateObject(name, &parent).AddComponent<engine::SpriteRenderer>();
    sprite.texture = static_cast<engine::TextureId>(art);
    sprite.sortingOrder = RescueBurst::kSortingOrder;
    return sprite;
}
} // namespace

RescueBurst& RescueBurst::Play(engine::World& world, engine::Vector3 at, engine::Color colour) {
    engine::GameObject& o = world.CreateObject("rescueBurst");
    o.node().localPosition = at;
    auto& burst = o.AddComponent<RescueBurst>();
    burst.colour = colour;
    burst.glow = Picture(world, o.node(), "rescueGlow", assets::Art::Glow);
    burst.ring = Picture(world, o.node(), "rescueRing", assets::Art::Ring);
    // Show uses both references unchecked, so they must be set by now; nothing else sizes or
    // colours the sprites until the sequence runs.
    burst.Show(0);
    return burst;
}

void RescueBurst::Start() {
    StartSequence(Swell());
}

// Swelling fast and slowing, fading evenly to nothing.
void RescueBurst::Show(float t) {
    // The cubic ease is 1 - (1 - t)^3: at t = 0.5 the sizes have covered 0.875 of their way, while
    // the ring's alpha is 0.5 and the glow's 0.45.
    const float grown = engine::Evaluate(engine::Ease::OutCubic, t);
    const float size = engine::Lerp(kGlowFrom, kGlowTo, grown),
                ringSize = engine::Lerp(kRingFrom, kRingTo, grown);
    glow->size = {size, size};
    glow->color = colour.WithAlpha(0.9f * (1 - t));
    ring->size = {ringSize, ringSize};
    ring->color = colour.WithAlpha(1 - t);
}

engine::Sequence RescueBurst::Swell() {
    const double start = world().time().realTime;
    for (double elapsed = 0; elapsed < kSeconds; elapsed = world().time().realTime - start) {
        Show(static_cast<float>(elapsed / kSeconds));
        co_await engine::wait::NextFrame();
    }
    world().Destroy(gameObject());
}

} // namespace lampfall
