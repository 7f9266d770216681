/*
 * Records a block's colour and light intensity when it starts, and later plays its break.
 * StartDestroyBlock replaces any running sequence with DestroyBlink, which flickers the lamp
 * between dimmed and recorded values, fades it step by step and destroys the object. Start has to
 * run first, since the flicker restores to what it recorded.
 */
#include "light/Block.h"

#include <algorithm>

#include "light/LampResque.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace lampfall {

using engine::Color;

namespace {
// How a block breaks: flickers first, then fade steps until it is nearly invisible.
struct BreakSettings {
    int flickers = 2;
    float dimSeconds = 0.05f;     // a flicker stays dimmed this long
    float restoreSeconds = 0.05f; // and then restored this long
    // Has to be above 0, or the alpha would not fall and the fade loop would not end.
    float fadeFactor = 0.5f;      // share of the remaining way covered by each fade step
    float fadeWaitSeconds = 0.01f;
};
// From alpha 1 the fade goes 0.5, 0.25, 0.125, 0.0625, 0.03125: five steps after two flickers of
// 0.1 s, about 0.25 s in all.
constexpr BreakSettings kRowCleared{};
// Ten flickers of 0.04 s, then nine steps that each keep 0.7 of the alpha (0.7^9 is about 0.04):
// roughly 0.85 s from alpha 1.
constexpr BreakSettings kGameOver{.flickers = 10,
                                  .dimSeconds = 0.02f,
                                  .restoreSeconds = 0.02f,
                                  .fadeFactor = 0.3f,
                                  .fadeWaitSeconds = 0.05f};
constexpr float kFadedAlpha = 0.05f;

engine::SpriteRenderer* SpriteOf(const Block& block) {
    return block.gameObject().GetComponent<engine::SpriteRenderer>();
}
} // namespace

void Block::Start() {
    touched = false;
    on = true;
    isShine = true;
    BlockLight = gameObject().GetComponentInChildren<engine::PointLight>();
    resque = LampResque::Instance;
    if (const engine::SpriteRenderer* sprite = SpriteOf(*this)) startColor = sprite->color;
    if (BlockLight) startLightIntensity = BlockLight->intensity;
}

void Block::StartDestroyBlock(bool gameover) {
    // A second call starts the break over instead of running two at once, which would both write
    // the same colour and light.
    StopAllSequences();
    StartSequence(DestroyBlink(gameover));
}

engine::Sequence Block::DestroyBlink(bool gameover) {
    if (source) source->Stop();
    // The object lives on through the animation, so its collider is switched off before the first
    // wait.
    if (auto* collider = gameObject().GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    const BreakSettings settings = gameover ? kGameOver : kRowCleared;
    const Color reference = startColor;

    for (int i = 0; i < settings.flickers; ++i) {
        Dim(reference);
        co_await engine::wait::Seconds(settings.dimSeconds);
        Restore(reference);
        co_await engine::wait::Seconds(settings.restoreSeconds);
    }
    while (alpha() >= kFadedAlpha) {
        FadeStep(reference, settings.fadeFactor);
        co_await engine::wait::Seconds(settings.fadeWaitSeconds);
    }

    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->color = reference.WithAlpha(0);
    if (BlockLight) BlockLight->intensity = 0;
    world().Destroy(gameObject());
}

// A flicker: the light and the sprite's alpha divided by a random whole number from 2 to 9.
void Block::Dim(Color reference) {
    const float divisor = static_cast<float>(engine::Random::Range(2, 10));
    if (BlockLight) BlockLight->intensity /= divisor;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this))
        sprite->color = reference.WithAlpha(reference.a / divisor);
}

// Undoes a dim completely, so the divisions of successive flickers do not build up.
void Block::Restore(Color reference) {
    if (BlockLight) BlockLight->intensity = startLightIntensity;
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) sprite->color = reference;
}

void Block::FadeStep(Color reference, float factor) {
    const float k = std::clamp(factor, 0.0f, 1.0f);
    if (engine::SpriteRenderer* sprite = SpriteOf(*this)) {
        const Color c = sprite->color;
        sprite->color = {engine::Lerp(c.r, reference.r, k), engine::Lerp(c.g, reference.g, k),
                         engine::Lerp(c.b, reference.b, k), engine::Lerp(c.a, 0.0f, k)};
    }
    if (BlockLight) BlockLight->intensity = engine::Lerp(BlockLight->intensity, 0.0f, k);
}

// A block without a sprite has nothing to fade: it counts as faded.
float Block::alpha() const {
    // With 0 the fade loop is skipped, and a light goes out at once after the flickers.
    const engine::SpriteRenderer* sprite = SpriteOf(*this);
    return sprite ? sprite->color.a : 0.0f;
}

} // namespace lampfall
