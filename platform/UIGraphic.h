#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/UIMesh.h"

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
