/*
 * Converts between world units and screen pixels through the viewport's pixel rectangle, whose
 * centre shows the node's position. Both directions use the same PixelsPerUnit, so in x and y one
 * undoes the other as long as that scale is not zero.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Rect Camera::PixelRect(int w, int h) const {
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect(int w, int h) const {
    const Rect r = PixelRect(w, h);
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The viewport's height covers twice orthographicSize: 1920 pixels at size 5 give 192 pixels per
// unit. A size of zero or less gives 0, which ScreenToWorldPoint checks before it divides.
float Camera::PixelsPerUnit(int w, int h) const {
    const Rect r = PixelRect(w, h);
    return orthographicSize > 0 ? r.height / (2 * orthographicSize) : 0.0f;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
    const Rect r = PixelRect(w, h);
    const Vector3 c = node().position();
    const float ppu = PixelsPerUnit(w, h);
    return {r.x + r.width / 2 + (world.x - c.x) * ppu, r.y + r.height / 2 + (world.y - c.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen, int w, int h) const {
    const Rect r = PixelRect(w, h);
    const Vector3 c = node().position();
    const float ppu = PixelsPerUnit(w, h);
    // Without a scale the answer is the camera's own position, z included; otherwise z is 0.
    if (ppu == 0) return c;
    return {c.x + (screen.x - (r.x + r.width / 2)) / ppu, c.y + (screen.y - (r.y + r.height / 2)) / ppu, 0};
}

Camera* Camera::Main(World& world) {
    Camera *tagged = nullptr, *deepest = nullptr;
    world.ForEachComponent<Camera>([&](Camera& c) {
        if (!tagged && c.gameObject().CompareTag("MainCamera")) tagged = &c;
        // The strict comparison keeps the first camera visited when depths are equal.
        if (!deepest || c.depth > deepest->depth) deepest = &c;
    });
    return tagged ? tagged : deepest;
}

} // namespace engine
