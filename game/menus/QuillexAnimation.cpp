/*
 * Starts one endless flicker on activation, chosen by `type`, which alternates two colours with a
 * new random wait after each.
 */
#include "game/menus/QuillexAnimation.h"

#include "engine/World.h"
#include "engine/Random.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace lampfall {

using engine::Random;
namespace wait = engine::wait;

void QuillexAnimation::OnEnable() {
    if (type == AnimationType::Text) StartSequence(TextFlicker());
    if (type == AnimationType::Image) StartSequence(ImageFlicker());
}

engine::Sequence QuillexAnimation::TextFlicker() {
    // A widget destroyed under it ends the flicker rather than the game.
    while (AnimationText) {
        AnimationText->color = LightColor;
        // The midpoints of the two ranges, 0.405 s lit and 0.105 s unlit, give about four fifths
        // of the time lit.
        co_await wait::Seconds(world().random().Range(0.01f, 0.8f));
        if (!AnimationText) co_return;
        AnimationText->color = OffColor;
        co_await wait::Seconds(world().random().Range(0.01f, 0.2f));
    }
}

engine::Sequence QuillexAnimation::ImageFlicker() {
    while (AnimationImage) {
        AnimationImage->color = OffColor;
        co_await wait::Seconds(world().random().Range(0.01f, 0.1f));
        // The wait gives other code time to destroy the image, so the loop's own check no longer
        // holds here.
        if (!AnimationImage) co_return;
        AnimationImage->color = LightColor;
        co_await wait::Seconds(world().random().Range(0.1f, 0.15f));
    }
}

} // namespace lampfall
