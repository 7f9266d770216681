/*
 * Builds the interface's tweens on the world's tween list and sets each to real time. The opening
 * and closing helpers are put together from the basic tweens: they first place the object in its
 * starting state, then animate it to rest. Callbacks outlive the call that made them, so they
 * capture references and colours by value.
 */
#include "game/ui/InterfaceTweens.h"

#include <memory>

#include "engine/FadeMask.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace lampfall::uitween {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Tween;

namespace {
// Shared by both Value overloads, which differ only in the kind of target the tween is bound to.
// The start is the fixed `from`, not a value read back from the target.
Tween& ValueOn(engine::World& world, const engine::Object& target, float from, float to, float duration,
               Ease ease, std::function<void(float)> apply) {
    return world.tweens()
        .To<float>(
            target, [from] { return from; }, std::move(apply), to, duration)
        .SetEase(ease)
        .SetRealTime();
}
} // namespace

Tween& MoveY(GameObject& object, float to, float duration, Ease ease) {
    return engine::tween::LocalY(object.node(), to, duration).SetEase(ease).SetRealTime();
}

Tween& Scale(GameObject& object, float to, float duration, Ease ease) {
    return engine::tween::LocalScale(object.node(), {to, to, to}, duration).SetEase(ease).SetRealTime();
}

Tween& Value(const GameObject& target, float from, float to, float duration, Ease ease,
             std::function<void(float)> apply) {
    return ValueOn(target.world(), target, from, to, duration, ease, std::move(apply));
}

Tween& Value(const engine::Component& target, float from, float to, float duration, Ease ease,
             std::function<void(float)> apply) {
    return ValueOn(target.world(), target, from, to, duration, ease, std::move(apply));
}

Tween& TextAlpha(engine::UIText& label, float to, float duration, Ease ease) {
    // Unlike Value, this starts from the label's own alpha, so a label set to 0.3 fades from 0.3.
    const Ref<engine::UIText> faded = label;
    return label.world()
        .tweens()
        .To<float>(
            label, [faded] { return faded->color.a; }, [faded](float a) { faded->color.a = a; }, to, duration)
        .SetEase(ease)
        .SetRealTime();
}

Tween& Mask(GameObject& object, float from, float to, float duration, Ease ease) {
    // Looked up once here, not at every step; the object must already carry a fade mask.
    const Ref<engine::FadeMask> mask = object.GetComponent<engine::FadeMask>();
    return Value(object, from, to, duration, ease, [mask](float alpha) { mask->alpha = alpha; });
}

void ImageFadeIn(engine::UIImage& image, float duration) {
    // Saved before the alpha is cleared, as it holds the alpha to fade back to: an image at 0.8
    // goes to 0 and returns to 0.8, not to 1.
    const engine::Color colour = image.color;
    const Ref<engine::UIImage> faded = image;
    image.color.a = 0;
    Value(image, 0, colour.a, duration, Ease::OutQuad,
          [faded, colour](float a) { faded->color = colour.WithAlpha(a); });
}

void ImageFadeOut(engine::UIImage& image) {
    const engine::Color colour = image.color;
    const Ref<engine::UIImage> faded = image;
    Value(image, colour.a, 0, 0.2f, Ease::OutQuad, [faded, colour](float a) {
        // At the end the saved colour returns, alpha included. ImageFadeIn takes its target from
        // the image, so an alpha left at 0 would make the next opening fade from 0 to 0.
        faded->color = colour.WithAlpha(a);
    }).OnComplete([faded, colour] { faded->color = colour; });
}

void Rise(GameObject& object, float duration, float by) {
    // With y at 100 and `by` at 50, the object jumps to 50 and eases up to 100.
    const float y = object.node().localPosition.y;
    object.node().localPosition.y = y - by;
    MoveY(object, y, duration, Ease::OutCubic);
}

void Settle(GameObject& object, float from) {
    // The end scale is fixed at 1, whatever scale the object had before.
    object.node().localScale = {from, from, from};
    Scale(object, 1, 0.5f, Ease::OutCubic);
}

} // namespace lampfall::uitween
