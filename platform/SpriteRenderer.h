#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Media.h"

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
