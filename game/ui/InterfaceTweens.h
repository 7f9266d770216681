#pragma once
// The real-time tweens the interface is animated with, so its animations play on while the game
// stands still. Each tween is bound to the object it moves and ends quietly with it.
#include <functional>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace lampfall::uitween {

// The object's local y to `to`.
engine::Tween& MoveY(engine::GameObject& object, float to, float duration, engine::Ease ease);
// The object's scale to `to` on every axis.
engine::Tween& Scale(engine::GameObject& object, float to, float duration, engine::Ease ease);
// A value from `from` to `to`, handed to `apply` at every step; it ends with its target.
engine::Tween& Value(const engine::GameObject& target, float from, float to, float duration,
                     engine::Ease ease, std::function<void(float)> apply);
engine::Tween& Value(const engine::Component& target, float from, float to, float duration,
                     engine::Ease ease, std::function<void(float)> apply);
// The label's alpha to `to`.
engine::Tween& TextAlpha(engine::UIText& label, float to, float duration, engine::Ease ease);
// The fade mask on `object` from `from` to `to`.
engine::Tween& Mask(engine::GameObject& object, float from, float to, float duration,
                    engine::Ease ease = engine::Ease::OutQuad);

// The building blocks of the pop-ups' openings and closings.
// Remembers the image's colour, clears its alpha and fades it back in over `duration`.
void ImageFadeIn(engine::UIImage& image, float duration);
// Fades the image's alpha out over 0.2 s; its colour is put back once it is hidden.
void ImageFadeOut(engine::UIImage& image);
// Down by `by` and back up to where it stood, over `duration`.
void Rise(engine::GameObject& object, float duration, float by = 50);
// From scale `from` back to 1 over 0.5 s.
void Settle(engine::GameObject& object, float from);

} // namespace lampfall::uitween
