/*
 * Refits the badge to its count every frame, holding the right end measured once in Start.
 */
#include "game/ui/CountBadge.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace lampfall {

void CountBadge::Start() {
    right_ = badge->node().localPosition.x + badge->size.x / 2;
}

void CountBadge::Update() {
    if (!count || !badge) return;
    const float words = engine::UIText::MeasureText(count->text, count->fontSize, count->bold).x;
    // With height 40, padding 20 and longest 100, words 15 wide give 40, 50 give 70 and 120 give
    // 100. The inner max keeps the upper bound from falling below the lower, which std::clamp
    // requires.
    const float width = std::clamp(words + padding, badge->size.y, std::max(longest, badge->size.y));
    const float middle = right_ - width / 2;
    badge->size.x = width;
    badge->node().localPosition.x = middle;
    count->node().localPosition.x = middle;
    count->gameObject().GetComponent<engine::UIRect>()->size.x = width - padding;
}

} // namespace lampfall
