#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIMesh.h"

namespace engine {

// Something the interface draws: an image or a text label.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true; // presses on it stop here and reach nothing behind

    // The triangles to draw, in the element's own units, before mesh effects.
    virtual void PopulateMesh(UIMesh& mesh) const = 0;
};

} // namespace engine
