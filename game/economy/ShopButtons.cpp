#include "game/economy/ShopButtons.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/core/Saturating.h"

namespace lampfall {

void ShopButtons::Left() {
    butCount = SaturatingAdd(butCount, -1);
}

void ShopButtons::Right() {
    butCount = SaturatingAdd(butCount, 1);
}

// Truncated towards zero; a value no int can hold (only a call from code could give one) is
// held at the nearest end instead of being converted out of range.
void ShopButtons::OnSliderChange(float count) {
    constexpr float kLowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float kAboveHighest = -kLowest;
    if (std::isnan(count)) return;
    if (count < kLowest)
        butCount = std::numeric_limits<std::int32_t>::min();
    else if (count >= kAboveHighest)
        butCount = std::numeric_limits<std::int32_t>::max();
    else
        butCount = static_cast<std::int32_t>(std::trunc(count));
}

void ShopButtons::Update() {
    if (butCount > 1) {
        left->interactable = true;
        if (butCount >= max) {
            butCount = max;
            right->interactable = false;
        } else {
            right->interactable = true;
        }
    } else {
        butCount = 1;
        left->interactable = false;
        right->interactable = true;
    }
    LightCount->text = std::to_string(butCount);
    LampCountSlider->SetValue(static_cast<float>(butCount));
}

} // namespace lampfall
