/*
 * Places the children in two passes, the first measuring the row and the second setting positions.
 * Both passes must skip the same children, or the row would be off centre. Only x is written, so a
 * child's height in the row is its own.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    float total = 0;
    int count = 0;
    for (Node* child : node().children()) {
        const UIRect* r = child->gameObject().GetComponent<UIRect>();
        if (!r || !child->gameObject().activeSelf()) continue;
        total += r->size.x * child->localScale.x;
        ++count;
    }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Two children 100 wide with spacing 20 make 220, so the row starts at -110; with pivots of
    // 0.5 they land at -60 and 60.
    float x = -total / 2;
    for (Node* child : node().children()) {
        const UIRect* r = child->gameObject().GetComponent<UIRect>();
        if (!r || !child->gameObject().activeSelf()) continue;
        const float width = r->size.x * child->localScale.x;
        child->localPosition.x = x + r->pivot.x * width;
        x += width + spacing;
    }
}

} // namespace engine
