#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The rectangle of an interface element, in canvas units, placed by its node's local position
// (relative to the parent's pivot) and scale.
class UIRect : public ComponentOf<UIRect> {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f}; // where the node's position lies within the rectangle

    // The rectangle in the element's own units: the pivot at the origin.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

} // namespace engine
