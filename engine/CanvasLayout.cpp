/*
 * Places interface elements in two steps: from the element's own units to its canvas through the
 * node transforms, then from the canvas to the screen with one uniform scale around the window's
 * centre. CanvasRect does the first step and ScreenRect adds the second, which hit tests then use.
 * The window size is passed in on each call, so nothing here is cached or has to be refreshed
 * after a resize.
 */
#include "engine/CanvasLayout.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/FadeMask.h"
#include "engine/GameObject.h"
#include "engine/UIRect.h"

namespace engine {

float CanvasLayout::Scale(int w, int h) {
    // The smaller ratio lets the whole reference area fit: a 540 x 1920 window gives min(0.5, 1) =
    // 0.5 and leaves bands above and below.
    return std::min(static_cast<float>(w) / Canvas::kReference.x, static_cast<float>(h) / Canvas::kReference.y);
}

Vector2 CanvasLayout::CanvasToScreen(Vector2 c, int w, int h) {
    const float s = Scale(w, h);
    return {w / 2.0f + c.x * s, h / 2.0f + c.y * s};
}

Vector2 CanvasLayout::ScreenToCanvas(Vector2 p, int w, int h) {
    const float s = Scale(w, h);
    // A window with no width or height has scale 0, so the canvas centre is returned rather than
    // dividing by it.
    if (s == 0) return {};
    return {(p.x - w / 2.0f) / s, (p.y - h / 2.0f) / s};
}

Canvas* CanvasLayout::CanvasOf(const GameObject& element) {
    // The search starts at the element itself, so an element holding a Canvas is its own root and
    // the nearest canvas wins.
    for (const Node* n = &element.node(); n; n = n->parent())
        if (Canvas* c = n->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector2 CanvasLayout::ToCanvas(const GameObject& element, Vector2 local) {
    return ToCanvas(element, CanvasOf(element), local);
}

Vector2 CanvasLayout::ToCanvas(const GameObject& element, const Canvas* canvas, Vector2 local) {
    const Vector3 world = element.node().TransformPoint(local);
    // Outside any canvas, world coordinates stand in for canvas units.
    if (!canvas) return world.xy();
    return canvas->node().InverseTransformPoint(world).xy();
}

Rect CanvasLayout::CanvasRect(const GameObject& element) {
    const UIRect* r = element.GetComponent<UIRect>();
    const Rect local = r ? r->LocalRect() : Rect{};
    const Canvas* canvas = CanvasOf(element);
    // All four corners are needed, because on a turned element any of them can be the outermost.
    const Vector2 corners[4] = {ToCanvas(element, canvas, {local.x, local.y}),
                                ToCanvas(element, canvas, {local.x + local.width, local.y}),
                                ToCanvas(element, canvas, {local.x, local.y + local.height}),
                                ToCanvas(element, canvas, {local.x + local.width, local.y + local.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect CanvasLayout::ScreenRect(const GameObject& element, int w, int h) {
    const Rect c = CanvasRect(element);
    const Vector2 a = CanvasToScreen({c.x, c.y}, w, h);
    // The scale is the same on both axes and nothing turns here, so moving one corner and scaling
    // the size is enough.
    const float s = Scale(w, h);
    return {a.x, a.y, c.width * s, c.height * s};
}

bool CanvasLayout::ContainsScreenPoint(const GameObject& element, Vector2 screen, int w, int h) {
    // The test uses the bounding box, so a turned element also takes points in the box's corners
    // beside its shape.
    return ScreenRect(element, w, h).Contains(screen);
}

float CanvasLayout::FadeAlpha(const GameObject& element) {
    float alpha = 1;
    // Masks multiply up the tree: 0.5 on the element and 0.5 on a parent leave 0.25. A disabled
    // mask is passed over.
    for (const Node* n = &element.node(); n; n = n->parent())
        if (const FadeMask* m = n->gameObject().GetComponent<FadeMask>(); m && m->enabled()) alpha *= m->alpha;
    return alpha;
}

} // namespace engine
