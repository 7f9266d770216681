#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Media.h"

namespace engine {

// A picture in the world, centred on its node, `size` world units across before the node's scale.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    TextureId texture = kNoTexture; // none: a plain rectangle of the colour
    Color color = Color::White();
    Vector2 size{1, 1};
    int sortingOrder = 0;           // higher draws on top
};

} // namespace engine
