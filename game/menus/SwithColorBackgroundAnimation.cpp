/*
 * Runs one endless sequence that paints the image, waits, and moves on to the next colour.
 */
#include "game/menus/SwithColorBackgroundAnimation.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UIImage.h"

namespace lampfall {

void SwithColorBackgroundAnimation::Start() {
    if (colors.empty() || !gameObject().GetComponent<engine::UIImage>()) return;
    StartSequence(Cycle());
}

engine::Sequence SwithColorBackgroundAnimation::Cycle() {
    const engine::Ref<engine::UIImage> image = gameObject().GetComponent<engine::UIImage>();
    for (std::size_t i = 0;; ++i) {
        if (!image || colors.empty()) co_return; // the list may be emptied while it runs
        // Wrapped against the present size, so the list may shrink or grow between steps. The
        // empty check must come first, as a remainder by zero is undefined.
        i %= colors.size();
        image->color = colors[i];
        co_await engine::wait::Seconds(wait);
    }
}

} // namespace lampfall
