#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The box, in the object's local units, that pointer presses on the object hit.
class BoxCollider : public ComponentOf<BoxCollider> {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    bool ContainsWorldPoint(Vector3 world) const;
};

} // namespace engine
