#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The root of an interface tree, in screen space. Its units are those of a 1080 x 1920 reference
// screen with the origin at the centre and y up; the whole reference area scales to fit the window
// and is centred in it.
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr Vector2 kReference{1080, 1920};
    int sortingOrder = 0; // higher draws on top and takes presses first
};

} // namespace engine
