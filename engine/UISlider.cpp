/*
 * Turns a press and drag into a value: OnPointerDown starts the drag, Update follows the pointer
 * until it is let go, and SetValue tells the actions only when the constrained value differs.
 */
#include "engine/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

float UISlider::Constrain(float v) const {
    // The limits may come in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void UISlider::SetValue(float v) {
    const float next = Constrain(v);
    if (next == value_) return;
    value_ = next;
    // A copy, so an action may add or remove actions during the loop.
    const auto actions = onValueChanged;
    for (const auto& action : actions)
        if (action) action(value_);
}

float UISlider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void UISlider::OnPointerDown() {
    if (!interactable) return;
    dragging_ = true;
    FollowPointer();
}

void UISlider::Update() {
    if (!dragging_) return;
    if (!world().input().pointerHeld()) {
        dragging_ = false;
        return;
    }
    FollowPointer();
}

void UISlider::FollowPointer() {
    const Input& in = world().input();
    const Rect r = CanvasLayout::ScreenRect(gameObject(), in.screenWidth(), in.screenHeight());
    if (r.width <= 0) return;
    const float t = std::clamp((in.pointerPosition().x - r.x) / r.width, 0.0f, 1.0f);
    // A range from 10 to 0 works too: t = 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * t);
}

} // namespace engine
