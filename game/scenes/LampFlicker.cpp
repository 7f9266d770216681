/*
 * Makes a lamp stutter for ever: Start launches one endless coroutine that waits 0.8 to 2 s, then
 * dims the light and the sprite together four times.
 */
#include "game/scenes/LampFlicker.h"

#include "engine/World.h"
#include "engine/PointLight.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

namespace lampfall {

void LampFlicker::Start() { StartSequence(Flicker()); }

engine::Sequence LampFlicker::Flicker() {
    // Both refs must be set before this runs. Restoring these saved values keeps repeated dips
    // from adding up.
    const float intensity = light->intensity;
    const engine::Color colour = sprite->color;
    for (;;) {
        co_await engine::wait::Seconds(world().random().Range(0.8f, 2.0f));
        for (int i = 0; i < 4; ++i) {
            const float k = static_cast<float>(world().random().Range(2, 10));
            light->intensity = intensity / k;
            sprite->color = colour.WithAlpha(colour.a / k);
            co_await engine::wait::Seconds(world().random().Range(0.01f, 0.1f));
            light->intensity = intensity;
            sprite->color = colour;
            co_await engine::wait::Seconds(world().random().Range(0.03f, 0.12f));
        }
    }
}

} // namespace lampfall
